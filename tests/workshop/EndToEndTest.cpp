/*
 * Follows a weapon into a running level and compares the stats handed over in the menu with those
 * on the weapon the player carries there. One test buys the weapon and its module by taps and
 * leaves through the main menu; the other starts from a save with four modules owned. Both run two
 * more frames in the level before they look at the carried weapon.
 */
#include "WorkshopFixture.hpp"
#include "weapons/ManagerWeapons.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

const std::string kUpgradeButton = std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade";

// Throws when the level has no weapons component, so the test ends with a message. Slots are
// numbered as in handed().
vastyn::BaseWeapon& carried(eng::Engine& e, int slot) {
    auto* weapons = e.componentAt<vastyn::ManagerWeapons>("STATIC/Player/Weapon");
    if (!weapons) throw std::runtime_error("no weapons in the level");
    return *dynamic_cast<vastyn::BaseWeapon*>(weapons->GetNumberWeapon(slot));
}

TEST_F(WorkshopTest, TheMarshalBoughtWithItsDamageModuleGoesIntoTheNextLevel) {
    reopen([] {
        GameData::levelVastyn = 2;
        GameData::countCoins = 350;
        GameData::countDetails = 8;
        GameData::nextLevel = 1;
        GameData::levelsInfo[1]->isFirstGame = false;
    });
    openWorkshop();
    show(0, 1);
    h.seconds(2);  // the padlock opens
    tap(availabilityPath("BuyButton"));
    tapMarker(0);
    tap(kUpgradeButton);
    EXPECT_EQ(handed(0).id, 101);
    EXPECT_EQ(handed(0).damage, 62);
    tap("Main_Canvas/Navigation/Main");
    ASSERT_EQ(selection().selectLevel(), 1);
    tap("Main_Canvas/MainMenu/PlayLevel");
    ASSERT_TRUE(h.runUntil([&] { return scene() == vastyn::kLevelScene; }, 200));
    h.frames(2);
    EXPECT_EQ(handed(0).damage, 62) << "the hand-over outlives the menu";
    const vastyn::BaseWeapon& w = carried(e(), 0);
    EXPECT_EQ(w.intIdentifier, 101);
    EXPECT_EQ(w.damage, 62);
}

TEST_F(WorkshopTest, APocketNineWithEveryModuleShootsAsItsStatsSay) {
    reopen([] { *GameData::dictionaryWeapons.at(100)->modules = {true, true, true, true}; });
    const Handed t = handed(0);
    EXPECT_EQ(t.damage, 42);
    EXPECT_EQ(t.fireRate, 180);
    EXPECT_EQ(t.spread, 14);
    EXPECT_EQ(t.magazine, 16);
    enterLevel();
    h.frames(2);
    const vastyn::BaseWeapon& w = carried(e(), 0);
    // The hand-over's 180 shots a minute become 60 / 180 = 1/3 s between shots, and its spread of
    // 14 becomes 0.14.
    EXPECT_FLOAT_EQ(w.durationAttack, 1.0f / 3.0f) << "a shot every third of a second";
    EXPECT_FLOAT_EQ(w.dispersion, 0.14f);
    EXPECT_EQ(w.magazin()->maxCountBullets, 16);
    EXPECT_EQ(w.damage, 42);
}

}  // namespace
}  // namespace vtest
