#pragma once

#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

// A scene to look at the engine layer with until the game's scenes exist:
// a house room at night from two atlases, a mirrored and a turned sprite, a
// tracer, texts in English and Russian, half-filled images, a slider and a
// button that counts presses.
class DemoScene {
public:
    static void build(eng::Engine& engine);
    // The string-table keys it shows, for --check-content.
    static std::vector<std::string> textKeys();
};

}  // namespace app
