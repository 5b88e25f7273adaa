#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/Key.hpp"
#include "platform/input/PointerEvent.hpp"

namespace vastyn {

// A timed script of input events, as a player would make them, read from JSON:
//   [{"t": 1.5, "key": "D", "down": true},
//    {"t": 2.0, "pointer": 1, "phase": "down", "x": 300, "y": 200},
//    {"t": 2.5, "pointer": "mouse", "phase": "up", "x": 1500, "y": 600},
//    {"t": 3.0, "button": "A", "down": true},
//    {"t": 3.0, "axis": "RightTrigger", "value": 1},
//    {"t": 9.0, "quit": true}]
// t is seconds of real time since the start; pointer positions are pixels of
// the 1920 x 1080 reference screen, y up; fingers are 0 to 9. Entries play in
// order of t (ties in file order).
struct InputScript {
    struct Entry {
        enum class Kind { Key, Pointer, Button, Axis, Quit };
        double t = 0;
        Kind kind = Kind::Key;
        eng::Key key = eng::Key::Unknown;
        eng::GamepadButton button = eng::GamepadButton::A;
        eng::GamepadAxis axis = eng::GamepadAxis::LeftX;
        bool down = false;
        int pointer = 0;
        eng::PointerEvent::Phase phase = eng::PointerEvent::Phase::Down;
        eng::Vec2 position;  // reference pixels
        float value = 0;
    };

    std::vector<Entry> entries;

    // None, and one line naming the file, the entry and the key at fault, when
    // the script is unsound.
    static std::optional<InputScript> parse(const std::string& text, const std::string& displayName,
                                            std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace vastyn
