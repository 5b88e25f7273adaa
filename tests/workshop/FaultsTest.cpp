/*
 * Opens the workshop on unusual data: a class with no chosen weapon or with two, a modules array
 * that is too short, a module without a stat. The tests change the saved records, reopen the menu
 * so that it loads and mends them, and compare the records, the hand-over and the page. Others go
 * back and forth between scenes to show that templates survive and that a module's raise is not
 * added again.
 */
#include "WorkshopFixture.hpp"
#include "weapons/ManagerWeapons.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

TEST_F(WorkshopTest, EveryClassIsLeftWithOneChosenWeaponAfterReconciling) {
    reopen([] {
        // Class 2 with none (an old or damaged save), class 1 with two.
        GameData::dictionaryWeapons.at(120)->selected = false;
        for (int id : {111, 112}) {
            GameData::dictionaryWeapons.at(id)->buy = true;
            GameData::dictionaryWeapons.at(id)->selected = true;
        }
        GameData::dictionaryWeapons.at(110)->selected = false;
    });
    // reopen() clears the counters after its own save and before it loads the menu, so this one
    // write is the menu's own. Two classes were mended, yet they share it.
    EXPECT_EQ(writes["GameData.dat"], 1) << "saved once";
    EXPECT_TRUE(record(120).selected) << "the authored choice";
    EXPECT_TRUE(record(111).selected) << "the lowest level's";
    EXPECT_FALSE(record(112).selected);
    EXPECT_FALSE(record(110).selected);
    EXPECT_EQ(handed(2).id, 120);
    EXPECT_EQ(handed(1).id, 111);
    openWorkshop();
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Tabs/Tab2");
    EXPECT_EQ(manager().selectLevel(), 0);
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Tabs/Tab1");
    EXPECT_EQ(manager().selectLevel(), 1);
    // One step on from 111 is 112, owned but not chosen, so the select button is offered. Choosing
    // it must take the choice away from 111.
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Next");
    tap(availabilityPath("SelectButton"));
    EXPECT_TRUE(record(112).selected);
    EXPECT_FALSE(record(111).selected);
}

TEST_F(WorkshopTest, AShortModulesArrayIsPaddedAndAModulePastTheStatsRaisesNone) {
    reopen([] {
        GameData::countDetails = 100;
        *GameData::dictionaryWeapons.at(100)->modules = {true, false};
    });
    // The two saved entries keep their values and two false ones are added, so module 0 still
    // raises the damage to 42.
    EXPECT_EQ(record(100).modules->size(), 4u);
    EXPECT_EQ(handed(0).damage, 42);
    openWorkshop();
    EXPECT_FALSE(interactable(marker(0).path()));
    EXPECT_TRUE(interactable(marker(3).path()));
    tapMarker(3);
    tap(std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade");
    reopen();
    EXPECT_EQ(*record(100).modules, (std::vector<bool>{true, false, false, true}))
        << "the write stored the array whole";

    // A fifth module has no stat: bought, it raises nothing and highlights nothing.
    openWorkshop();
    // One entry goes into each parallel array, so index 4 is valid in all of them. The weapon is
    // then shown again, because the page had already been filled from the shorter arrays.
    vastyn::WeaponInfo& w = weapon(100);
    w.modulsUpgradeValue.push_back(99);
    w.priceModuls.push_back(1);
    w.infoModuls.push_back("A fifth");
    w.posModuls.push_back({0, 0});
    manager().SetWeaponInfoOnTheScreen(0, 0);
    const auto before = w.baseStats;
    tapMarker(4);
    EXPECT_EQ(stats().highlighted(), -1);
    const int details = GameData::countDetails;
    tap(std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade");
    // The price of 1 is paid and the module becomes owned, although no stat moves.
    EXPECT_EQ(GameData::countDetails, details - 1);
    EXPECT_TRUE(w.modulOwned(4));
    EXPECT_EQ(w.baseStats, before);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(text(statPath(k, "Value")), std::to_string(before[k]));
}

TEST_F(WorkshopTest, LevelsCopyLivingTemplatesHoweverOftenTheMenuOpens) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        enterLevel();
        auto* weapons = e().componentAt<vastyn::ManagerWeapons>("STATIC/Player/Weapon");
        ASSERT_NE(weapons, nullptr);
        h.frames(2);
        EXPECT_EQ(weapons->weaponCount(), 5);
        // The level is loaded by now, so a template that lived in the menu scene would be gone.
        // The second run shows that loading the menu again does no harm either.
        for (const auto& t : data().prefabsWeapons)
            EXPECT_TRUE(t) << "a template, never a scene's object";
        h->loadSceneNow(vastyn::kMenuScene);
    }
}

TEST_F(WorkshopTest, AnOwnedModuleCountsOnceOnEveryVisit) {
    reopen([] { *GameData::dictionaryWeapons.at(100)->modules = {true, false, false, false}; });
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        // If the raise were added to a stat that already holds it, the value would grow with each
        // visit; it has to stay at 42.
        EXPECT_EQ(handed(0).damage, 42);
        openWorkshop();
        EXPECT_EQ(weapon(100).baseStats[0], 42);
        EXPECT_EQ(text(statPath(0, "Value")), "42") << "upgraded from the first sight";
        tap(availabilityPath("SelectButton"));  // chosen already: nothing changes
        EXPECT_EQ(handed(0).damage, 42);
        EXPECT_TRUE(record(100).selected);
        h->loadSceneNow(vastyn::kMenuScene);
    }
}

TEST_F(WorkshopTest, TheStatsPanelFirstShowsTheChosenWeaponUpgraded) {
    reopen([] {
        for (int id : {101}) {
            GameData::dictionaryWeapons.at(id)->buy = true;
            GameData::dictionaryWeapons.at(id)->selected = true;
            *GameData::dictionaryWeapons.at(id)->modules = {true, false, false, false};
        }
        GameData::dictionaryWeapons.at(100)->selected = false;
    });
    openWorkshop();
    // The page opens on the chosen weapon, not on the first of its class, and its stats already
    // include the owned module.
    EXPECT_EQ(manager().GetWeaponInfoOnTheScreen(), &weapon(101));
    EXPECT_EQ(text(std::string(vastyn::workshop::kStats) + "/Title"), "Marshal");
    EXPECT_EQ(text(statPath(0, "Value")), "62");
}

}  // namespace
}  // namespace vtest
