#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EndGameController.hpp"
#include "core/GameData.hpp"
#include "core/VastynLevel.hpp"
#include "core/X2.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/ScriptedAdsService.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameFixture.hpp"
#include "shop/AdsManager.hpp"

namespace vtest {

// The results' real ad manager on a scripted advertising service: the
// service starts and loads (or fails to load) as the scene opens, then answers
// nothing by itself; the test says how the show it asked for ends.
class ScriptedAds {
public:
    explicit ScriptedAds(eng::Engine& e) : engine_(e) {
        service_ = std::make_shared<eng::ScriptedAdsService>();
        e.setService<eng::AdsService>(service_);
        e.addSystem(service_.get());
    }
    ~ScriptedAds() { engine_.removeSystem(service_.get()); }

    eng::ScriptedAdsService& service() { return *service_; }
    vastyn::AdsManager& manager() {
        return *engine_.find("AdsManager")->getComponent<vastyn::AdsManager>();
    }
    // Rewarded shows and loads asked for since the scene opened.
    int shows() const { return count("show Android_Rewarded"); }
    int loads() const { return count("load Android_Rewarded") - loadsAtOpen_; }
    size_t buttons() { return manager().buttonCount(); }
    // The offer of the results: the listener of every show.
    eng::AdsShowListener* listener() {
        return engine_.find("EndGame")->getComponent<vastyn::X2>();
    }
    // The service's report of the show that was asked for.
    void complete(eng::AdsCompletionState state, const std::string& id = "Android_Rewarded") {
        listener()->onShowComplete(id, state);
    }

    void opening() {
        service_->autoRespond = true;
        calls0_ = service_->calls().size();
    }
    void opened() {
        service_->autoRespond = false;
        loadsAtOpen_ = count("load Android_Rewarded");
    }

private:
    int count(const std::string& call) const {
        int n = 0;
        for (size_t i = calls0_; i < service_->calls().size(); ++i)
            if (service_->calls()[i] == call) ++n;
        return n;
    }
    eng::Engine& engine_;
    std::shared_ptr<eng::ScriptedAdsService> service_;
    size_t calls0_ = 0;
    int loadsAtOpen_ = 0;
};

// The whole game on the real content with the English texts, the menu built;
// every level has its saved record, and the results open when asked.
class ResultsTest : public GameTest {
protected:
    using Step = vastyn::EndGameController::Step;

    void SetUp() override {
        auto strings = std::make_shared<eng::Localization>();
        strings->loadDirectory(std::filesystem::path(VASTYN_CONTENT_DIR) / "strings");
        e().setService(strings);
        GameTest::SetUp();
        while (vastyn::GameData::levelsInfo.count() < 10) vastyn::GameData::AddLevelInfo();
    }
    void TearDown() override { vastyn::VastynLevel::resetState(); }

    // The first win of the worked example: 10 coins and 2 details a star, 3
    // headshots at 5 coins, both goals met, the level's 100 experience and 300 from kills.
    void example() {
        vastyn::DataEndGame& d = end();
        d.numberLevel = 0;
        d.victory = true;
        d.headshots = 3;
        d.kills = 20;
        d.time = 95;
        d.goalHeadshots = 3;
        d.goalTime = 110;
        d.rewardCoins = 10;
        d.rewardDetails = 2;
        d.rewardCoinsOfHeadshots = 5;
        d.coefRewardCoinsOfHeadshots = 1;
        d.experiance = 100;
        d.experiancePerKilling = 300;
    }
    // An advertising service, before the results open: with `ready` their ad
    // manager has an advertisement loaded two frames in, else its load fails.
    ScriptedAds& installAds(bool ready) {
        if (!ads_) ads_ = std::make_unique<ScriptedAds>(e());
        ads_->service().loadSucceeds = ready;
        return *ads_;
    }
    void open() {
        if (ads_) ads_->opening();
        h->loadSceneNow(vastyn::kResultsScene);
        if (!ads_) return;
        h.frames(2);
        ads_->opened();
    }

    vastyn::EndGameController& results() {
        return *at("EndGame").getComponent<vastyn::EndGameController>();
    }
    bool reached(Step s) { return static_cast<int>(results().step()) >= static_cast<int>(s); }
    // Runs the sequence until it has reached `s` (its order is the enum's).
    void runTo(Step s) {
        ASSERT_TRUE(h.runUntil([&] { return reached(s); }, 5000))
            << "stuck at " << vastyn::EndGameController::stepName(results().step());
    }
    void runOut() { runTo(Step::Done); }

    std::string text(const std::string& path) { return at(path).getComponent<eng::Text>()->text(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    float fill() {
        return at("MainCanvas/LevelBar/Bar/Fill").getComponent<eng::Image>()->fillAmount();
    }
    eng::Button& button(const std::string& path) { return *at(path).getComponent<eng::Button>(); }
    int plays(const std::string& clip) { return sound().playCount(clip); }
    bool looping() {
        for (const auto& v : sound().playing())
            if (v.clip == "results_count_loop" && v.loop) return true;
        return false;
    }

    // Reads the progress file back as the next launch would.
    void reload() { vastyn::GameData::_LoadGame(); }

    std::unique_ptr<ScriptedAds> ads_;
};

}  // namespace vtest
