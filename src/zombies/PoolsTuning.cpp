/*
 * Reads the pool sizes through one table from key to field, which serves both to spot unknown keys
 * and to find missing ones. Errors are collected without stopping, and a field whose key is bad or
 * absent keeps its default.
 */
#include "zombies/PoolsTuning.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"

namespace vastyn {

PoolsTuning PoolsTuning::parse(const std::string& text, const std::string& file,
                               std::vector<std::string>& errors) {
    using nlohmann::json;
    PoolsTuning t;
    json doc;
    const json* section = eng::parseSection(text, file, "pools", doc, errors);
    if (!section) return t;
    // The pointers lead into t, so a value that passes is stored straight in the result. A new
    // setting needs its entry here.
    const std::map<std::string, int*> keys = {{"heads", &t.heads}, {"hitEffects", &t.hitEffects}};
    for (auto& [key, value] : section->items()) {
        auto k = keys.find(key);
        if (k == keys.end())
            errors.push_back(file + ": pools: unknown key \"" + key + "\"");
        else if (!value.is_number_integer() || value.get<long long>() < 0 ||
                 value.get<long long>() > 1000)
            errors.push_back(file + ": pools." + key + " must be a whole number from 0 to 1000");
        else
            *k->second = value.get<int>();
    }
    // Looks at presence alone, so a key with a bad value, reported above, gets no second error
    // here.
    for (auto& [key, ptr] : keys)
        if (!section->contains(key))
            errors.push_back(file + ": pools: missing key \"" + key + "\"");
    return t;
}

PoolsTuning PoolsTuning::load(const std::filesystem::path& path, const std::string& file,
                              std::vector<std::string>& errors) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(file + ": cannot be read (" + reason + ")");
        return {};
    }
    return parse(text, file, errors);
}

}  // namespace vastyn
