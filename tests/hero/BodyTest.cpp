/*
 * Checks the hero's body against real physics steps: gravity, collisions during a roll, the shield
 * after a revival, floor changes and aiming. Each test builds the level through the fixture first,
 * since the hero, his body and his info are null until then. Fakes added to his template, or to an
 * object made later, count the calls that reach them. Time moves only by frames of 0.02 s, so
 * frame counts stand for seconds.
 */
#include "HeroFixture.hpp"
#include "core/GameManager.hpp"

namespace htest {
namespace {

class BodyTest : public HeroFixture {};

TEST_F(BodyTest, GravityIsOffWhileTheFeetTouchAndFourteenInTheAir) {
    slab("Ledge", {-20, 0}, {1, 0}, house.physicsLayers.floorSlab);
    // No default floor here: it would run on to x 20 and leave no edge at x 1 to fall from.
    buildLevel(0, false);
    EXPECT_EQ(body->rigid()->gravityScale(), 0);
    run(40);
    // At 5 units a second, 20 frames cover up to 2 units, enough to pass the edge 1 unit away.
    h.frames(20);
    EXPECT_EQ(body->rigid()->gravityScale(), vastyn::Player::kMaxGravityScale);
    EXPECT_LT(at().y, -0.1f) << "off the ledge he falls";
    stop();

    // A scripted move sets the air gravity to 0 and takes the feet away: he hangs still.
    hero->transform().setPosition({-5, 0, 0});
    h.frames(3);
    ASSERT_EQ(body->rigid()->gravityScale(), 0);
    body->setCurrentMaxGravityScale(0);
    // Without the feet's collider nothing touches the ledge, so a gravity of 0 can now come only
    // from the maximum set above.
    legs().getComponent<eng::CircleCollider2D>()->setEnabled(false);
    const float y = at().y;
    h.frames(20);
    EXPECT_EQ(body->rigid()->gravityScale(), 0);
    EXPECT_EQ(at().y, y);
}

TEST_F(BodyTest, ASomersaultEndsOnAnyHitAndRunsTheActionOnABookcase) {
    buildLevel(0, true, [](eng::GameObject& t) { t.addComponent<FakeAction>(); });
    FakeAction& roll = *hero->getComponent<FakeAction>();
    int actions = 0;
    controls.action->ActivateButton([&] { ++actions; });
    struct Case {
        const char* tag;
        bool rolling;
        // Expected counts: a roll stops on either tag, only "B" also runs the action, and walking
        // into "B" does neither.
        int stops, actions;
    } cases[] = {{"B", true, 1, 1}, {"E", true, 1, 0}, {"B", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.rolling ? " rolling" : " walking"));
        // Something at chest height ahead of him, above his feet.
        eng::GameObject& thing = h.make("Thing");
        // The box spans x 1 to 2 and y 1 to 2.2, so feet on the floor pass beneath it.
        thing.transform().setPosition({1.5f, 1.6f, 0});
        thing.addComponent<eng::BoxCollider2D>(Vec2{1, 1.2f});
        thing.setTag(c.tag);
        hero->transform().setPosition({0, 0, 0});
        // Set anew for each case, because StopSomersault clears the flag.
        roll.rolling = c.rolling;
        roll.stops = 0;
        actions = 0;
        // The roll's push, as the somersault gives it.
        controller->stopMove = true;
        // With mass 1 this gives 12 units a second, or 2.4 units in 10 frames, well past the box's
        // near side at x 1.
        body->rigid()->addImpulse({12, 0});
        h.frames(10);
        EXPECT_EQ(roll.stops, c.stops);
        EXPECT_EQ(actions, c.actions);
        controller->stopMove = false;
        h->destroy(thing);
        h.frame();
    }
}

TEST_F(BodyTest, ARevivalShieldsHimForThreeAndAHalfSecondsOfGameTime) {
    eng::GameObject& game = h.make("_Game");
    auto& manager = game.addComponent<vastyn::GameManager>();
    buildLevel(0, true, [](eng::GameObject& t) {
        t.addComponent<FakeHealth>();
        t.addComponent<FakeEnergy>();
        t.addComponent<FakeBlink>();
    });
    FakeHealth& health = *hero->getComponent<FakeHealth>();
    manager.Reborn();
    EXPECT_EQ(health.reborns, 1);
    EXPECT_EQ(hero->getComponent<FakeEnergy>()->fills, 1);
    EXPECT_EQ(hero->getComponent<FakeBlink>()->blinks, 1);
    EXPECT_TRUE(health.resist);
    h.frames(100);  // 2 s
    // Paused for 3 s of real time: the shield waits.
    h.setTimeScale(0);
    h.frames(150);
    h.setTimeScale(1);
    h.frames(70);  // 3.4 s of game time in all
    EXPECT_TRUE(health.resist);
    // Ten more frames bring game time to 3.6 s, just past the limit.
    h.frames(10);
    EXPECT_FALSE(health.resist);
}

TEST_F(BodyTest, EveryChangeOfFloorOrStairsMakesTheZombiesReplan) {
    buildLevel();
    // The layout comes into the scene after the hero.
    FakeZombies& zombies = h.make("LevelData").addComponent<FakeZombies>();
    info->setCurrentPlatform(2);
    info->setOnStairs(true);
    // One replan from each setter.
    EXPECT_EQ(zombies.replans, 2);
    EXPECT_EQ(info->currentPlatform, 2);
    EXPECT_TRUE(info->onStairs);
    // The zones write these two directly before they call a setter.
    info->onUpStairs = true;
    info->currentStairs = nullptr;
    // Still 2: plain writes to the fields trigger no replan.
    EXPECT_EQ(zombies.replans, 2);
    EXPECT_EQ(info->goLegs(), &legs());
    EXPECT_EQ(info->player(), body);
}

TEST_F(BodyTest, AimingShowsTheWeaponAndTheSpreadIndicator) {
    buildLevel();
    eng::GameObject& weapon = *hero->findChild("WeaponPoint");
    eng::GameObject& indicator = *h->find("DYNAMIC/Player/IndicatorDispersion");
    EXPECT_FALSE(weapon.activeSelf());
    EXPECT_FALSE(indicator.activeSelf());
    touch(1, Phase::Down, kRight);
    EXPECT_TRUE(weapon.activeSelf());
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_NE(weapon.findChild("Laser"), nullptr);
    touch(1, Phase::Up, kRight);
    EXPECT_FALSE(weapon.activeSelf());
    EXPECT_FALSE(indicator.activeSelf());
}

}  // namespace
}  // namespace htest
