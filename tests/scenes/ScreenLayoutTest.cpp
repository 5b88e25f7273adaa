#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "GameFixture.hpp"
#include "core/DataEndGame.hpp"
#include "core/EndGameController.hpp"
#include "core/ExperienceController.hpp"
#include "core/GameData.hpp"
#include "core/Utils.hpp"
#include "hero/PlayerHealth.hpp"
#include "hud/HudPaths.hpp"
#include "hud/UIStatisticsController.hpp"
#include "hud/UITimerController.hpp"
#include "hud/UIValueWaveController.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/MainNavigation.hpp"
#include "menu/MenuSettingController.hpp"
#include "platform/clock/ManualUtcClock.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/PlatformStack.hpp"
#include "platform/ui/LayoutCheck.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ShopPaths.hpp"
#include "shop/ShopMedKit.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "workshop/EliteStatusInfoController.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WorkshopPaths.hpp"
#include "zombies/UIBossHealthBarrController.hpp"

namespace vtest {
namespace {

// The least gap between two texts or controls, in reference units: about a
// millimetre on a phone, so neighbours never read as one.
constexpr float kClearance = 12;

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"18x9", 1440, 720}, {"4x3", 960, 720}};
constexpr const char* kLanguages[] = {"EN", "RU"};
constexpr int kBossLevel = 4;

// Every screen the game has, drawn headless at a phone's and a monitor's
// shapes in each language, with the real fonts: nothing visible lies on
// anything else or off the screen.
class EveryScreenLayout : public ::testing::TestWithParam<std::tuple<Shape, const char*>> {
protected:
    EveryScreenLayout() {
        vastyn::GameData::resetState();
        vastyn::GameData::useDataDirectory(data.path());
        eng::PlatformConfig c;
        c.headless = true;
        c.width = std::get<0>(GetParam()).width;
        c.height = std::get<0>(GetParam()).height;
        c.assetDir = VASTYN_ASSET_DIR;
        c.stringsDir = std::filesystem::path(VASTYN_CONTENT_DIR) / "strings";
        c.simulatedAds = false;
        c.clock = clock;
        stack = std::make_unique<eng::PlatformStack>(h.engine(), c);
        stack->strings().setLanguage(std::get<1>(GetParam()));
        vastyn::registerGameScenes(h.engine(), {VASTYN_CONTENT_DIR});
    }
    ~EveryScreenLayout() override { vastyn::GameData::resetState(); }

    void expectLaidOut(const std::string& path) {
        eng::GameObject* root = h->find(path);
        ASSERT_NE(root, nullptr) << path;
        stack->ui().layout();
        std::vector<std::string> problems = eng::LayoutCheck::check(*root, kClearance);
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << path << ":" << all;
    }

    // In Russian, no word of English on the screen below `path`: every text
    // a player reads there comes from the string tables (numbers aside).
    void expectTranslated(const std::string& path) {
        if (std::string(std::get<1>(GetParam())) != "RU") return;
        std::vector<eng::GameObject*> stack{h->find(path)};
        ASSERT_NE(stack.back(), nullptr) << path;
        while (!stack.empty()) {
            eng::GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            if (const auto* t = o->getComponent<eng::Text>(); t && t->isActiveAndEnabled()) {
                const std::string& shown = t->text();
                EXPECT_TRUE(std::none_of(shown.begin(), shown.end(),
                                         [](unsigned char c) { return std::isalpha(c); }))
                    << o->path() << " shows \"" << shown << "\"";
            }
            for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
        }
    }

    // The most a player's progress may hold, saved, so that each menu opened shows it.
    static void saveLargestProgress() {
        constexpr int kMost = std::numeric_limits<int>::max();
        vastyn::GameData::countCoins = vastyn::GameData::countDetails = kMost;
        vastyn::GameData::countKill = vastyn::GameData::countHeadshot = kMost;
        vastyn::GameData::levelVastyn = vastyn::GameData::countStandartMedKit = kMost;
        vastyn::GameData::_SaveGame();
        vastyn::GameData::flushSaves();
    }

