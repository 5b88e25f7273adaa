#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "scenes/ContentReader.hpp"
#include "scenes/UiElement.hpp"

namespace vastyn {

// content/scenes/menu.json's "workshop": what the workshop page shows beyond
// its layout under Main_Canvas/Weapons. The class tabs (both sprites and the
// class name's key), the stat fields' backgrounds and colours, the module
// markers' sprites and template, where the padlock's fragments fly, the
// background's pictures and the big picture's enlargement.
struct WorkshopPage {
    struct Tab {
        std::string sprite0, sprite1;  // not chosen, chosen
        std::string name;              // string key of the class name
    };

    std::vector<Tab> tabs;  // one per class
    std::string statNotBought;
    std::vector<std::string> statBought, statChosen;  // one per class
    eng::Color textNotBought = eng::Color::hex(0x8a8f9c);
    eng::Color textBought;
    std::string markerPlus, markerMark;
    // A marker: its root floats; its child "Element" is the button.
    UiElement marker;
    // Per fragment of ".../Availability/Fragments", the point it flies towards.
    std::vector<eng::Vec2> fragments;
    std::vector<std::string> backgroundSprites;
    // One background picture (an image).
    UiElement backgroundPicture;
    float pictureScale = 3;

    // Reads the section and checks that the page's layout under `canvas` has
    // every element the workshop's builder uses.
    static void read(ContentReader& r, const ContentReader::Json& j, const UiElement& canvas,
                     WorkshopPage& out);

    // The texts and sprites it names, each with where.
    std::vector<std::pair<std::string, std::string>> textKeys() const;
    std::vector<std::pair<std::string, std::string>> sprites() const;
};

}  // namespace vastyn
