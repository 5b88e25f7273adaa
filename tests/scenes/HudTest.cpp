/*
 * Checks that the level's HUD, the running statistics and the results agree about the same run.
 * Tests enter the level through the menu, start the run, kill zombies through their hit areas or
 * switch weapons, and then compare the displayed texts with the components' own values. The order
 * of events is part of what is checked: a winning kill ends the run before its headshot is
 * counted, so the HUD and the results differ by design.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "core/EndGameController.hpp"
#include "core/ExperienceController.hpp"
#include "core/GameStatistics.hpp"
#include "core/StatsReport.hpp"
#include "hero/PlayerHealth.hpp"
#include "hud/AmmoPanel.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/HudPaths.hpp"
#include "hud/IndicatorsReport.hpp"
#include "hud/UIHealthBarrController.hpp"
#include "hud/UITimerController.hpp"
#include "hud/UIWeaponsController.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ResultsPaths.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieHit.hpp"
#include "zombies/ZombieManager.hpp"

namespace vtest {
namespace {

using vastyn::kLevelScene;
using vastyn::kResultsScene;

// The level's HUD on the real level, its zombies killed through their own hit areas.
class HudTest : public GameTest {
protected:
    // Usable once the level scene is loaded; in the menu the lookup of LevelData throws.
    vastyn::ZombieManager& zombies() {
        return *at("LevelData").getComponent<vastyn::ZombieManager>();
    }
    vastyn::WaveController& waves() {
        return *at("LevelData").getComponent<vastyn::WaveController>();
    }
    std::string text(const char* path) { return at(path).getComponent<eng::Text>()->text(); }
    // The first zombie to come alive, waited for.
    vastyn::Zombie& aliveZombie() {
        // Expected rather than asserted, because a fatal assertion cannot return from a function
        // with a result. On a timeout the loops find nothing and the throw below ends the test.
        EXPECT_TRUE(h.runUntil([&] { return zombies().activeCount() > 0; }, 60 * 60));
        for (const auto& list : zombies().listActiveZombies)
            for (const auto& z : list)
                if (auto* c = dynamic_cast<eng::Component*>(z.get()))
                    return *c->gameObject().getComponent<vastyn::Zombie>();
        throw std::runtime_error("no zombie came");
    }
    // Goes through the head or body hit area, so the game's own damage and death events run as
    // they would for a shot. The damage is far beyond what a zombie should survive, and the
    // assertion confirms the death at once.
    void kill(vastyn::Zombie& z, bool headshot) {
        z.goHealth()
            ->findChild(headshot ? "Head" : "Body")
            ->getComponent<vastyn::ZombieHit>()
            ->Hit(100000, z.posVec2(), {1, 0});
        ASSERT_TRUE(z.death());
    }
    // One wave of one standard zombie.
    void oneZombie() {
        // Replaces the level's list of waves, so a single kill wins the run. Call it after
        // entering the level, which builds these components, and before the run starts, since the
        // first wave begins with it.
        vastyn::WaveController::WaveInfo wave;
        wave.zomiesOnWave.push_back({0, 1, 1.0f, 0.0f});
        waves().waves = {wave};
    }
};

TEST_F(HudTest, TheCountersFollowTheZombiesAndTheBarsTheHero) {
    EXPECT_TRUE(vastyn::statsReport(e()).is_null()) << "in the menu";
    EXPECT_TRUE(vastyn::indicatorsReport(e()).is_null());
    enterLevel();
    EXPECT_EQ(text(vastyn::hud::kTimerText), "00:00");
    EXPECT_EQ(text(vastyn::hud::kWaveText), "0");
    startRun();
    EXPECT_EQ(text(vastyn::hud::kWaveText), "1") << "the first wave began with the run";
    vastyn::Zombie& z = aliveZombie();
    // Read before the kill, so the expected experience does not depend on the zombie's state after
    // death.
    const int xp = z.xpPerKill;
    kill(z, true);
    EXPECT_EQ(text(vastyn::hud::kKillsText), "1");
    EXPECT_EQ(text(vastyn::hud::kHeadshotsText), "1");
    EXPECT_EQ(text(vastyn::hud::kExperienceText),
              std::to_string(vastyn::ExperienceController::headshotKillExperience(1.4f, xp)));

    auto& health = *at("_Player").getComponent<vastyn::PlayerHealth>();
    // Takes three tenths of the current health: 30 of 100, for example, would leave the bar at
    // 0.7.
    health.TakingDamage(health.health * 3 / 10);
    const auto* bar = at(vastyn::hud::kHealthBarr).getComponent<vastyn::UIHealthBarrController>();
    EXPECT_NEAR(bar->imageHealthBarr->fillAmount(), 0.7f, 1e-6f);
    // No frame has run since the damage, so this second image has not yet begun to follow the bar.
    EXPECT_EQ(bar->imageEffect->fillAmount(), 1.0f);

    // Both reports are taken with no frame between them, so they describe the same moment and can
    // be compared exactly.
    const nlohmann::json stats = vastyn::statsReport(e());
    const nlohmann::json hud = vastyn::indicatorsReport(e());
    EXPECT_EQ(stats["kills"], 1);
    EXPECT_EQ(stats["headshots"], 1);
    EXPECT_EQ(hud["kills"], "1");
    EXPECT_EQ(hud["experience"], std::to_string(stats["earnedExperience"].get<int>()));
    EXPECT_EQ(hud["weaponTexts"].size(), 5u);
    EXPECT_EQ(hud["weaponSelected"], 0);
    // The timer shows the count before its last tick.
    const int seconds = static_cast<int>(stats["time"].get<double>()) - 1;
    // A time of 75.2 s, for example, becomes 74 and is formatted from 1 minute and 14 seconds.
    EXPECT_EQ(hud["timer"], vastyn::UITimerController::format(seconds / 60, seconds % 60));
}

// Mended: the statistics heard each death after the wave count, so the kill
// that won the run was not in its results.
TEST_F(HudTest, TheWinningKillIsInTheResultsAndTheHeadshotAfterItIsNot) {
    enterLevel();
    oneZombie();
    startRun();
    vastyn::Zombie& z = aliveZombie();
    const int xp = z.xpPerKill;
    // Makes sure the run's clock has passed 2 s, which the check on the saved time relies on.
    h.seconds(2);
    kill(z, true);
    ASSERT_TRUE(waves().won());
    // The death is counted first, then the wave count declares the victory and the statistics are
    // copied, and only then is the headshot raised. The copy therefore holds one kill, no headshot
    // and the plain experience.
    EXPECT_EQ(end().kills, 1);
    EXPECT_EQ(end().headshots, 0) << "raised after the victory copied the statistics";
    EXPECT_EQ(end().experiancePerKilling, xp) << "the headshot's bonus came after it too";
    const auto* stats = at("_Game").getComponent<vastyn::GameStatistics>();
    // Exact equality works because no frame has advanced the clock since the victory copied it.
    EXPECT_EQ(end().time, stats->time());
    EXPECT_GT(end().time, 2.0f);
    EXPECT_EQ(text(vastyn::hud::kHeadshotsText), "1") << "the HUD still counts it";
    EXPECT_EQ(stats->headshots(), 1);

    // Remembered here to compare with the level's saved record once the results have finished.
    const float time = end().time;
    ASSERT_TRUE(h.runUntil([&] { return scene() == kResultsScene; }, 400));
    auto* results = at(vastyn::results::kController).getComponent<vastyn::EndGameController>();
    ASSERT_TRUE(h.runUntil([&] { return results->step() == vastyn::EndGameController::Step::Done; },
                           60 * 60));
    EXPECT_EQ(text((std::string(vastyn::results::kKills) + "/Value").c_str()), "1");
    EXPECT_EQ(text((std::string(vastyn::results::kHeadshots) + "/Value").c_str()), "0");
    // Index 0 because the play button started level 0.
    EXPECT_EQ(vastyn::GameData::levelsInfo[0]->time, time) << "the victory's time is kept";
}

TEST_F(HudTest, TheWeaponBarFollowsEachSwitchAndTheAmmoPanelTheAim) {
    enterLevel();
    withoutZombies();
    startRun();
    auto& weapons = *at("STATIC/Player/Weapon").getComponent<vastyn::ManagerWeapons>();
    const auto& bar =
        *at(vastyn::controls::kWeaponsBar).getComponent<vastyn::UIWeaponsController>();
    EXPECT_EQ(bar.selectWeapon(), 0);
    // Starts at 1 because weapon 0 is already selected, and stops at the last weapon without
    // wrapping round. No frame runs between the switch and the check, so the bar has to follow at
    // once.
    for (int i = 1; i < weapons.weaponCount(); ++i) {
        weapons.NextWeapon();
        EXPECT_EQ(bar.selectWeapon(), weapons.currentWeapon());
    }
    vastyn::IHudWeapons::Ammo ammo;
    ASSERT_TRUE(weapons.weaponAmmo(1, ammo));
    // The bar shows one total: 12 in the magazine and 36 in reserve would read 48.
    EXPECT_EQ(bar.uiWeaponsElements[1].textAmmoInfo->text(),
              std::to_string(ammo.magazine + ammo.reserve));

    // The mouse held to the hero's left aims there; the panel goes that way.
    auto& panel = *at(vastyn::controls::kAmmoPanel).getComponent<vastyn::AmmoPanel>();
    // The limits before and during aiming, 1.5 and 2 units left of the hero, do not overlap, so
    // passing both proves that the target moved.
    const float heroX = at("_Player").transform().position().x;
    EXPECT_GT(panel.targetPoint().x, heroX - 1.5f);
    const eng::Vec2 left{200, 700};
    stack.input->injectPointer(eng::kMousePointerId, eng::PointerEvent::Phase::Down, left);
    h.seconds(0.5);
    EXPECT_TRUE(panel.aiming);
    EXPECT_LT(panel.targetPoint().x, heroX - 2);
    stack.input->injectPointer(eng::kMousePointerId, eng::PointerEvent::Phase::Up, left);
    // Gives the release time to reach the panel before its aiming flag is read.
    h.frames(2);
    EXPECT_FALSE(panel.aiming);
}

}  // namespace
}  // namespace vtest
