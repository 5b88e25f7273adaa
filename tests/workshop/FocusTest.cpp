/*
 * Checks that the workshop page can be worked without a pointer. The fixture follows the arrow
 * keys from the focused control and collects every path it meets; a test compares that set with
 * the controls that accept the focus, then presses some with Return. The last test goes back one
 * layer at a time, from a chosen marker to the open panel to the page itself.
 */
#include <set>

#include "WorkshopFixture.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

class WorkshopFocusTest : public WorkshopTest {
protected:
    // Gives "-" when nothing has the focus, so that paths can be compared without a null check.
    std::string focus() {
        eng::GameObject* f = stack.focus->focused();
        return f ? f->path() : "-";
    }
    // Every control the arrows reach from where the focus is, pressing nothing.
    std::set<std::string> reachable() {
        // A flood fill: a path is queued only when first met, so the search ends. The focus is put
        // back on the explored control before each arrow, since the arrow before may have moved
        // it. It stays where the last arrow led, so callers set it again before pressing.
        std::set<std::string> seen{focus()};
        std::vector<std::string> todo{focus()};
        while (!todo.empty()) {
            const std::string from = todo.back();
            todo.pop_back();
            for (eng::Key k : {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right}) {
                stack.focus->setFocus(e().find(from));
                pressKey(k);
                if (seen.insert(focus()).second) todo.push_back(focus());
            }
        }
        return seen;
    }
    // Asks the focus itself which controls it accepts, without using arrows. Comparing this with
    // reachable() exposes both a control the arrows miss and one they should not land on.
    std::set<std::string> pressable() {
        std::set<std::string> out;
        for (eng::Selectable* s : e().findComponents<eng::Selectable>())
            if (stack.focus->canFocus(s->gameObject())) out.insert(s->gameObject().path());
        return out;
    }
    void openByKeys() {
        openMenu();
        // Return opens the page only when its navigation button has the focus; the extra frame
        // lets the page settle before the focus is read.
        stack.focus->setFocus(e().find("Main_Canvas/Navigation/Workshop"));
        pressKey(eng::Key::Return);
        h.frame();
    }
};

TEST_F(WorkshopFocusTest, KeysReachEveryControlOfThePageAndPressThem) {
    reopen([] {
        GameData::countDetails = 10;
        GameData::dictionaryWeapons.at(101)->buy = true;
    });
    openByKeys();
    const std::string m = vastyn::workshop::kWeaponsMenu;
    EXPECT_EQ(focus(), m + "/Next");
    const std::set<std::string> page = reachable();
    EXPECT_EQ(page, pressable());
    for (const std::string& c :
         {m + "/Tabs/Tab1", m + "/Tabs/Tab4", m + "/Previous", m + "/Next",
          std::string(vastyn::workshop::kEliteStatus) + "/QuestionMark", marker(0).path(),
          marker(3).path(), std::string("Main_Canvas/Navigation/Main")})
        EXPECT_TRUE(page.count(c)) << c;
    EXPECT_FALSE(page.count(m + "/Tabs/Tab0")) << "the shown class's tab takes no presses";
    EXPECT_FALSE(page.count(m + "/Backdrop"));
    EXPECT_FALSE(page.count(availabilityPath("SelectButton"))) << "the chosen weapon's";

    // Enter on the right arrow, then on the select button of the owned Marshal.
    stack.focus->setFocus(e().find(m + "/Next"));
    pressKey(eng::Key::Return);
    EXPECT_EQ(manager().selectLevel(), 1);
    // If the focus were refused, Return would press whatever held it before, so the test stops
    // here.
    ASSERT_TRUE(stack.focus->setFocus(e().find(availabilityPath("SelectButton"))));
    pressKey(eng::Key::Return);
    EXPECT_TRUE(record(101).selected);

    // A marker and the upgrade button, by keys alone.
    ASSERT_TRUE(stack.focus->setFocus(&marker(1)));
    pressKey(eng::Key::Return);
    EXPECT_EQ(vastyn::workshopReport(e())["marker"], 1);
    const std::string upgradeButton = std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade";
    EXPECT_TRUE(reachable().count(upgradeButton));
    ASSERT_TRUE(stack.focus->setFocus(e().find(upgradeButton)));
    pressKey(eng::Key::Return);
    EXPECT_TRUE(record(101).modules->at(1));
    // Module 1 of weapon 101 costs 8: the 10 details from the save become 2.
    EXPECT_EQ(GameData::countDetails, 2);
}

TEST_F(WorkshopFocusTest, EscapeLetsGoOfAMarkerClosesThePanelThenLeavesThePage) {
    openByKeys();
    ASSERT_TRUE(stack.focus->setFocus(&marker(2)));
    pressKey(eng::Key::Return);
    ASSERT_EQ(vastyn::workshopReport(e())["marker"], 2);
    // The first Escape only lets go of the marker; the page stays open.
    pressKey(eng::Key::Escape);
    EXPECT_EQ(vastyn::workshopReport(e())["marker"], nullptr);
    EXPECT_EQ(navigation().gameObject().activeInHierarchy(), true) << "still on the page";

    const std::string question = std::string(vastyn::workshop::kEliteStatus) + "/QuestionMark";
    ASSERT_TRUE(stack.focus->setFocus(e().find(question)));
    pressKey(eng::Key::Return);
    h.seconds(0.3);
    EXPECT_TRUE(elite().panelShown());
    EXPECT_EQ(focus(),
              std::string(vastyn::workshop::kEliteStatus) + "/BlackBackground/TextField/ButtonExit")
        << "the panel keeps the focus";
    // Arrows lead nowhere from the exit button while the panel is open.
    EXPECT_EQ(reachable().size(), 1u);
    // The controller's B does what Escape does.
    stack.input->injectGamepadButton(eng::GamepadButton::B, true);
    // The button is held for one frame so that the press is seen before the release.
    h.frame();
    stack.input->injectGamepadButton(eng::GamepadButton::B, false);
    h.seconds(0.3);
    EXPECT_FALSE(elite().panelShown());
    EXPECT_TRUE(shown(vastyn::workshop::kPage));

    pressKey(eng::Key::Escape);
    EXPECT_FALSE(shown(vastyn::workshop::kPage));
    EXPECT_TRUE(shown("Main_Canvas/MainMenu"));
}

}  // namespace
}  // namespace vtest
