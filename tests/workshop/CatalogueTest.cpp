/*
 * Plays through the workshop menu: unlocking, buying and choosing weapons, browsing them, and
 * handing the chosen ones to the level. Where a test needs a certain saved state, it sets GameData
 * in the callback of reopen; it then opens the workshop, brings up a weapon with show(class,
 * level) and taps. Results are read from the saved records, the count of file writes, the state
 * name, the texts on screen and the templates handed over. A weapon's id is 100 + 10 * class +
 * level, so 111 is class 1 at level 1.
 */
#include "WorkshopFixture.hpp"
#include "workshop/UnlockElement.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

TEST_F(WorkshopTest, AGameWithoutWeaponRecordsGainsFifteenFromTheCatalogueInOneWrite) {
    reopen([] { GameData::dictionaryWeapons = {}; });
    // All fifteen records go out in a single write, not one write each.
    EXPECT_EQ(writes["GameData.dat"], 1);
    ASSERT_EQ(GameData::dictionaryWeapons.count(), 15);
    GameData::dictionaryWeapons.forEach([](int id, const auto& r) {
        SCOPED_TRACE(id);
        const bool first = id % 10 == 0;  // level 0 of each class
        EXPECT_EQ(r->buy, first);
        EXPECT_EQ(r->selected, first);
        // The lock flag is separate from ownership: even the five weapons that start bought and
        // selected keep it set.
        EXPECT_TRUE(r->locked);
        EXPECT_FALSE(r->eliteStatus);
        EXPECT_EQ(*r->modules, std::vector<bool>(4, false));
    });
    // Each class hands over its level 0 weapon, so the ids run 100, 110, 120, 130, 140.
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(handed(slot).id, 100 + 10 * slot);
    h->loadSceneNow(vastyn::kMenuScene);
    EXPECT_EQ(writes["GameData.dat"], 1) << "the next opening finds every record";
}

TEST_F(WorkshopTest, BuyingWithTheCoinsExactlyChoosesTheWeaponAndHandsItOver) {
    reopen([] {
        GameData::levelVastyn = 2;
        GameData::countCoins = 350;
        // Unlocked beforehand, so the weapon shows as buyable at once instead of starting with the
        // padlock's animation.
        GameData::dictionaryWeapons.at(101)->locked = false;
    });
    openWorkshop();
    int bought = 0;
    manager().eventBuyWeapon.subscribe([&](int c) {
        // The event carries the class, here 0, not the weapon's id.
        EXPECT_EQ(c, 0);
        ++bought;
    });
    show(0, 1);
    EXPECT_EQ(state(), "buyable");
    // Cleared after the setup, so that only writes caused by the tap are counted.
    writes.clear();
    tap(availabilityPath("BuyButton"));
    EXPECT_EQ(GameData::countCoins, 0);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(state(), "selected");
    EXPECT_TRUE(record(101).buy);
    EXPECT_TRUE(record(101).selected);
    EXPECT_FALSE(record(100).selected) << "the class's former choice";
    EXPECT_FALSE(weapon(100).selectWeapon);
    EXPECT_EQ(manager().selectedWeapon(0), &weapon(101));
    EXPECT_EQ(handed(0).id, 101);
    EXPECT_EQ(writes["GameData.dat"], 2) << "the purchase, then the choice";
    // The select button stays in view for a weapon already chosen, but dimmed to half and dead to
    // taps.
    EXPECT_TRUE(shown(availabilityPath("SelectButton")));
    EXPECT_FALSE(interactable(availabilityPath("SelectButton")));
    EXPECT_FLOAT_EQ(alphaOf(availabilityPath("SelectButton")), 0.5f);

    // Bought once: the weapon is never paid for again, whatever calls the purchase.
    GameData::countCoins = 1000;
    writes.clear();
    // Called directly, past the button. The 1000 coins would cover the price of 350, so it is
    // ownership that stops the purchase and not a lack of money.
    manager().BuyWeapon();
    EXPECT_EQ(GameData::countCoins, 1000);
    EXPECT_EQ(writes["GameData.dat"], 0);
    EXPECT_EQ(bought, 1);
}

