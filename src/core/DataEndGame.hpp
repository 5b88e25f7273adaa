#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The level's number, goals and rewards on the way into a level, and the run's
// results on the way out to the results screen. On the persistent object `Data`.
class DataEndGame : public eng::Behaviour<DataEndGame> {
public:
    int numberLevel = 0;
    bool victory = false;
    int headshots = 0;
    int kills = 0;
    float time = 0.0f;
    float coefRewardCoinsOfHeadshots = 1.0f;
    int rewardCoinsOfHeadshots = 0;
    int goalHeadshots = 0;
    float goalTime = 0.0f;
    int experiance = 0;
    int experiancePerKilling = 0;
    int rewardCoins = 0;
    int rewardDetails = 0;

    void onCreate() override;
};

}  // namespace vastyn
