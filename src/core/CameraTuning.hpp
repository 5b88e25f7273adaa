#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

// How the level camera frames the hero: the "camera" section of
// content/tuning.json. The offset is where the camera stands from the hero
// (its authored position) and the orthographic size half the height it
// shows. Together they must keep his whole body on the screen while the
// camera catches up with a drop down a pit or a ladder.
struct CameraTuning {
    eng::Vec3 offset{0, 2, -10};
    float orthographicSize = 5;

    // Errors name the file and the key; the defaults above stand in for what
    // could not be read.
    static CameraTuning parse(const std::string& text, const std::string& displayName,
                              std::vector<std::string>& errors);
    static CameraTuning load(const std::filesystem::path& path, const std::string& displayName,
                             std::vector<std::string>& errors);
};

}  // namespace vastyn
