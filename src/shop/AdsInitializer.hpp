#pragma once

#include <string>

#include "platform/core/Core.hpp"
#include "platform/services/AdsInitializationListener.hpp"

namespace vastyn {

class AdsManager;

// Sets a scene's advertisements up when created: starts the service once per
// process (with the game's identifier, test mode off) and then has the
// AdsManager on the same object load the placements asked for. A service that
// fails to start leaves every offer disabled.
class AdsInitializer : public eng::Behaviour<AdsInitializer>,
                       public eng::AdsInitializationListener {
public:
    // Authored settings.
    std::string androidGameId;
    bool loadInterstitialAds = true;
    bool loadRewardedAds = true;

    void onCreate() override;
    void onInitializationComplete() override;

private:
    void load();
};

}  // namespace vastyn
