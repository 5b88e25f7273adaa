/*
 * Turns parsed JSON into typed values and collects complaints on the way. read() yields the
 * top-level object, and the getters then look up one key at a time in whatever object they are
 * handed. An absent key quietly gives the caller's fallback (only string() can demand a key),
 * while a value of the wrong shape adds an error and gives the fallback too. The errors go into a
 * list the caller owns, so several readers can fill the same one. A returned value alone does not
 * show that anything failed; the caller has to look at that list.
 */
#include "scenes/ContentReader.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/JsonFile.hpp"

namespace vastyn {
namespace {

// "\"key\"", appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on a
// literal prefixed to a temporary string.
std::string quoted(std::string_view key) {
    std::string s;
    s.reserve(key.size() + 2);
    s += '"';
    s += key;
    s += '"';
    return s;
}

}  // namespace

// Gives back nothing in both failing cases, each with one error that has no place in it, since the
// fault is the document as a whole. Callers must test the result before using the getters.
std::optional<ContentReader::Json> ContentReader::read(const std::filesystem::path& path) {
    Json doc;
    std::string why;
    if (!eng::readJsonFile(path, doc, why)) {
        error("", why);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error("", "must hold a JSON object");
        return std::nullopt;
    }
    return doc;
}

// An empty place drops its part of the line: file "level.json" with place "camera" gives
// "level.json: camera: ...", and without one "level.json: ...".
void ContentReader::error(const std::string& where, const std::string& what) {
    errors_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Builds the line exactly as error() does, because a repeat is recognised by comparing the full
// text. The two formats have to change together.
void ContentReader::errorOnce(const std::string& where, const std::string& what) {
    const std::string line = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
    if (std::find(errors_.begin(), errors_.end(), line) == errors_.end()) errors_.push_back(line);
}

// "camera" and "speed" give "camera.speed"; at the top level, where the place is empty, the key
// stands alone without a leading dot.
std::string ContentReader::join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

bool ContentReader::isObject(const Json& j, const std::string& where) {
    if (j.is_object()) return true;
    error(where, "must be an object");
    return false;
}

void ContentReader::onlyKeys(const Json& obj, std::initializer_list<const char*> keys,
                             const std::string& where) {
    // Anything but an object is passed over without an error here; isObject() is the check that
    // reports it.
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        // Catches misspelled optional keys, which the getters would otherwise treat as absent and
        // replace with the fallback unnoticed.
        if (!known) error(where, "unknown key \"" + it.key() + "\"");
    }
}

// An empty string counts as an error only when the key is required. An optional key holding ""
// returns "", not the fallback.
std::string ContentReader::string(const Json& obj, const char* key, const std::string& where,
                                  bool required, std::string fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) error(where, quoted(key) + " is missing");
        return fallback;
    }
    if (!it->is_string() || (required && it->get<std::string>().empty())) {
        error(join(where, key), "must be a non-empty string");
        return fallback;
    }
    return it->get<std::string>();
}

// Whole numbers are accepted as well as fractions, and no range is checked, so limits are up to
// the caller.
float ContentReader::number(const Json& obj, const char* key, const std::string& where,
                            float fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
        error(join(where, key), "must be a number, not " + it->dump());
        return fallback;
    }
    return it->get<float>();
}

// A value written as 2.0 is refused, since JSON parsing makes it a floating-point number. With min
// 1, a 0 is refused and 1 passes. The fallback itself is not held against min.
int ContentReader::integer(const Json& obj, const char* key, const std::string& where, int fallback,
                           int min) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_integer() || it->get<long long>() < min) {
        error(join(where, key),
              "must be a whole number of at least " + std::to_string(min) + ", not " + it->dump());
        return fallback;
    }
    return it->get<int>();
}

bool ContentReader::boolean(const Json& obj, const char* key, const std::string& where,
                            bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
        error(join(where, key), "must be true or false, not " + it->dump());
        return fallback;
    }
    return it->get<bool>();
}

namespace {

// The length is tested along with the type, so after a true result the callers can index entries 0
// to n-1 and convert each to float.
bool numbers(const nlohmann::json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

}  // namespace

eng::Vec2 ContentReader::vec2(const Json& obj, const char* key, const std::string& where,
                              eng::Vec2 fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!numbers(*it, 2)) {
        error(join(where, key), "must be two numbers [x, y], not " + it->dump());
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

eng::Vec3 ContentReader::vec3(const Json& obj, const char* key, const std::string& where,
                              eng::Vec3 fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!numbers(*it, 3)) {
        error(join(where, key), "must be three numbers [x, y, z], not " + it->dump());
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

eng::Color ContentReader::color(const Json& obj, const char* key, const std::string& where,
                                eng::Color fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // The one exit for every malformed colour: it reports the value as written and hands back the
    // fallback, so each check below can simply return it.
    auto bad = [&] {
        error(join(where, key),
              "must be a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1, not " +
                  it->dump());
        return fallback;
    };
    if (it->is_array()) {
        // [r, g, b] or [r, g, b, a], each 0 to 1.
        if (it->size() != 3 && it->size() != 4) return bad();
        // Alpha starts at 1, so a three-entry array gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& v = (*it)[i];
            // The range is tested on the double, before narrowing to float. An array in 0 to 255
            // style, such as [255, 0, 0], is refused rather than scaled.
            if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1)) return bad();
            c[i] = v.get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    if (!it->is_string()) return bad();
    const std::string s = it->get<std::string>();
    // Seven characters are '#' and three pairs of digits; nine add a pair for alpha.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return bad();
    // All digits are checked up front because std::stoi would read "1g" as 1 and throws on "gg".
    // The cast matters: isxdigit is undefined for negative char values.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return bad();
    // Reads the two hex digits at the given position as 0 to 1. For "#ff8000", byte(1) is 255/255
    // = 1, byte(3) is 128/255, about 0.5, and byte(5) is 0.
    auto byte = [&](size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
}

}  // namespace vastyn
