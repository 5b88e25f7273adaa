/*
 * Checks that the menu can be worked by keyboard or controller alone. A search with the arrow keys
 * collects the controls that can be reached, and the tests compare it with the controls the focus
 * system accepts on the page shown. This is repeated on the main page, the workshop, the shop and
 * the settings panel, with Return used to move between them. The second test plays through level
 * changes and a start, and compares the menu report with the screen on the way.
 */
#include <set>

#include "MenuFixture.hpp"
#include "menu/MenuReport.hpp"
#include "platform/ui/Button.hpp"

namespace vtest {
namespace {

class MenuFocusTest : public MenuTest {
protected:
    // Gives the path of the focused object, or "-" when nothing has the focus.
    std::string focus() {
        eng::GameObject* f = stack.focus->focused();
        return f ? f->path() : "-";
    }
    // Every control the arrows reach from where the focus is, without pressing anything.
    std::set<std::string> reachable() {
        std::set<std::string> seen{focus()};
        std::vector<std::string> todo{focus()};
        while (!todo.empty()) {
            const std::string from = todo.back();
            todo.pop_back();
            for (eng::Key k : {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right}) {
                // The key tried before may have moved the focus, so each direction starts again
                // from the same control.
                stack.focus->setFocus(e().find(from));
                // Left and Right are not tried on a slider, so the search leaves it by Up and Down
                // alone.
                if (dynamic_cast<eng::Slider*>(at(from).getComponent<eng::Selectable>()) &&
                    (k == eng::Key::Left || k == eng::Key::Right))
                    continue;
                pressKey(k);
                // A path is queued only the first time it is seen, so the search ends even where
                // the arrows lead round in a circle.
                if (seen.insert(focus()).second) todo.push_back(focus());
            }
        }
        return seen;
    }
    // The buttons and sliders on screen now that a finger could press.
    std::set<std::string> pressable() {
        std::set<std::string> out;
        for (eng::Selectable* s : e().findComponents<eng::Selectable>())
            if (stack.focus->canFocus(s->gameObject())) out.insert(s->gameObject().path());
        return out;
    }
};

TEST_F(MenuFocusTest, TheFocusWaitsForTheFadeStartsOnPlayAndReachesEveryControlOfEveryPage) {
    h.frame();
    EXPECT_EQ(focus(), "-") << "the black screen covers every control";
    openMenu();
    h.frame();
    EXPECT_EQ(focus(), "Main_Canvas/MainMenu/PlayLevel");
    EXPECT_TRUE(stack.focus->visible());

    const std::set<std::string> mainPage = reachable();
    // Equality works both ways: no pressable control is out of reach, and no arrow leads to one
    // that cannot be pressed.
    EXPECT_EQ(mainPage, pressable());
    // Named controls guard against both sets lacking the same one, which the comparison above
    // would not notice.
    for (const char* c : {"Main_Canvas/MainMenu/PlayLevel", "Main_Canvas/MainMenu/Settings",
                          "Main_Canvas/MainMenu/ArrowLeft", "Main_Canvas/MainMenu/ArrowRight",
                          "Main_Canvas/Navigation/Workshop", "Main_Canvas/Navigation/Shop"})
        EXPECT_TRUE(mainPage.count(c)) << c;

    // Enter on a navigation button opens its page; the focus follows.
    for (const char* tab : {"Main_Canvas/Navigation/Workshop", "Main_Canvas/Navigation/Shop"}) {
        SCOPED_TRACE(tab);
        stack.focus->setFocus(e().find(tab));
        pressKey(eng::Key::Return);
        h.frame();
        EXPECT_NE(focus(), tab) << "the shown page's button cannot be pressed";
        EXPECT_EQ(reachable(), pressable());
        EXPECT_TRUE(pressable().count("Main_Canvas/Navigation/Main"));
    }
    // The search above has moved the focus about, so it is set explicitly before the key press.
    stack.focus->setFocus(e().find("Main_Canvas/Navigation/Main"));
    pressKey(eng::Key::Return);
    h.frame();
    EXPECT_EQ(focus(), "Main_Canvas/MainMenu/PlayLevel") << "the main page starts on Play again";

    // The settings panel: its controls and not the main page's, hidden behind it.
    stack.focus->setFocus(e().find("Main_Canvas/MainMenu/Settings"));
    pressKey(eng::Key::Return);
    h.frame();
    EXPECT_EQ(focus(), "Main_Canvas/SettingsPanel/MusicSlider");
    pressKey(eng::Key::Down);
    pressKey(eng::Key::Up);
    pressKey(eng::Key::Up);
    ASSERT_EQ(focus(), "Main_Canvas/SettingsPanel/Exit");
    pressKey(eng::Key::Return);
    h.frame();
    EXPECT_EQ(focus(), "Main_Canvas/MainMenu/Settings") << "back where it was before the panel";
    // Settings has the focus again, so Return alone opens the panel a second time.
    pressKey(eng::Key::Return);
    h.frame();
    const std::set<std::string> panel = reachable();
    EXPECT_EQ(panel, pressable());
    for (const char* c :
         {"Main_Canvas/SettingsPanel/MusicSlider", "Main_Canvas/SettingsPanel/GeneralSlider",
          "Main_Canvas/SettingsPanel/Exit"})
        EXPECT_TRUE(panel.count(c)) << c;
    EXPECT_FALSE(panel.count("Main_Canvas/MainMenu/PlayLevel"));
}

TEST_F(MenuFocusTest, EnterPlaysTheShownLevelOnceAndTheReportTellsWhatIsShown) {
    openMenu();
    h.frame();
    pressKey(eng::Key::Down);
    EXPECT_EQ(focus(), "Main_Canvas/Navigation/Workshop") << "the row below Play";
    pressKey(eng::Key::Up);
    pressKey(eng::Key::Right);
    ASSERT_EQ(focus(), "Main_Canvas/MainMenu/ArrowRight")
        << "beside the picture, not the row below";
    pressKey(eng::Key::Return);
    nlohmann::json r = vastyn::menuReport(e());
    EXPECT_EQ(r["page"], "MainMenu");
    EXPECT_EQ(r["settingsOpen"], false);
    // One press moved from level 0 to level 1, which a fresh game has locked, so Play is hidden
    // and the star count reads 0.
    EXPECT_EQ(r["level"], 1);
    EXPECT_EQ(r["locked"], true);
    EXPECT_EQ(r["playShown"], false);
    EXPECT_EQ(r["stars"], 0);
    EXPECT_EQ(r["focus"], "Main_Canvas/MainMenu/ArrowRight");

    // Press and release fall in separate frames, so the button is seen going down and coming up.
    stack.input->injectGamepadButton(eng::GamepadButton::A, true);
    h.frame();
    stack.input->injectGamepadButton(eng::GamepadButton::A, false);
    h.frame();
    ASSERT_EQ(selection().selectLevel(), 2) << "controller A presses as Enter does";
    // Two steps back, from 2 to 1 to 0, return to the open level; on a locked one Play is hidden
    // and could not be pressed.
    stack.focus->setFocus(e().find("Main_Canvas/MainMenu/ArrowLeft"));
    pressKey(eng::Key::Return);
    pressKey(eng::Key::Return);
    ASSERT_EQ(selection().selectLevel(), 0);
    stack.focus->setFocus(e().find("Main_Canvas/MainMenu/PlayLevel"));
    int events = 0;
    play().eventPlayLevel.subscribe([&] { ++events; });
    pressKey(eng::Key::Return);
    pressKey(eng::Key::Return);
    // The second Return comes after the start has begun and must not raise the event again.
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(play().starting());
}

}  // namespace
}  // namespace vtest
