// The scripted player in the real scenes, in-process: it goes after zombies
// on other floors by the flights and the pits, topples a bookcase onto one
// and jumps it lying, and a won level goes on to the results.
#include <string>

#include "devtools/AutoPlayer.hpp"
#include "hero/Player.hpp"
#include "hero/PlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/Bookcase.hpp"
#include "pickups/DropedAmmoController.hpp"
#include "pickups/ManagerDropMedKit.hpp"
#include "pickups/SmallMedKit.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "scenes/GameFixture.hpp"
#include "zombies/ControllerStandartZombie.hpp"
#include "zombies/IZombieController.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieManager.hpp"

namespace vtest {
namespace {

constexpr float kS = 5.7499f;

class Autoplay : public GameTest {
protected:
    // Level `level` from the menu, without its slides, and the player in charge.
    void playLevel(int level, bool zombies) {
        waitForMenu();
        for (int i = 0; i < vastyn::GameData::levelsInfo.count(); ++i)
            vastyn::GameData::levelsInfo[i]->isFirstGame = false;
        std::string why;
        ASSERT_TRUE(vastyn::startLevel(e(), level, why, false)) << why;
        ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 400));
        if (!zombies) withoutZombies();
        player = &vastyn::AutoPlayer::install(e());
        startRun();
    }
    // A pooled zombie alive at `at` on `floor`, standing there whatever it wants.
    vastyn::Zombie& standing(eng::Vec2 at, int floor) {
        auto* manager = at_("LevelData").getComponent<vastyn::ZombieManager>();
        vastyn::IZombieController* c = manager->listNotActiveZombies[0].front().get();
        manager->RemoveNotActiveZombie(*c, 0);
        eng::GameObject& o = dynamic_cast<eng::Component*>(c)->gameObject();
        o.transform().setPosition({at.x, at.y, 0});
        o.setActive(true);
        o.getComponent<vastyn::ControllerStandartZombie>()->speed = 0;
        auto* body = o.getComponent<vastyn::Zombie>();
        body->setCurrentPlatform(floor);
        body->Live();
        return *body;
    }
    eng::GameObject& at_(const std::string& path) { return at(path); }
    vastyn::PlayerInfo& hero() { return *at("_Player").getComponent<vastyn::PlayerInfo>(); }
    // Runs until `z` is dead, within `seconds` of game time.
    bool killed(vastyn::Zombie& z, double seconds) {
        return h.runUntil([&] { return z.corpse() || !z.gameObject().activeSelf(); },
                          static_cast<int>(seconds * 60));
    }

    vastyn::AutoPlayer* player = nullptr;
};

// The townhouse: the hero starts on storey 1. One zombie upstairs, then one
// downstairs past the top floor's pit.
TEST_F(Autoplay, GoesAfterZombiesOnOtherFloorsByFlightAndPit) {
    playLevel(2, false);
    vastyn::Zombie& up = standing({20, 2 * kS}, 2);
    ASSERT_TRUE(killed(up, 60)) << "hero at " << hero().posVec2().x << ", " << hero().posVec2().y;
    // Shot from the flight, maybe; waiting, he steps off it at the top.
    ASSERT_TRUE(h.runUntil([&] { return !hero().onStairs; }, 300));
    EXPECT_EQ(hero().currentPlatform, 2);
    EXPECT_EQ(player->stats().flights, 1);

    vastyn::Zombie& down = standing({35, kS}, 1);
    ASSERT_TRUE(killed(down, 60)) << "hero at " << hero().posVec2().x << ", " << hero().posVec2().y;
    EXPECT_EQ(player->stats().pits, 1) << "the pit beside him is the short way down";
    EXPECT_EQ(hero().currentPlatform, 1);
}

// The cottage: waiting, the hero stands beside the bookcase on his floor; a
// zombie at its foot gets it on him, and then, backing away from one too near,
// the hero jumps it where it lies.
TEST_F(Autoplay, TopplesABookcaseOntoAZombieAndJumpsItLying) {
    playLevel(0, false);
    vastyn::Bookcase* bookcase = nullptr;
    for (vastyn::Bookcase* b : at("LevelData").getComponentsInChildren<vastyn::Bookcase>(true))
        if (b->transform().position().y < 1) bookcase = b;
    ASSERT_NE(bookcase, nullptr);
    ASSERT_TRUE(h.runUntil(
        [&] {
            return bookcase->contact() && player->doing() == vastyn::AutoPlayer::Doing::Waiting &&
                   hero().player()->rigid()->velocity().x == 0;
        },
        600))
        << "hero at " << hero().posVec2().x;

    vastyn::Zombie& under = standing({bookcase->posX() + 0.3f, 0}, 0);
    ASSERT_TRUE(killed(under, 3));
    EXPECT_EQ(player->stats().bookcasesToppled, 1);
    h.runUntil([&] { return bookcase->state() == vastyn::Bookcase::State::Lying; }, 120);
    ASSERT_EQ(bookcase->state(), vastyn::Bookcase::State::Lying);

    const float x = hero().posVec2().x;
    standing({x + 1.2f, 0}, 0);
    ASSERT_TRUE(h.runUntil([&] { return player->stats().jumps > 0; }, 180));
    ASSERT_TRUE(h.runUntil([&] { return hero().posVec2().x < bookcase->posX() - 1; }, 120))
        << "over it, at " << hero().posVec2().x;
}

// With nothing to shoot he picks up the box a zombie dropped near him and
// leaves its kit while he is at full health; at half health he spends a kit
// of the stock, and then, still hurt, takes the one lying there.
TEST_F(Autoplay, TakesWhatLiesNearAndHealsAtHalfHealth) {
    playLevel(0, false);
    auto* ammo = at("LevelData").getComponent<vastyn::DropedAmmoController>();
    auto* kits = at("LevelData").getComponent<vastyn::ManagerDropMedKit>();
    ammo->waves[0].probabilityDropAmmoOnWave = 100;
    kits->chanceDropMedKit = 100;
    vastyn::Zombie& z = standing({hero().posVec2().x + 3, 0}, 0);
    z.Death(false);
    ASSERT_TRUE(h.runUntil([&] { return ammo->taken() == 1; }, 300))
        << "hero at " << hero().posVec2().x;
    vastyn::SmallMedKit& kit = *kits->kits()[0];
    h.frames(60);
    EXPECT_TRUE(kit.inPlay()) << "left lying at full health";

    auto* health = at("_Player").getComponent<vastyn::PlayerHealth>();
    const int stock = vastyn::GameData::countStandartMedKit;
    ASSERT_GT(stock, 0);
    health->TakingDamage(60);
    ASSERT_TRUE(h.runUntil([&] { return player->stats().medKits == 1; }, 60));
    h.frames(2);
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, stock - 1);
    EXPECT_EQ(health->currentHealth(), 90);
    ASSERT_TRUE(h.runUntil([&] { return !kit.inPlay(); }, 300)) << "hero at " << hero().posVec2().x;
    EXPECT_EQ(health->currentHealth(), 96);
    EXPECT_EQ(player->stats().medKits, 1);
}

// The first level played through in the scenes: the victory is handed to the results.
TEST_F(Autoplay, AWonLevelGoesOnToTheResults) {
    playLevel(0, true);
    ASSERT_TRUE(
        h.runUntil([&] { return player->doing() == vastyn::AutoPlayer::Doing::Done; }, 12000));
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kResultsScene; }, 400));
    EXPECT_TRUE(end().victory);
    EXPECT_EQ(end().numberLevel, 0);
}

}  // namespace
}  // namespace vtest
