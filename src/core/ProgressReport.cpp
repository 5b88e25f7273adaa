/*
 * Takes a JSON snapshot of the static GameData fields, walking the levels, weapons and bonuses
 * once, and changes nothing.
 */
#include "core/ProgressReport.hpp"

#include "core/GameData.hpp"
#include "core/VastynLevel.hpp"

namespace vastyn {

nlohmann::json progressReport(eng::Engine&) {
    nlohmann::json levels = nlohmann::json::array();
    // A null entry is written as null rather than dropped, so position in the array stays the
    // level index.
    for (const auto& l : GameData::levelsInfo)
        levels.push_back(l ? nlohmann::json{{"stars", l->countStars},
                                            {"firstGame", l->isFirstGame},
                                            {"headshots", l->headshots},
                                            {"time", l->time}}
                           : nlohmann::json(nullptr));
    nlohmann::json weapons = nlohmann::json::array();
    GameData::dictionaryWeapons.forEach(
        [&](int id, const std::shared_ptr<GameData::WeaponsInfo>& w) {
            // Skipping is harmless here, unlike for levels, because every weapon object carries
            // its own id.
            if (!w) return;
            nlohmann::json modules = nlohmann::json::array();
            // A weapon without a module list reports an empty array. Naming the type bool turns
            // the packed vector's proxy elements into plain values.
            if (w->modules)
                for (bool m : *w->modules) modules.push_back(m);
            weapons.push_back({{"id", id},
                               {"owned", w->buy},
                               {"selected", w->selected},
                               {"locked", w->locked},
                               {"modules", modules},
                               {"elite", w->eliteStatus}});
        });
    // Created as an array explicitly, since a default json value is null and an empty bonus list
    // would otherwise report null instead of [].
    nlohmann::json bonuses = nlohmann::json::array();
    for (const std::string& name : GameData::listGameBonus) bonuses.push_back(name);
    return {{"heroLevel", GameData::levelVastyn},
            {"experience", GameData::experience},
            {"need", VastynLevel::NeedExperiencePerNextLevel()},
            {"coins", GameData::countCoins},
            {"details", GameData::countDetails},
            {"kills", GameData::countKill},
            {"headshots", GameData::countHeadshot},
            {"nextLevel", GameData::nextLevel},
            {"medKits", GameData::countStandartMedKit},
            {"bonuses", bonuses},
            {"levels", levels},
            {"weapons", weapons}};
}

}  // namespace vastyn
