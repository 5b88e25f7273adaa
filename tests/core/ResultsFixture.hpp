#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/EndGameController.hpp"
#include "core/GameData.hpp"
#include "core/IAdsManager.hpp"
#include "core/VastynLevel.hpp"
#include "core/X2.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameFixture.hpp"

namespace vtest {

// An ad manager that shows nothing: the test says when an advertisement is
// ready and how a show ends.
class FakeAds : public eng::Behaviour<FakeAds>, public vastyn::IAdsManager {
public:
    bool ready = false;
    std::vector<eng::Ref<eng::Button>> buttons;
    eng::AdsShowListener* listener = nullptr;
    int shows = 0, loads = 0, removes = 0;
    std::string placement = "Android_Rewarded";

    void AddShowAdButton(eng::Button* b) override {
        buttons.push_back(b);
        if (b) b->setInteractable(ready);
    }
    void RemoveShowAdButton(eng::Button* b) override {
        ++removes;
        std::erase_if(buttons, [b](const eng::Ref<eng::Button>& r) { return r.get() == b; });
        if (b) b->setInteractable(false);
    }
    void ShowRewardedAd(eng::AdsShowListener* l) override {
        ++shows;
        listener = l;
        ready = false;
        for (auto& b : buttons)
            if (b) b->setInteractable(false);
    }
    void LoadRewardedAd() override { ++loads; }
    const std::string& androidRewardedAdUnitId() const override { return placement; }

    // The service's report of the show that was asked for.
    void complete(eng::AdsCompletionState state, const std::string& id = "Android_Rewarded") {
        if (listener) listener->onShowComplete(id, state);
    }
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
    // The scene's ad manager, before the results open (it lives across the load).
    FakeAds& installAds(bool ready) {
        eng::GameObject& o = e().createObject("AdsManager");
        auto& ads = o.addComponent<FakeAds>();
        ads.ready = ready;
        e().dontDestroyOnLoad(o);
        return ads;
    }
    void open() { h->loadSceneNow(vastyn::kResultsScene); }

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
};

}  // namespace vtest