TEST_F(WorkshopTest, TooFewCoinsBuyNothingAndSayNothing) {
    reopen([] {
        GameData::levelVastyn = 2;
        // One coin short of weapon 101's price of 350.
        GameData::countCoins = 349;
        GameData::dictionaryWeapons.at(101)->locked = false;
    });
    openWorkshop();
    show(0, 1);
    writes.clear();
    h.frames(2);  // the arrow's click is heard
    const size_t before = sound().log().size();
    tap(availabilityPath("BuyButton"));
    // Each new log entry becomes a failure of its own that names the clip, so an unexpected sound
    // can be told from the output.
    for (size_t i = before; i < sound().log().size(); ++i) ADD_FAILURE() << sound().log()[i].clip;
    EXPECT_EQ(GameData::countCoins, 349);
    EXPECT_EQ(state(), "buyable");
    EXPECT_FALSE(record(101).buy);
    EXPECT_EQ(writes["GameData.dat"], 0);
}

TEST_F(WorkshopTest, AHeroLevelEqualToTheNeedUnlocksOnceForEachClassAndForGood) {
    // Hero level 3 reaches the Marshal (2) and the Hornet (3); the Wasp X needs 7.
    reopen([] { GameData::levelVastyn = 3; });
    openWorkshop();
    std::vector<int> unlocked;
    availability().eventUnlockWeapon.subscribe([&](int c) { unlocked.push_back(c); });
    for (auto [c, id] : {std::pair{0, 101}, std::pair{1, 111}}) {
        SCOPED_TRACE(id);
        show(c, 1);
        EXPECT_EQ(state(), "unlocking");
        EXPECT_FALSE(record(id).locked) << "cleared and saved as the padlock starts";
        // Two seconds outlast the whole unlock animation.
        h.seconds(2);
        EXPECT_EQ(state(), "buyable");
        EXPECT_TRUE(shown(availabilityPath("BuyButton")));
        EXPECT_TRUE(interactable(availabilityPath("BuyButton")));
        EXPECT_FALSE(shown(availabilityPath("LockArea")));
        // Shown again: no second unlock.
        tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Previous");
        // Previous and Next go down to level 0 and back to level 1, which shows the same weapon a
        // second time.
        tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Next");
        EXPECT_EQ(state(), "buyable");
    }
    // Both weapons were shown twice, yet each class appears once, in the order of unlocking.
    EXPECT_EQ(unlocked, (std::vector<int>{0, 1}));
    show(1, 2);
    EXPECT_EQ(state(), "needsLevel");
    EXPECT_FALSE(interactable(availabilityPath("BuyButton")));
    EXPECT_EQ(text(availabilityPath("LockArea/Text")), "Needs hero level 7");
    EXPECT_EQ(at(vastyn::workshop::kBigWeapon).getComponent<eng::Image>()->color().r, 0)
        << "the picture stays dark";

    // The next visit of the menu finds them open.
    reopen();
    openWorkshop();
    show(0, 1);
    // Buyable straight away, without passing through "unlocking", because the cleared lock was
    // kept in the record.
    EXPECT_EQ(state(), "buyable");
}

TEST_F(WorkshopTest, AClassSwitchMidUnlockStopsThePadlockAndItsFadeButNotTheFragments) {
    reopen([] { GameData::levelVastyn = 2; });
    openWorkshop();
    show(0, 1);
    ASSERT_EQ(state(), "unlocking");
    eng::GameObject& padlock = at(availabilityPath("LockArea/Padlock"));
    h.seconds(0.35);
    // Mid-swing: another class, and the padlock stays where it was.
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Tabs/Tab1");
    // Read after the tab was tapped; the same angles 1.5 s later show that the swing stopped where
    // it was.
    const eng::Vec3 swing = padlock.transform().localEulerAngles();
    h.seconds(1.5);
    EXPECT_EQ(padlock.transform().localEulerAngles(), swing);
    EXPECT_FALSE(availability().unlocking());
    // Cutting the animation short does not take the unlock back, since the lock is cleared when
    // the padlock starts.
    EXPECT_FALSE(record(101).locked);

    // Once more for a weapon that unlocks, left during the fade: the
    // fragments fly on to their ends.
    reopen([] { GameData::levelVastyn = 3; });
    openWorkshop();
    show(1, 1);
    ASSERT_EQ(state(), "unlocking");
    h.seconds(1.3);  // the ten swings are over; fragments out, field fading
    tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Tabs/Tab0");
    const float field = alphaOf(availabilityPath("LockArea"));
    // Strictly between the two ends, the field was caught in mid-fade. At 0 or 1 the later
    // comparison would hold even if the fade had never been stopped.
    EXPECT_GT(field, 0.0f);
    EXPECT_LT(field, 1.0f);
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(alphaOf(availabilityPath("LockArea")), field) << "the fade stopped";
    for (auto* f :
         at(availabilityPath("Fragments")).getComponentsInChildren<vastyn::UnlockElement>()) {
        SCOPED_TRACE(f->gameObject().name());
        EXPECT_FLOAT_EQ(f->image->color().a, 0.0f);
        // Each fragment ends fully transparent, at kDistance along its own direction.
        const eng::Vec3 end = f->direction * vastyn::UnlockElement::kDistance;
        EXPECT_NEAR(f->transform().localPosition().x, end.x, 1e-3f);
        EXPECT_NEAR(f->transform().localPosition().y, end.y, 1e-3f);
    }
}

