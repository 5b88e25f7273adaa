/*
 * Reads the level list from JSON and checks it against a fixed set of keys. load fetches the text
 * and hands it to parse, which adds messages to errors instead of throwing them itself, and
 * carries on past a bad key or level so that one run reports as many problems as it can. Only a
 * document with no usable "levels" list ends parsing early. A returned list may therefore be
 * partial, and errors tells whether it can be relied on.
 */
#include "house/LevelList.hpp"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"

namespace vastyn {

LevelList LevelList::parse(const std::string& text, const std::filesystem::path& contentDir,
                           const std::string& file, std::vector<std::string>& errors) {
    using nlohmann::json;
    LevelList list;
    json doc;
    std::string why;
    if (!eng::parseJson(text, doc, why)) {
        errors.push_back(file + ": not valid JSON (" + why + ")");
        return list;
    }
    if (!doc.is_object()) {
        errors.push_back(file + ": must hold a JSON object with \"levels\"");
        return list;
    }
    for (auto& [key, value] : doc.items())
        if (key != "levels") errors.push_back(file + ": unknown key \"" + key + "\"");
    // contains is asked first because indexing a non-const JSON object with an absent key would
    // insert that key.
    if (!doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty()) {
        errors.push_back(file + ": \"levels\" must be a list of at least one level");
        return list;
    }

    for (size_t i = 0; i < doc["levels"].size(); ++i) {
        const json& e = doc["levels"][i];
        // Levels count from 0 here as in --level and the saves.
        std::string where = file + ": level " + std::to_string(i);
        if (!e.is_object()) {
            errors.push_back(where + ": must be an object");
            // A skipped entry adds no level, so later levels sit at a lower index in the list than
            // the number their errors name.
            continue;
        }
        Level level;
        using Reader = std::function<void(const json&, const std::string& key)>;
        // The reader writes through a reference into this round's level, so it must not outlive
        // the loop body. where is copied into it.
        auto str = [&](std::string& out, bool mayBeEmpty) -> Reader {
            return [&out, mayBeEmpty, &errors, where](const json& v, const std::string& key) {
                if (!v.is_string() || (!mayBeEmpty && v.get<std::string>().empty()))
                    errors.push_back(where + ": \"" + key + "\" must be " +
                                     (mayBeEmpty ? "a string" : "a name"));
                else
                    out = v.get<std::string>();
            };
        };
        auto whole = [&](int& out, int min) -> Reader {
            return [&out, min, &errors, where](const json& v, const std::string& key) {
                // The type is tested before get, which throws on a value such as a string. A
                // refused value leaves the field at its default.
                if (!v.is_number_integer() || v.get<int>() < min)
                    errors.push_back(where + ": \"" + key +
                                     "\" must be a whole number of at least " +
                                     std::to_string(min));
                else
                    out = v.get<int>();
            };
        };
        // This table is both the list of allowed keys and the list of required ones: a new setting
        // added here becomes mandatory in each level. goalTime starts at 1, while the other
        // numbers accept 0.
        const std::map<std::string, Reader> keys = {
            {"house", str(level.house, false)},
            {"waves", str(level.waves, false)},
            {"picture", str(level.picture, false)},
            {"music", str(level.music, false)},
            {"readyTutorial",
             [&](const json& v, const std::string& key) {
                 if (!v.is_boolean())
                     errors.push_back(where + ": \"" + key + "\" must be true or false");
                 else
                     level.readyTutorial = v.get<bool>();
             }},
            {"experience", whole(level.experience, 0)},
            {"rewardCoinsOfHeadshot", whole(level.rewardCoinsOfHeadshot, 0)},
            {"rewardCoinsOfStair", whole(level.rewardCoinsOfStair, 0)},
            {"rewardDetailsOfStair", whole(level.rewardDetailsOfStair, 0)},
            {"goalHeadshots", whole(level.goalHeadshots, 0)},
            {"goalTime", whole(level.goalTime, 1)},
        };
        for (auto& [key, value] : e.items()) {
            auto it = keys.find(key);
            if (it == keys.end())
                errors.push_back(where + ": unknown key \"" + key + "\"");
            else
                it->second(value, key);
        }
        // Second pass, over the table instead of the file, to catch what the first can't see: keys
        // that were never written.
        for (auto& [key, reader] : keys)
            if (!e.contains(key)) errors.push_back(where + ": missing key \"" + key + "\"");

        auto mustExist = [&](const std::string& rel, const char* key) {
            // An empty name read from the file has already been refused by str, so it gets no
            // second error here.
            if (rel.empty()) return;
            std::filesystem::path p(rel);
            // An absolute path would replace contentDir when joined with /, and ".." could climb
            // out of it. The search is for the bare text, so a name like "a..b.json" is refused
            // too.
            if (p.is_absolute() || rel.find("..") != std::string::npos)
                errors.push_back(where + ": \"" + key +
                                 "\" must be a path inside content/, not \"" + rel + "\"");
            else if (!std::filesystem::is_regular_file(contentDir / p))
                errors.push_back(where + ": \"" + key + "\" names \"" + rel +
                                 "\", which does not exist");
        };
        // Only these two are looked up on disk; picture and music are checked just for being
        // non-empty strings.
        mustExist(level.house, "house");
        mustExist(level.waves, "waves");
        list.levels.push_back(level);
    }
    return list;
}

LevelList LevelList::load(const std::filesystem::path& contentDir,
                          std::vector<std::string>& errors) {
    std::string text, reason;
    // A failed read gives an empty list and one error, without reaching parse.
    if (!eng::readTextFile(contentDir / "levels.json", text, reason)) {
        errors.push_back("levels.json: cannot be read (" + reason + ")");
        return {};
    }
    return parse(text, contentDir, "levels.json", errors);
}

}  // namespace vastyn
