/*
 * Buys modules on the workshop page and checks the places where the result shows: the saved
 * record, the number of writes, the stats panel, the template and the elite status. Purchases go
 * by a tap on a marker and then on the upgrade button, and `writes` is cleared just before so that
 * the count belongs to that purchase. The remaining tests cover what is hidden for a weapon not
 * owned, and how markers and the elite panel change size and return to rest.
 */
#include "WorkshopFixture.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

const std::string kUpgradeButton = std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade";
const std::string kCrystal = std::string(vastyn::workshop::kEliteStatus) + "/Crystal";
const std::string kStar = std::string(vastyn::workshop::kEliteStatus) + "/Star";
const std::string kQuestion = std::string(vastyn::workshop::kEliteStatus) + "/QuestionMark";

TEST_F(WorkshopTest, DetailsExactlyThePriceBuyTheModuleOnceAndItsStatEverywhere) {
    reopen([] { GameData::countDetails = 4; });
    openWorkshop();
    tapMarker(0);
    EXPECT_EQ(vastyn::workshopReport(e())["marker"], 0);
    EXPECT_TRUE(shown(kUpgradeButton));
    EXPECT_EQ(text(kUpgradeButton + "/Price"), "4");
    EXPECT_EQ(text(std::string(vastyn::workshop::kUpgrade) + "/Info/Text"),
              "Hollow-point rounds — Damage");
    writes.clear();
    tap(kUpgradeButton);
    // The price is 4, so exactly enough leaves 0; a check that demanded more than the price would
    // refuse here.
    EXPECT_EQ(GameData::countDetails, 0);
    EXPECT_EQ(writes["GameData.dat"], 1);
    EXPECT_EQ(*record(100).modules, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(weapon(100).baseStats[0], 42);
    EXPECT_EQ(text(statPath(0, "Value")), "42");
    EXPECT_EQ(handed(0).damage, 42) << "the template is upgraded at once";
    EXPECT_FALSE(interactable(marker(0).path())) << "an owned module's marker";
    EXPECT_EQ(vastyn::workshopReport(e())["marker"], nullptr) << "let go after the purchase";
    EXPECT_FALSE(shown(kUpgradeButton));
    EXPECT_FALSE(elite().panelShown());

    // An owned module bought again costs nothing and changes nothing.
    GameData::countDetails = 100;
    // The marker of an owned module takes no taps, so the controller is called directly to bring
    // UpgradeStat() to a module already bought.
    upgrade().SelectUpgradeElement(0);
    writes.clear();
    upgrade().UpgradeStat();
    EXPECT_EQ(GameData::countDetails, 100);
    EXPECT_EQ(writes["GameData.dat"], 0);
    EXPECT_EQ(weapon(100).baseStats[0], 42);

    // Too few details: nothing, and the marker stays chosen.
    GameData::countDetails = 3;
    // Module 0 was chosen directly above and is let go before marker 1 is tapped.
    upgrade().UnSelectUpgradeElement();
    tapMarker(1);
    tap(kUpgradeButton);
    EXPECT_EQ(GameData::countDetails, 3);
    EXPECT_FALSE(record(100).modules->at(1));
    // Unlike a purchase, a refusal keeps the choice, so the player can see what was too dear.
    EXPECT_EQ(vastyn::workshopReport(e())["marker"], 1);
}

TEST_F(WorkshopTest, TheLastModuleMakesTheWeaponEliteInTheSameStep) {
    reopen([] {
        GameData::countDetails = 4;
        *GameData::dictionaryWeapons.at(100)->modules = {true, true, true, false};
    });
    openWorkshop();
    EXPECT_FALSE(shown(kStar));
    EXPECT_FLOAT_EQ(alphaOf(kCrystal), 0.5f);
    int earned = 0;
    // Subscribed before the purchase, because the event fires within the same tap; a second firing
    // would show as 2.
    elite().eventGettingEliteStatus.subscribe([&] { ++earned; });
    tapMarker(3);
    writes.clear();
    tap(kUpgradeButton);
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(shown(kStar));
    EXPECT_FLOAT_EQ(alphaOf(kCrystal), 1.0f);
    EXPECT_TRUE(record(100).eliteStatus);
    EXPECT_TRUE(weapon(100).eliteStatus);
    EXPECT_EQ(writes["GameData.dat"], 2) << "the module, then the elite status";
    const Handed t = handed(0);
    EXPECT_TRUE(t.elite) << "the next level has the elite shot";
    EXPECT_EQ(t.magazine, 16);

    // Elite is never lost: the next visit shows it, and hands it over.
    reopen();
    // The status is read back from the save, so the template has it before the workshop page is
    // opened.
    EXPECT_TRUE(handed(0).elite);
    openWorkshop();
    EXPECT_TRUE(shown(kStar));
    EXPECT_FLOAT_EQ(alphaOf(kCrystal), 1.0f);
}

TEST_F(WorkshopTest, AWeaponNotOwnedShowsNoMarkersQuestionMarkOrCrystal) {
    openWorkshop();
    EXPECT_TRUE(shown(kCrystal));
    EXPECT_TRUE(shown(kQuestion));
    // This weapon has four modules and so four markers, 0 to 3.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(marker(k).activeInHierarchy()) << k;
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Next");
    EXPECT_EQ(state(), "needsLevel");
    EXPECT_FALSE(shown(kCrystal));
    EXPECT_FALSE(shown(kQuestion));
    // Marker 4 is checked too, since the page holds one more than the four modules need.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(marker(k).activeInHierarchy()) << k;
}

TEST_F(WorkshopTest, ChoosingMarkerTwoFirstShrinksMarkerZero) {
    openWorkshop();
    tapMarker(2);
    // Gives the size change time to finish: the chosen marker ends at 1.5 and the others shrink to
    // 0.75.
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(marker(0).transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(marker(2).transform().localScale().x, 1.5f);
    EXPECT_EQ(stats().highlighted(), 2);
    // A module may lower its stat, so the change is shown with its sign.
    EXPECT_EQ(text(statPath(2, "UpgradeValue")), "-6");
    // The backdrop lets go: every marker back to its size.
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Backdrop");
    h.seconds(0.3);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(marker(k).transform().localScale().x, 1.0f) << k;
    EXPECT_EQ(stats().highlighted(), -1);
    // The backdrop takes taps only while there is a marker to let go of.
    EXPECT_FALSE(interactable(std::string(vastyn::workshop::kWeaponsMenu) + "/Backdrop"));
}

TEST_F(WorkshopTest, TheElitePanelOpensAndClosesAndLeavesNothingBehind) {
    openWorkshop();
    tap(kQuestion);
    h.seconds(0.3);
    EXPECT_TRUE(elite().panelShown());
    // The weapon is not elite here: star, full crystal and larger size belong to the open panel
    // and must go when it closes.
    EXPECT_TRUE(shown(kStar)) << "shown while the panel tells of it";
    EXPECT_FLOAT_EQ(alphaOf(kCrystal), 1.0f);
    EXPECT_FLOAT_EQ(at(kCrystal).transform().localScale().x, 1.5f);
    EXPECT_EQ(text(std::string(vastyn::workshop::kEliteStatus) +
                   "/BlackBackground/TextField/Description"),
              "Elite shot: one shot in five (20 %) pierces up to eight zombies.");
    tap(std::string(vastyn::workshop::kEliteStatus) + "/BlackBackground/TextField/ButtonExit");
    h.seconds(0.3);
    EXPECT_FALSE(elite().panelShown());
    EXPECT_FALSE(shown(kStar));
    EXPECT_FLOAT_EQ(alphaOf(kCrystal), 0.5f);
    EXPECT_FLOAT_EQ(at(kCrystal).transform().localScale().x, 1.0f);
    EXPECT_TRUE(interactable(kQuestion));

    // Left with the page, it is closed when the page comes back.
    tap(kQuestion);
    // Only three frames pass instead of the 0.3 s given above, so the page is left soon after the
    // panel starts to open.
    h.frames(3);
    tap("Main_Canvas/Navigation/Main");
    tap("Main_Canvas/Navigation/Workshop");
    EXPECT_FALSE(elite().panelShown());
    EXPECT_TRUE(interactable(kQuestion));
}

}  // namespace
}  // namespace vtest
