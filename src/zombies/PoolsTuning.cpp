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
    std::string why;
    if (!eng::parseJson(text, doc, why)) {
        errors.push_back(file + ": not valid JSON (" + why + ")");
        return t;
    }
    if (!doc.is_object()) return t;  // the house's reader says so
    auto it = doc.find("pools");
    if (it == doc.end()) {
        errors.push_back(file + ": missing section \"pools\"");
        return t;
    }
    if (!it->is_object()) {
        errors.push_back(file + ": section \"pools\" must be an object");
        return t;
    }
    const std::map<std::string, int*> keys = {{"heads", &t.heads}, {"hitEffects", &t.hitEffects}};
    for (auto& [key, value] : it->items()) {
        auto k = keys.find(key);
        if (k == keys.end())
            errors.push_back(file + ": pools: unknown key \"" + key + "\"");
        else if (!value.is_number_integer() || value.get<long long>() < 0 ||
                 value.get<long long>() > 1000)
            errors.push_back(file + ": pools." + key + " must be a whole number from 0 to 1000");
        else
            *k->second = value.get<int>();
    }
    for (auto& [key, ptr] : keys)
        if (!it->contains(key)) errors.push_back(file + ": pools: missing key \"" + key + "\"");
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
