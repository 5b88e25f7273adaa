#include "GameFixture.hpp"
#include "weapons/WeaponsReport.hpp"

namespace vtest {
namespace {

// The level as a desktop player meets it: Tab through the five weapons 3 s
// apart, each limited one loading as it comes up, back to the pistol, then
// the mouse held down to fire it.
TEST_F(GameTest, TabThroughTheWeaponsLoadsEachOnSelectionThenThePistolFiresAtItsRate) {
    enterLevel();
    withoutZombies();
    startRun();
    nlohmann::json report = vastyn::weaponsReport(e());
    ASSERT_TRUE(report.is_object());
    ASSERT_EQ(report["list"].size(), 5u);
    EXPECT_EQ(report["current"], 0);
    for (int i = 0; i < 5; ++i) {
        pressKey(eng::Key::Tab);
        h.seconds(3);
    }
    report = vastyn::weaponsReport(e());
    EXPECT_EQ(report["current"], 0);
    const nlohmann::json& list = report["list"];
    EXPECT_EQ(list[1]["magazine"], 30);
    EXPECT_EQ(list[1]["reserve"], 60);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(list[i]["magazine"], list[i]["capacity"]) << "weapon " << list[i]["id"];

    stack.input->injectPointer(eng::kMousePointerId, eng::PointerEvent::Phase::Down, {1500, 700});
    h.frame();
    h.seconds(3.9);
    report = vastyn::weaponsReport(e());
    EXPECT_TRUE(report["list"][0]["firing"].get<bool>());
    EXPECT_EQ(report["list"][0]["shots"], 10) << "150 a minute: at 0, 0.4, ... 3.6 s";
}

// The SMG fired in bursts at the house until it is dry: every round of its
// magazine and reserve is one shot and one bullet, each ending on what the ray
// meets, and the hero switches on to the shotgun. The tracers all go back to
// their pool.
TEST_F(GameTest, TheSmgFiredInBurstsUntilDryShootsItsNinetyRoundsAndSwitchesOn) {
    enterLevel();
    withoutZombies();
    startRun();
    pressKey(eng::Key::Tab);
    h.seconds(2);
    nlohmann::json report = vastyn::weaponsReport(e());
    ASSERT_EQ(report["current"], 1);
    ASSERT_EQ(report["list"][1]["magazine"], 30);
    for (int burst = 0; burst < 40 && vastyn::weaponsReport(e())["current"] == 1; ++burst) {
        stack.input->injectPointer(eng::kMousePointerId, eng::PointerEvent::Phase::Down,
                                   {1700, 560});
        h.seconds(0.7);
        stack.input->injectPointer(eng::kMousePointerId, eng::PointerEvent::Phase::Up, {1700, 560});
        h.seconds(0.3);
        // A dry magazine reloads by itself and ends the aim; the next burst waits for it.
        if (vastyn::weaponsReport(e())["reloading"].get<bool>()) h.seconds(2);
    }
    h.seconds(1);
    report = vastyn::weaponsReport(e());
    EXPECT_EQ(report["current"], 2);
    const nlohmann::json& smg = report["list"][1];
    EXPECT_EQ(smg["shots"], 90);
    EXPECT_EQ(smg["magazine"], 0);
    EXPECT_EQ(smg["reserve"], 0);
    const nlohmann::json shooting = vastyn::shootingReport(e());
    EXPECT_EQ(shooting["bullets"], 90);
    EXPECT_EQ(shooting["bulletsInFlight"], 0);
    EXPECT_EQ(shooting["raysCast"], 90) << "each stopped by the first thing it met";
    EXPECT_EQ(shooting["tracers"]["showing"], 0);
    EXPECT_GE(shooting["tracers"]["pooled"], 24);
}

}  // namespace
}  // namespace vtest
