/*
 * Feeds key, gamepad and touch input into a small scene and checks which control holds the focus
 * and what gets pressed. Injected input takes effect when a frame runs, so the tests alternate
 * injections with frames. Most start from FocusScene, whose six buttons log their clicks by name.
 * That lets a test tell moving the focus from pressing a control.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/FocusScope.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiFixture.hpp"

namespace {

using eng::Key;
using eng::Vec2;

// A 3 x 2 grid of buttons on one scope, counting their clicks.
//   TL  TM  TR
//   BL  BM  BR
struct FocusScene : vtest::UiScene {
    // Centres lie at x -500, 0 and 500, and at y 200 for the top row and -200 for the bottom one.
    // Tests tap and cover buttons by these coordinates, so moving the grid means changing them
    // too.
    FocusScene() {
        scope = &root->addComponent<eng::FocusScope>();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const std::string name = std::string(row ? "B" : "T") + "LMR"[col];
                eng::GameObject& o =
                    panel(name, {-500.0f + 500 * col, 200.0f - 400 * row}, {200, 120});
                auto& b = o.addComponent<eng::Button>();
                b.onClick.subscribe([this, name] { clicks.push_back(name); });
                buttons[name] = &o;
            }
        // Set before the frame so that every test begins with BM focused.
        scope->firstSelected = buttons["BM"];
        h.frame();
    }
    eng::FocusNavigator& nav() { return stack.focus(); }
    // A dash stands for no focus, so a failed comparison prints it and a null object is never
    // read.
    std::string focused() { return nav().focused() ? nav().focused()->name() : "-"; }
    // A whole key press takes two frames, one down and one up. The click comes with the release,
    // so a test that needs a held key injects it itself.
    void key(Key k) {
        stack.input().injectKey(k, true);
        h.frame();
        stack.input().injectKey(k, false);
        h.frame();
    }

    eng::FocusScope* scope = nullptr;
    std::map<std::string, eng::GameObject*> buttons;
    std::vector<std::string> clicks;
};

TEST(Focus, StartsOnTheScopesFirstControlAndMovesToTheNearestThatWay) {
    FocusScene s;
    EXPECT_EQ(s.focused(), "BM");
    EXPECT_TRUE(s.nav().visible());
    struct Step {
        Key key;
        const char* to;
    };
    // Repeating Up on TM and Right on BR shows that the focus stays put at an edge and does not
    // wrap round.
    for (Step step : {Step{Key::Up, "TM"},
                      {Key::Up, "TM"},
                      {Key::Left, "TL"},
                      {Key::Down, "BL"},
                      {Key::Right, "BM"},
                      {Key::Right, "BR"},
                      {Key::Right, "BR"}}) {
        s.key(step.key);
        EXPECT_EQ(s.focused(), step.to);
    }
    EXPECT_TRUE(s.clicks.empty()) << "moving presses nothing";
}

TEST(Focus, EnterPressesAsAFingerDownWhileHeldAndClicksOnce) {
    FocusScene s;
    auto& button = *s.buttons["BM"]->getComponent<eng::Button>();
    s.stack.input().injectKey(Key::Return, true);
    s.h.frames(5);
    EXPECT_TRUE(button.pressed()) << "held down, as a finger holding it";
    EXPECT_TRUE(s.clicks.empty());
    s.stack.input().injectKey(Key::Return, false);
    s.h.frame();
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(s.clicks, std::vector<std::string>{"BM"});
    s.h.frames(3);
    EXPECT_EQ(s.clicks.size(), 1u);

    // The controller's A does the same; Escape during a held press lets it go unclicked.
    s.stack.input().injectGamepadButton(eng::GamepadButton::A, true);
    s.h.frame();
    // Escape ends the press while A is still down, so the release of A that follows must not count
    // as a click either.
    s.stack.input().injectKey(Key::Escape, true);
    s.h.frame();
    EXPECT_FALSE(button.pressed());
    s.stack.input().injectGamepadButton(eng::GamepadButton::A, false);
    s.h.frames(2);
    EXPECT_EQ(s.clicks.size(), 1u);
}

TEST(Focus, HiddenCoveredAndDisabledControlsNeverTakeIt) {
    FocusScene s;
    s.buttons["TM"]->setActive(false);
    s.buttons["BL"]->getComponent<eng::Button>()->setInteractable(false);
    // A panel over the top right button takes the touches there, so the focus must not go there.
    s.panel("Cover", {500, 200}, {260, 180});
    s.h.frame();
    s.key(Key::Up);
    EXPECT_EQ(s.focused(), "TL") << "the nearest upwards that a finger could press";
    // BL lies straight below but is not interactable, so the focus goes on to BM.
    s.key(Key::Down);
    EXPECT_EQ(s.focused(), "BM") << "BL cannot be pressed";
    // From BR, Up finds TR covered and TM hidden, so it reaches all the way across to TL.
    s.key(Key::Right);
    s.key(Key::Up);
    EXPECT_EQ(s.focused(), "TL");

    // The focused control going away moves the focus back where the scope started.
    s.buttons["TL"]->setActive(false);
    s.h.frame();
    EXPECT_EQ(s.focused(), "BM");
}

TEST(Focus, ATouchHidesTheFrameUntilTheNextKeyWhichOnlyShowsIt) {
    FocusScene s;
    s.tap({-500, 200});
    EXPECT_FALSE(s.nav().visible());
    EXPECT_EQ(s.clicks, std::vector<std::string>{"TL"});
    s.key(Key::Return);
    EXPECT_TRUE(s.nav().visible());
    EXPECT_EQ(s.clicks.size(), 1u) << "the first key shows the frame, presses nothing";
    // The tap clicked TL but left the focus on BM, and so Left arrives at BL.
    s.key(Key::Left);
    EXPECT_EQ(s.focused(), "BL");
}

TEST(Focus, LeftAndRightStepAFocusedSliderUpAndDownMoveOn) {
    FocusScene s;
    // The bar sits below the bottom row, so Down from BM reaches it.
    eng::GameObject& bar = s.panel("Volume", {0, -480}, {600, 60});
    auto& slider = bar.addComponent<eng::Slider>();
    slider.setValue(0.5f);
    std::vector<float> heard;
    slider.onValueChanged.subscribe([&](float v) { heard.push_back(v); });
    s.h.frame();
    s.key(Key::Down);
    ASSERT_EQ(s.focused(), "Volume");
    // Two steps up and one down leave one step of 0.05 above the start: 0.5 becomes 0.55. The
    // handler still hears all three.
    s.key(Key::Right);
    s.key(Key::Right);
    s.key(Key::Left);
    ASSERT_EQ(heard.size(), 3u) << "each step is a change the player made";
    EXPECT_NEAR(slider.value(), 0.55f, 1e-5f);
    s.key(Key::Return);
    EXPECT_NEAR(slider.value(), 0.55f, 1e-5f) << "Enter does not press a slider to its middle";
    s.key(Key::Up);
    EXPECT_EQ(s.focused(), "BM");
}

TEST(Focus, BackGoesToTheTopmostListeningScopeAndAModalOneKeepsTheFocus) {
    FocusScene s;
    std::vector<std::string> backs;
    s.scope->onBack.subscribe([&] { backs.push_back("root"); });
    // A bare element with no image, so it blocks no touches: what keeps the grid out of reach is
    // the modal flag alone.
    eng::GameObject& dialog = s.element("Dialog", {0, 0}, {1920, 1080});
    auto& inner = dialog.addComponent<eng::FocusScope>();
    eng::GameObject& ok = s.panel("Ok", {0, -300}, {200, 100}, &dialog);
    ok.addComponent<eng::Button>();
    inner.firstSelected = &ok;
    inner.modal = true;
    s.h.frame();
    EXPECT_EQ(s.focused(), "Ok") << "the dialog covers nothing, but it is modal";
    s.key(Key::Up);
    EXPECT_EQ(s.focused(), "Ok") << "nothing of the grid behind it";
    s.key(Key::Escape);
    EXPECT_TRUE(backs.empty()) << "a modal dialog keeps Escape from what lies behind it";
    inner.onBack.subscribe([&] { backs.push_back("dialog"); });
    s.key(Key::Escape);
    EXPECT_EQ(backs, std::vector<std::string>{"dialog"});
    // Both changes are needed for Escape to pass through: the scope may neither be modal nor have
    // a listener.
    inner.modal = false;
    inner.onBack.clear();
    s.key(Key::Escape);
    EXPECT_EQ(backs.back(), "root") << "past a scope that does not listen";
    dialog.setActive(false);
    s.h.frame();
    EXPECT_EQ(s.focused(), "BM") << "back where it was before the dialog";
}

TEST(Focus, TheLeftStickMovesAndRepeatsWhileHeld) {
    FocusScene s;
    // Starting from BL leaves room for two moves to the right, BM at once and BR on the repeat.
    s.key(Key::Left);
    ASSERT_EQ(s.focused(), "BL");
    s.stack.input().injectGamepadAxis(eng::GamepadAxis::LeftX, 0.9f);
    s.h.frame();
    EXPECT_EQ(s.focused(), "BM");
    // The extra 0.05 s takes the hold just past the delay. BR is the last in its row, so a further
    // repeat would not change the result.
    s.h.seconds(eng::FocusNavigator::kRepeatDelay + 0.05);
    EXPECT_EQ(s.focused(), "BR") << "held past the delay: it repeats";
    // The stick is centred on X first so that only the vertical push counts. A positive LeftY
    // moves up, from BR to TR.
    s.stack.input().injectGamepadAxis(eng::GamepadAxis::LeftX, 0);
    s.stack.input().injectGamepadAxis(eng::GamepadAxis::LeftY, 0.9f);
    s.h.frame();
    EXPECT_EQ(s.focused(), "TR");
}

TEST(Focus, NothingHappensWhereNoScopeIsShown) {
    // The plain scene adds no FocusScope, so the button is there but the navigator has nothing to
    // focus.
    vtest::UiScene s;
    eng::GameObject& o = s.panel("Lonely", {0, 0}, {200, 100});
    int clicks = 0;
    o.addComponent<eng::Button>().onClick.subscribe([&] { ++clicks; });
    s.h.frame();
    s.stack.input().injectKey(Key::Return, true);
    s.h.frame();
    s.stack.input().injectKey(Key::Return, false);
    s.h.frame();
    EXPECT_EQ(s.stack.focus().focused(), nullptr);
    EXPECT_EQ(clicks, 0) << "a level's keys are the game's while no panel is open";
}

}  // namespace
