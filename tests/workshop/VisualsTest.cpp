/*
 * Checks what moves on the workshop page: the shots the big weapon fires after a purchase, with
 * their sounds, and the pictures that come and go in the background. The tests let time pass, then
 * count shots, sounds and visible pictures, or check that positions and angles are back at zero.
 * One uses a view too narrow for pictures, and the last leaves the page while things are still
 * moving.
 */
#include <set>

#include "WorkshopFixture.hpp"
#include "platform/render/Camera.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

const std::string kUpgradeButton = std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade";

TEST_F(WorkshopTest, APurchaseFiresOnceAndTheLastModuleOnceThenThreeTimes) {
    reopen([] {
        GameData::levelVastyn = 2;
        GameData::countCoins = 350;
        GameData::countDetails = 8;
        // Unlocked in the save, so the buy button can be tapped without waiting for the padlock.
        GameData::dictionaryWeapons.at(101)->locked = false;
        *GameData::dictionaryWeapons.at(101)->modules = {true, true, true, false};
    });
    openWorkshop();
    show(0, 1);
    tap(availabilityPath("BuyButton"));
    EXPECT_EQ(picture().shotsStarted(), 1);
    EXPECT_EQ(plays("shot_marshal"), 1);
    // Lets the shot for the weapon's purchase end, so that the single cut counted below is the
    // module's.
    h.seconds(0.5);
    tapMarker(3);
    tap(kUpgradeButton);
    h.frames(2);
    EXPECT_EQ(picture().shotsCut(), 1) << "the triple cuts the module's single shot";
    h.seconds(1.5);
    // One shot for the weapon, one for the module, which is cut, and three for the elite status
    // make 5.
    EXPECT_EQ(picture().shotsStarted(), 1 + 1 + 3);
    EXPECT_EQ(plays("shot_marshal"), 1 + 1 + 3) << "each shot's flash plays, the cut one's too";
    const eng::Transform& t = at(vastyn::workshop::kBigWeapon).transform();
    EXPECT_EQ(t.localPosition(), eng::Vec3(0, 0, 0)) << "back at rest";
    EXPECT_EQ(t.localEulerAngles(), eng::Vec3(0, 0, 0));
}

TEST_F(WorkshopTest, TheBackgroundNeverReusesATakenCellNorShowsMoreThanItsPool) {
    openWorkshop();
    auto& background = *at(std::string(vastyn::workshop::kPage) + "/Background")
                            .getComponent<vastyn::GenerationBackgoundImage>();
    ASSERT_GT(background.columns(), 0);
    ASSERT_GT(background.lines(), 0);
    eng::GameObject& images = at(std::string(vastyn::workshop::kPage) + "/Background/Images");
    EXPECT_EQ(images.childCount(), 8u);
    int most = 0;
    for (int f = 0; f < 600; ++f) {
        h.frame();
        std::set<std::pair<long, long>> cells;
        int visible = 0;
        for (size_t i = 0; i < images.childCount(); ++i) {
            const eng::GameObject& p = *images.child(i);
            if (!p.activeSelf()) continue;
            ++visible;
            const eng::Vec3 at = p.transform().localPosition();
            // The half extents move the origin to the corner, and rounding to hundredths gives
            // whole numbers, so tiny float differences do not matter. insert() reports false in
            // .second when the cell is already in the set.
            EXPECT_TRUE(cells
                            .insert({std::lround((at.x + background.widht()) * 100),
                                     std::lround((at.y + background.height()) * 100)})
                            .second)
                << "two pictures in one cell at frame " << f;
        }
        EXPECT_EQ(visible, background.showing());
        most = std::max(most, visible);
    }
    EXPECT_LE(most, 8);
    // Even at the slowest pace 2 / 0.2 = 10 pictures would overlap, more than the pool's 8. The
    // bound of 6 leaves some slack and shows that the cell check above had pictures to compare.
    EXPECT_GE(most, 6) << "a picture every 0.08 to 0.2 s, each two seconds long, fills the pool";
}

TEST_F(WorkshopTest, AScreenNarrowerThanACellGetsNoBackgroundPictures) {
    // Before the page's first frame: a camera this close leaves half a width of 0.89 units.
    eng::Camera::main(e())->setOrthographicSize(0.5f);
    openWorkshop();
    auto& background = *at(std::string(vastyn::workshop::kPage) + "/Background")
                            .getComponent<vastyn::GenerationBackgoundImage>();
    EXPECT_LT(background.widht(), 1.19f);
    EXPECT_EQ(background.columns(), 0);
    h.seconds(2);
    EXPECT_EQ(background.showing(), 0);
}

}  // namespace
}  // namespace vtest

namespace vtest {
namespace {

TEST_F(WorkshopTest, LeavingThePageMidwayLeavesNothingHalfDoneForTheReturn) {
    openWorkshop();
    auto& background = *at(std::string(vastyn::workshop::kPage) + "/Background")
                            .getComponent<vastyn::GenerationBackgoundImage>();
    h.seconds(1);
    ASSERT_GT(background.showing(), 0);
    // A shot, the shake from the next tap and the background pictures are all started before the
    // page is left.
    picture().OneShot(0);
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Next");  // the shake
    tap("Main_Canvas/Navigation/Main");
    tap("Main_Canvas/Navigation/Workshop");
    EXPECT_EQ(at(vastyn::workshop::kBigWeapon).transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(at(vastyn::workshop::kBigWeapon).transform().localEulerAngles(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(at(vastyn::workshop::kShowcase).transform().localPosition(), eng::Vec3(0, 0, 0));
    // One picture is allowed, since a new one may start in the frames the tap takes.
    EXPECT_LE(background.showing(), 1) << "the pictures went back with the page";
    h.seconds(1);
    // At the slowest, one picture every 0.2 s gives about five in a second, so three is a loose
    // bound.
    EXPECT_GE(background.showing(), 3) << "and come again";
}

}  // namespace
}  // namespace vtest
