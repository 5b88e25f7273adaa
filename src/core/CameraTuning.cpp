/*
 * Reads the camera's framing from JSON text and checks each value before taking it. load fetches
 * the file's bytes and parse does the rest, starting from the defaults and overwriting a field
 * only when its value passes. Problems are added to the caller's list instead of thrown, so one
 * pass can report several.
 */
#include "core/CameraTuning.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vastyn {

CameraTuning CameraTuning::parse(const std::string& text, const std::string& file,
                                 std::vector<std::string>& errors) {
    using nlohmann::json;
    CameraTuning t;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(file + ": not a JSON object of sections");
        return t;
    }
    if (!doc.contains("camera")) {
        errors.push_back(file + ": missing section \"camera\"");
        return t;
    }
    const json& s = doc["camera"];
    if (!s.is_object()) {
        errors.push_back(file + ": section \"camera\" must be an object");
        return t;
    }
    for (auto& [key, value] : s.items()) {
        if (key == "offset") {
            // The size is tested before any element is read, and the loop stops at the first
            // element that is not a number.
            bool ok = value.is_array() && value.size() == 3;
            for (size_t i = 0; ok && i < 3; ++i) ok = value[i].is_number();
            // In front of the house (negative z), within a few storeys of the hero.
            if (ok) {
                eng::Vec3 v{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
                // The offset is taken whole or not at all: [0, 2, 5] fails on z, so the default x
                // and y stay too.
                ok = std::fabs(v.x) <= 20 && std::fabs(v.y) <= 20 && v.z < 0 && v.z >= -100;
                if (ok) t.offset = v;
            }
            if (!ok)
                errors.push_back(file +
                                 ": camera.offset must be [x, y, z] in units, x and y within 20, "
                                 "z below 0 and at least -100");
        } else if (key == "orthographicSize") {
            if (value.is_number() && value.get<float>() >= 1 && value.get<float>() <= 30)
                t.orthographicSize = value.get<float>();
            else
                errors.push_back(file +
                                 ": camera.orthographicSize must be half the height shown, in "
                                 "units, from 1 to 30");
        } else {
            errors.push_back(file + ": camera: unknown key \"" + key + "\"");
        }
    }
    // A key that is present with a bad value was reported above and is not reported again as
    // missing.
    for (const char* key : {"offset", "orthographicSize"})
        if (!s.contains(key)) errors.push_back(file + ": camera: missing key \"" + key + "\"");
    return t;
}

CameraTuning CameraTuning::load(const std::filesystem::path& path, const std::string& displayName,
                                std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(displayName + ": cannot be read (missing file?)");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), displayName, errors);
}

}  // namespace vastyn
