#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Every level's goals, rewards, music and tutorial flag, the level the main
// page shows, and the saved list of levels kept as long as this one. It sets
// itself up before the level selection's first display, which reads the
// saved entry of the level it shows. On `_General`.
class MenuLevelsManager : public eng::Behaviour<MenuLevelsManager> {
public:
    // Before LevelSelection: on a fresh install the saved list must be filled first.
    static constexpr int kExecutionOrder = -100;

    struct DataLevel {
        bool readyTutorial = false;
        int experience = 0;
        int rewardCoinsOfHeadshot = 0;
        int rewardCoinsOfStair = 0;
        int rewardDetailsOfStair = 0;
        int goalHeadshots = 0;
        int goalTime = 0;
        eng::AudioClipPtr clipMusicLevel;
    };

    std::vector<DataLevel> dataLevels;
    int selectLevel = 0;

    int executionOrder() const override { return kExecutionOrder; }
    void onStart() override;

    void NewSelectLevel(int number);
    // The play button's part: the level's music and, on its first start only,
    // its tutorial flag (written to the progress file at once).
    void PlayLevel();
};

}  // namespace vastyn