    // Pictures lying on each other are not the layout check's business (a
    // panel's plate lies under its texts): the boss's bar must still keep
    // clear of the info panel and the pause button.
    void expectClear(const std::string& a, const std::string& b) {
        stack->ui().layout();
        auto box = [&](const std::string& path) {
            eng::GameObject* o = h->find(path);
            EXPECT_NE(o, nullptr) << path;
            eng::Vec3 c[4];
            if (o) eng::RectTransform::of(*o).screenCorners(c);
            return std::array<float, 4>{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                                        std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
        };
        const auto p = box(a), q = box(b);
        const float gap = kClearance * static_cast<float>(std::get<0>(GetParam()).height) / 1080;
        const bool apart =
            p[2] + gap <= q[0] || q[2] + gap <= p[0] || p[3] + gap <= q[1] || q[3] + gap <= p[1];
        EXPECT_TRUE(apart) << a << " and " << b;
    }

    // For a person to look at: the screen as drawn now, once per language at 16:9.
    void keepPicture(const std::string& name) {
        if (std::string(std::get<0>(GetParam()).name) != "16x9") return;
        const std::filesystem::path out = std::filesystem::path(VASTYN_ASSET_DIR).parent_path() /
                                          "pictures" /
                                          (name + "_" + std::get<1>(GetParam()) + ".png");
        std::filesystem::create_directories(out.parent_path());
        stack->renderer().draw();
        stack->renderer().saveScreenshot(out);
    }

    TempDir data;
    Harness h;
    std::shared_ptr<eng::ManualUtcClock> clock = std::make_shared<eng::ManualUtcClock>(
        eng::UtcTime{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}});
    std::unique_ptr<eng::PlatformStack> stack;
};

