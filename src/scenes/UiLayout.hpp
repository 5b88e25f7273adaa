#pragma once

#include <string>
#include <vector>

#include "scenes/ContentReader.hpp"
#include "scenes/UiElement.hpp"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace vastyn {

class SceneAssets;

// Reads canvas layouts from content/scenes and builds them into a scene.
class UiLayout {
public:
    static UiElement parse(ContentReader& reader, const ContentReader::Json& j,
                           const std::string& where);

    // What a builder relies on: the element at `path` exists and has the parts
    // asked for; otherwise an error naming the file and the path.
    enum Need {
        kAny = 0,
        kButton = 1,
        kText = 2,
        kSlider = 4,
        kToggle = 8,
        kCanvas = 16,
        kImage = 32,
        kFilled = 64,  // a filled image (a bar)
    };
    static void require(ContentReader& reader, const UiElement& root, const std::string& path,
                        int needs);

    // The element as a child of `parent` (a root of the scene without one).
    static eng::GameObject& build(eng::Engine& engine, const UiElement& element,
                                  eng::GameObject* parent, SceneAssets& assets);
};

}  // namespace vastyn
