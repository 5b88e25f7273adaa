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

}  // namespace
}  // namespace vtest
