#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/TextAlign.hpp"

namespace vastyn {

// One element of a canvas layout in content/scenes: a UI object with its rect
// and what it shows or does, and its children. Units are reference pixels of
// the 1920 x 1080 canvas.
struct UiElement {
    struct Rect {
        eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        eng::Vec2 position{}, size{100, 100};
    };
    struct Image {
        enum class Type { Simple, Sliced, Filled };
        eng::Color color;
        std::string sprite;  // "atlas/sprite", or none for a plain colour
        bool raycastTarget = true;
        // Sliced keeps a 9-slice sprite's margins; Filled shows fillAmount of
        // it from the left (a bar).
        Type type = Type::Simple;
        float fillAmount = 1;
    };
    struct Text {
        std::string key;    // looked up in the string tables
        std::string value;  // shown as it stands (names, numbers)
        int fontSize = 36;
        eng::TextAlign align = eng::TextAlign::MiddleCenter;
        eng::Color color;
        bool wrap = true;  // off: one line, running past the rect (counters)
        // With wrap off: shrinks down to this size to fit the rect's width (0: never).
        int minFontSize = 0;
    };
    struct Toggle {
        std::string graphic;  // the child shown while on
        bool isOn = true;
    };
    struct Slider {
        std::string fill, handle;  // paths of children
        float min = 0, max = 1;
    };

    std::string name;
    bool active = true;
    Rect rect;
    std::optional<int> canvasSortingOrder;  // set: this element is a canvas
    std::optional<Image> image;
    std::optional<Text> text;
    bool button = false;
    std::optional<Toggle> toggle;
    std::optional<Slider> slider;
    std::vector<UiElement> children;

    // A descendant by relative path "a/b"; none when absent.
    const UiElement* find(std::string_view path) const;
};

}  // namespace vastyn
