/*
 * Turns the "shooting" section of a JSON text into a ShootingTuning. It starts from the defaults
 * and replaces a field once its value has passed its checks, so the result can be used even when
 * errors were added. Checking goes on after a bad value, so one run reports the mistakes of the
 * whole section.
 */
#include "weapons/ShootingTuning.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/JsonFile.hpp"

namespace vastyn {
namespace {

// Takes exactly one slash with lower-case letters, digits or underscores on both sides:
// "fx/tracer" passes, while "fx/", "/tracer", "a/b/c" and "Fx/tracer" do not.
bool isSpriteName(const std::string& s) {
    const size_t slash = s.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (i == slash) continue;
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return s.find('/', slash + 1) == std::string::npos;
}

}  // namespace

uint32_t ShootingTuning::enemyLayerMask() const {
    // One bit a layer: 8, 15 and 16 give 256 + 32768 + 65536 = 98560. Numbers outside 0 to 31 are
    // passed over, as a shift by 32 or more is undefined for 32 bits.
    uint32_t mask = 0;
    for (int layer : enemyLayer)
        if (layer >= 0 && layer < 32) mask |= 1u << static_cast<uint32_t>(layer);
    return mask;
}

ShootingTuning ShootingTuning::parse(const std::string& text, const std::string& file,
                                     std::vector<std::string>& errors) {
    using nlohmann::json;
    ShootingTuning t;
    json doc;
    const json* section = eng::parseSection(text, file, "shooting", doc, errors);
    if (!section) return t;
    const json& s = *section;
    const std::string where = file + ": shooting.";
    // Compared both ways, for unknown and for missing keys. A new setting must be added here too,
    // or its key is reported as unknown.
    const std::set<std::string> keys = {"enemyLayer",     "countShootingLine", "tracerTextures",
                                        "tracerDuration", "tracerWidth",       "indicatorMark"};
    for (auto& [key, value] : s.items())
        if (!keys.count(key)) errors.push_back(file + ": shooting: unknown key \"" + key + "\"");
    for (const std::string& key : keys)
        if (!s.contains(key)) errors.push_back(file + ": shooting: missing key \"" + key + "\"");

    if (auto v = s.find("enemyLayer"); v != s.end()) {
        std::set<int> seen;
        bool fits = v->is_array() && !v->empty();
        for (size_t i = 0; fits && i < v->size(); ++i) {
            const json& l = (*v)[i];
            // The range is checked as long long before narrowing to int, so 4294967304 is refused
            // instead of turning into 8. insert reports false for a layer already seen, which
            // refuses a repeat.
            fits = l.is_number_integer() && l.get<long long>() >= 0 && l.get<long long>() <= 31 &&
                   seen.insert(l.get<int>()).second;
        }
        // The set hands the layers over in rising order: [16, 8, 15] becomes 8, 15, 16.
        if (fits)
            t.enemyLayer.assign(seen.begin(), seen.end());
        else
            errors.push_back(where +
                             "enemyLayer must be a list of physics layers (0 to 31), each once, "
                             "at least one");
    }
    if (auto v = s.find("countShootingLine"); v != s.end()) {
        // A number written as 24.0 is refused, since the JSON library holds it as floating point.
        if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 1000)
            t.countShootingLine = v->get<int>();
        else
            errors.push_back(where + "countShootingLine must be a number of tracers, 0 to 1000");
    }
    auto sprite = [&](const char* key, std::string& out) {
        auto v = s.find(key);
        // A missing key was reported above, so it adds no second error here.
        if (v == s.end()) return;
        if (v->is_string() && isSpriteName(v->get<std::string>()))
            out = v->get<std::string>();
        else
            errors.push_back(where + key + " must be a sprite named \"atlas/sprite\"");
    };
    sprite("tracerTextures", t.tracerTextures);
    sprite("indicatorMark", t.indicatorMark);
    if (auto v = s.find("tracerDuration"); v != s.end()) {
        // Whole numbers pass as well, so 1 is as good as 1.0; 0 is refused.
        if (v->is_number() && v->get<float>() > 0 && v->get<float>() <= 5)
            t.tracerDuration = v->get<float>();
        else
            errors.push_back(where + "tracerDuration must be seconds, above 0 and at most 5");
    }
    if (auto v = s.find("tracerWidth"); v != s.end()) {
        if (v->is_number() && v->get<float>() > 0 && v->get<float>() <= 2)
            t.tracerWidth = v->get<float>();
        else
            errors.push_back(where + "tracerWidth must be a width in units, above 0 and at most 2");
    }
    return t;
}

ShootingTuning ShootingTuning::load(const std::filesystem::path& path, const std::string& file,
                                    std::vector<std::string>& errors) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(file + ": cannot be read (" + reason + ")");
        // An unreadable file gives the defaults and this one error, without trying to parse.
        return {};
    }
    return parse(text, file, errors);
}

}  // namespace vastyn