TEST_P(EveryScreenLayout, NothingVisibleOverlapsOrLeavesTheScreen) {
    saveLargestProgress();
    h->loadSceneNow(vastyn::kMenuScene);
    h.seconds(1.2);  // faded in
    expectLaidOut("Main_Canvas");
    {
        SCOPED_TRACE("a locked level");
        h->find("Main_Canvas/MainMenu")
            ->getComponent<vastyn::LevelSelection>()
            ->ShowLevel(9, false);
        h.frame();
        expectLaidOut("Main_Canvas");
    }
    {
        SCOPED_TRACE("the settings");
        h->find("Main_Canvas")->getComponent<vastyn::MenuSettingController>()->OpenSetting();
        h.seconds(0.5);
        expectLaidOut("Main_Canvas");
        h->find("Main_Canvas")->getComponent<vastyn::MenuSettingController>()->ExitSetting();
        h.seconds(0.5);
    }

    // The workshop, a weapon in each of its states, with numbers as long as they get.
    {
        vastyn::GameData::levelVastyn = 2;
        h->find("Main_Canvas/Navigation")->getComponent<vastyn::MainNavigation>()->SelectNewMenu(1);
        h.frame();
        auto& manager =
            *h->find(vastyn::workshop::kWeaponsMenu)->getComponent<vastyn::MenuWeaponsManager>();
        auto& upgrade =
            *h->find(vastyn::workshop::kUpgrade)->getComponent<vastyn::UpgradeElementsController>();
        auto show = [&](const char* what, int c, int l, double wait) {
            SCOPED_TRACE(what);
            manager.SetWeaponInfoOnTheScreen(c, l);
            h.seconds(wait);
            expectLaidOut("Main_Canvas");
        };
        show("chosen", 0, 0, 0.1);
        show("needs a level", 4, 2, 0.1);
        keepPicture("workshop_needs_level");
        show("unlocking", 0, 1, 0.3);
        show("buyable", 0, 1, 2);
        manager.BuyWeapon();
        show("owned", 0, 0, 0.1);
        {
            SCOPED_TRACE("a marker chosen");
            upgrade.SelectUpgradeElement(1);
            h.seconds(0.3);
            expectLaidOut("Main_Canvas");
            keepPicture("workshop_marker");
        }
        SCOPED_TRACE("the elite panel");
        h->find(vastyn::workshop::kEliteStatus)
            ->getComponent<vastyn::EliteStatusInfoController>()
            ->ViewInfo();
        h.seconds(0.3);
        // The panel lies over the page: its own parts are what must not clash.
        expectLaidOut(std::string(vastyn::workshop::kEliteStatus) + "/BlackBackground");
        keepPicture("workshop_elite_panel");
    }
    {
        SCOPED_TRACE("the shop, its coin offer counting down the longest wait");
        vastyn::GameData::dictionaryCurrentView.set("AdsCoins", 0);
        vastyn::Utils::SetDateTime("AdsCoins", clock->now());
        saveLargestProgress();
        h->loadSceneNow(vastyn::kMenuScene);
        h.seconds(1.2);
        h->find("Main_Canvas/Navigation")->getComponent<vastyn::MainNavigation>()->SelectNewMenu(2);
        h.frames(2);
        ASSERT_TRUE(h->find("Main_Canvas/Shop/AdsCoins/FieldNotActive")->activeInHierarchy());
        // As many med kits as one purchase takes, at their price.
        auto& kits = *h->find(vastyn::shop::kPage)->getComponent<vastyn::ShopMedKit>();
        while (kits.currentCount() < vastyn::ShopMedKit::kMaxCount) kits.Plus();
        h.frame();
        expectLaidOut("Main_Canvas");
        expectTranslated("Main_Canvas/Shop");
        keepPicture("shop");
    }

    // The results once their buttons are in, with numbers as long as a long
    // game makes them: a first win with three stars, a defeat, a replay.
    struct Results {
        const char* name;
        bool victory;
        int oldStars;
    };
    for (Results r :
         {Results{"victory", true, 0}, Results{"defeat", false, 0}, Results{"replay", true, 3}}) {
        SCOPED_TRACE(r.name);
        vastyn::DataEndGame& end = *h->find("Data")->getComponent<vastyn::DataEndGame>();
        end.numberLevel = 0;
        end.victory = r.victory;
        end.kills = end.experiancePerKilling = 99999;
        end.headshots = end.goalHeadshots = 9999;
        end.time = 100;
        end.goalTime = 110;
        end.rewardCoins = end.rewardDetails = 9999;
        end.rewardCoinsOfHeadshots = 9;
        vastyn::GameData::levelVastyn = std::numeric_limits<int>::max();
        while (vastyn::GameData::levelsInfo.count() < 1) vastyn::GameData::AddLevelInfo();
        vastyn::GameData::SetLevelInfo(0, r.oldStars, 0, 0);
        h->loadSceneNow(vastyn::kResultsScene);
        auto* results = h->find("EndGame")->getComponent<vastyn::EndGameController>();
        // Long frames to the end (each is drawn); the effects land exactly all the same.
        h.setFrameDelta(0.1);
        ASSERT_TRUE(h.runUntil(
            [&] { return results->step() == vastyn::EndGameController::Step::Done; }, 1000));
        h.seconds(0.4);
        h.setFrameDelta(1.0 / 60);
        expectLaidOut("MainCanvas");
        expectTranslated("MainCanvas");
    }

    // The manor: a boss level, whose HUD also has the boss's bar.
    h->find("Data")->getComponent<vastyn::DataEndGame>()->numberLevel = kBossLevel;
    h->loadSceneNow(vastyn::kLevelScene);
    h.frames(2);
    for (const char* canvas : {"CanvasPanel", "CanvasScreenLoading"})
        expectLaidOut(std::string("Canvases/") + canvas);

    // Mid-fight, with numbers as long as a long run makes them: the HUD's
    // counters, the weapon bar, the ammunition panel beside the hero and the
    // boss's bar.
    h.seconds(6);
    {
        SCOPED_TRACE("mid-fight");
        auto* stats = h->componentAt<vastyn::UIStatisticsController>(vastyn::hud::kStatistics);
        ASSERT_NE(stats, nullptr);
        for (int i = 0; i < 9999; ++i) {
            stats->Kill();
            stats->Headshot();
        }
        h->componentAt<vastyn::ExperienceController>(vastyn::hud::kExperience)
            ->SetEarnedExperience(99999);
        h->componentAt<vastyn::UITimerController>(vastyn::hud::kTimer)->textTimer->setText("59:59");
        auto* wave = h->componentAt<vastyn::UIValueWaveController>(vastyn::hud::kWave);
        for (int i = 0; i < 20; ++i) wave->StartWave();
        auto& weapons = *h->componentAt<vastyn::ManagerWeapons>("STATIC/Player/Weapon");
        for (int i = 0; i < weapons.weaponCount(); ++i)
            weapons.GetNumberWeapon(i)->magazin()->setCurrentBullets(9999);
        weapons.NextWeapon();
        const std::string bossBar = std::string(vastyn::hud::kInfoPanel) + "/BossHealthBarr";
        auto* boss = h->componentAt<vastyn::UIBossHealthBarrController>(bossBar);
        ASSERT_NE(boss, nullptr);
        boss->ActivateHealthBarr();
        h.seconds(1.5);
        ASSERT_TRUE(boss->shown());
        keepPicture("level_mid_fight");
        expectClear(bossBar, std::string(vastyn::hud::kInfoPanel) + "/Field");
        expectClear(bossBar, "Canvases/CanvasPanel/Pause");
        for (const char* canvas : {"CanvasPanel", "CanvasInfoPanel", "CanvasText"})
            expectLaidOut(std::string("Canvases/") + canvas);
    }
    h->find("Canvases/CanvasPause")->setActive(true);
    expectLaidOut("Canvases/CanvasPause");
    h->find("Canvases/CanvasPause")->setActive(false);

    // The revival offer with both its buttons in, once the level has faded in.
    h.setFrameDelta(0.1);
    h.seconds(1.5);
    h->find("_Player")->getComponent<vastyn::PlayerHealth>()->TakingDamage(1000000);
    h.seconds(5.6);
    h.setFrameDelta(1.0 / 60);
    ASSERT_TRUE(h->find("Canvases/CanvasReborn/Panel/Skip")->activeInHierarchy());
    expectLaidOut("Canvases/CanvasReborn");
    expectTranslated("Canvases/CanvasReborn");
    keepPicture("revival");
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, EveryScreenLayout,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace vtest
