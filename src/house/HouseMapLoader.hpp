#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "house/HouseMap.hpp"

namespace vastyn {

// Reads a house from a map in the Tiled editor's JSON format. Only the object
// layer "Geometry" matters; tile and image layers are art. Every problem is an
// error line naming the file, the object id and what is wrong; what could be
// read is returned all the same, so one pass reports every error.
class HouseMapLoader {
public:
    static HouseMap load(const std::filesystem::path& path, const std::string& displayName,
                         std::vector<std::string>& errors);
    static HouseMap parse(const std::string& text, const std::string& displayName,
                          std::vector<std::string>& errors);

    // The hit sounds a wall, floor or piece of scenery may name.
    static const std::vector<std::string>& hitSounds();
};

}  // namespace vastyn
