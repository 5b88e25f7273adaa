#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/GameData.hpp"
#include "core/Utils.hpp"
#include "platform/clock/ManualUtcClock.hpp"
#include "platform/clock/SortableTime.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/AdsFixture.hpp"
#include "scenes/GameFixture.hpp"
#include "shop/CounterAds.hpp"
#include "shop/ShopMedKit.hpp"

namespace vtest {

// The whole game on the real content with the English texts and the menu
// open, a scripted advertising service that answers when told and a UTC
// clock that moves only when told (from 2024-05-01 12:00:00Z).
class ShopTest : public GameTest {
protected:
    static constexpr const char* kCoins = "Main_Canvas/Shop/AdsCoins";
    static constexpr const char* kDetails = "Main_Canvas/Shop/AdsDetails";
    static constexpr const char* kPlus = "Main_Canvas/Shop/MedKits/Plus";
    static constexpr const char* kMinus = "Main_Canvas/Shop/MedKits/Minus";
    static constexpr const char* kBuy = "Main_Canvas/Shop/MedKits/Buy";

    void SetUp() override {
        auto strings = std::make_shared<eng::Localization>();
        strings->loadDirectory(std::filesystem::path(VASTYN_CONTENT_DIR) / "strings");
        e().setService(strings);
        e().setService<eng::UtcClock>(clock);
        GameTest::SetUp();
    }

    static eng::UtcTime utc(const char* text) { return *eng::SortableTime::parse(text); }
    static eng::UtcTime t0() { return utc("2024-05-01 12:00:00Z"); }
    static eng::UtcTime t0plus(long long seconds) { return t0() + std::chrono::seconds(seconds); }

    // The menu opened again, as on a later visit or a restart: it reads the save files.
    void reopenMenu() { h->loadSceneNow(vastyn::kMenuScene); }
    // Opens the shop page as a player does; its counters set up in the next frame.
    void openShop() {
        waitForMenu();
        tap("Main_Canvas/Navigation/Shop");
        h.frame();
    }
    // An offer's button, at "<offer>/Offer".
    eng::Button& offer(const char* path) { return button(std::string(path) + "/Offer"); }
    eng::Button& button(const std::string& path) { return *at(path).getComponent<eng::Button>(); }
    std::string text(const std::string& path) { return at(path).getComponent<eng::Text>()->text(); }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string counterText(const char* offerPath) {
        return text(std::string(offerPath) + "/Counter");
    }
    bool waiting(const char* offerPath) {
        return shown(std::string(offerPath) + "/FieldNotActive");
    }
    vastyn::ShopMedKit& medKits() {
        return *at("Main_Canvas/Shop").getComponent<vastyn::ShopMedKit>();
    }
    int plays(const std::string& clip) { return sound().playCount(clip); }

    // The saved state of a counter, written to the counters file for the next menu to read.
    void saveCounter(const std::string& key, int views, eng::UtcTime periodStart) {
        vastyn::GameData::dictionaryCurrentView.set(key, views);
        vastyn::Utils::SetDateTime(key, periodStart);
    }

    std::shared_ptr<eng::ManualUtcClock> clock = std::make_shared<eng::ManualUtcClock>(t0());
    ScriptedAds ads{e()};
};

}  // namespace vtest
