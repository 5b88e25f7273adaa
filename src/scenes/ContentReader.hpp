#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

namespace vastyn {

// Reads one data file of content/ and collects what is wrong with it, each
// line naming the file and the place ("level.json: camera.speed: ...").
// Getters return the default after an error, so one pass reports everything.
class ContentReader {
public:
    using Json = nlohmann::json;

    ContentReader(std::string displayName, std::vector<std::string>& errors)
        : file_(std::move(displayName)), errors_(errors) {}

    // The file's top-level object; none (and an error) when it is missing or not JSON.
    std::optional<Json> read(const std::filesystem::path& path);

    void error(const std::string& where, const std::string& what);
    // The same, unless this very line was reported already.
    void errorOnce(const std::string& where, const std::string& what);
    const std::string& file() const { return file_; }

    // `where` names the object for messages ("camera"); an empty one is the top level.
    bool isObject(const Json& j, const std::string& where);
    // Every key of `obj` must be one of `keys`.
    void onlyKeys(const Json& obj, std::initializer_list<const char*> keys,
                  const std::string& where);

    std::string string(const Json& obj, const char* key, const std::string& where, bool required,
                       std::string fallback = {});
    float number(const Json& obj, const char* key, const std::string& where, float fallback);
    int integer(const Json& obj, const char* key, const std::string& where, int fallback, int min);
    bool boolean(const Json& obj, const char* key, const std::string& where, bool fallback);
    eng::Vec2 vec2(const Json& obj, const char* key, const std::string& where, eng::Vec2 fallback);
    eng::Vec3 vec3(const Json& obj, const char* key, const std::string& where, eng::Vec3 fallback);
    // "#rrggbb", "#rrggbbaa", or [r, g, b] or [r, g, b, a] from 0 to 1.
    eng::Color color(const Json& obj, const char* key, const std::string& where,
                     eng::Color fallback);

    static std::string join(const std::string& where, const std::string& key);

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

}  // namespace vastyn
