#include "core/ProgressReport.hpp"

#include "core/GameData.hpp"
#include "core/VastynLevel.hpp"

namespace vastyn {

nlohmann::json progressReport(eng::Engine&) {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& l : GameData::levelsInfo)
        levels.push_back(l ? nlohmann::json{{"stars", l->countStars},
                                            {"firstGame", l->isFirstGame},
                                            {"headshots", l->headshots},
                                            {"time", l->time}}
                           : nlohmann::json(nullptr));
    return {{"heroLevel", GameData::levelVastyn},
            {"experience", GameData::experience},
            {"need", VastynLevel::NeedExperiencePerNextLevel()},
            {"coins", GameData::countCoins},
            {"details", GameData::countDetails},
            {"kills", GameData::countKill},
            {"headshots", GameData::countHeadshot},
            {"nextLevel", GameData::nextLevel},
            {"medKits", GameData::countStandartMedKit},
            {"levels", levels}};
}

}  // namespace vastyn