TEST_F(WorkshopTest, TheArrowsWrapAroundTheWeaponLevels) {
    openWorkshop();
    const std::string m = vastyn::workshop::kWeaponsMenu;
    tap(m + "/Previous");
    // Three levels, 0 to 2: one step back from 0 wraps to 2, and one step forward from there
    // returns to 0.
    EXPECT_EQ(manager().selectLevel(), 2);
    tap(m + "/Next");
    EXPECT_EQ(manager().selectLevel(), 0);
    tap(m + "/Next");
    tap(m + "/Next");
    tap(m + "/Next");
    // Three steps forward, through 1 and 2, make a full lap.
    EXPECT_EQ(manager().selectLevel(), 0);
    // A tab shows its class at the level of its chosen weapon, and stands out.
    tap(m + "/Tabs/Tab3");
    EXPECT_EQ(manager().selectClass(), 3);
    EXPECT_EQ(text(std::string(vastyn::workshop::kShowcase) + "/ClassName"), "Rifles");
    EXPECT_FALSE(interactable(m + "/Tabs/Tab3"));
    EXPECT_TRUE(interactable(m + "/Tabs/Tab0"));
    EXPECT_EQ(at(m + "/Tabs/Tab3").transform().localPosition().y, 14.0f);
}

TEST_F(WorkshopTest, AModulesValueShowsWithItsSignWhenItsStatIsHighlighted) {
    openWorkshop();
    struct Case {
        int value;
        const char* shown;
    };
    for (Case c : {Case{5, "+5"}, Case{-5, "-5"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.value);
        // Set on the weapon before its marker is tapped, because the tap is what brings the value
        // up. Zero is shown without a sign.
        weapon(100).modulsUpgradeValue[1] = c.value;
        tapMarker(1);
        EXPECT_EQ(stats().highlighted(), 1);
        EXPECT_EQ(text(statPath(1, "UpgradeValue")), c.shown);
        // Ends the highlight so that the next case starts clean; -1 stands for no stat
        // highlighted.
        upgrade().UnSelectUpgradeElement();
        EXPECT_EQ(text(statPath(1, "UpgradeValue")), "");
        EXPECT_EQ(stats().highlighted(), -1);
    }
}

TEST_F(WorkshopTest, SelectingAWeaponWithModulesHandsItsTemplateThePanelsValues) {
    reopen([] {
        // Bought but not selected, which is the state called "owned". The flags follow the order
        // damage, fire rate, spread, magazine, so every module but the one for fire rate is
        // fitted.
        GameData::dictionaryWeapons.at(101)->buy = true;
        *GameData::dictionaryWeapons.at(101)->modules = {true, false, true, true};
    });
    openWorkshop();
    show(0, 1);
    EXPECT_EQ(state(), "owned");
    tap(availabilityPath("SelectButton"));
    EXPECT_EQ(state(), "selected");
    const Handed t = handed(0);
    EXPECT_EQ(t.id, 101);
    // The template is first compared with the panel's texts, then with fixed numbers: the first
    // finds the two drifting apart, the second finds both wrong in the same way.
    EXPECT_EQ(std::to_string(t.damage), text(statPath(0, "Value")));
    EXPECT_EQ(std::to_string(t.fireRate), text(statPath(1, "Value")));
    EXPECT_EQ(std::to_string(t.spread), text(statPath(2, "Value")));
    EXPECT_EQ(std::to_string(t.magazine), text(statPath(3, "Value")));
    EXPECT_EQ(t.damage, 62);
    EXPECT_EQ(t.fireRate, 170);
    EXPECT_EQ(t.spread, 10);
    EXPECT_EQ(t.magazine, 18);
}

}  // namespace
}  // namespace vtest
