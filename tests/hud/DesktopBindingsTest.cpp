/*
 * Checks that keys, a controller and the mouse work the same joysticks and buttons as fingers do,
 * and that the touch controls fade and return with the device in use. Injected input needs a frame
 * to act, so key(), pad() and axis() each run one. A key or stick keeps its last value until the
 * test changes it, so tests have to release what they press. Results are read from two counters,
 * the movement direction and the attack joystick's event log.
 */
#include "ControlsFixture.hpp"
#include "hud/DesktopAim.hpp"
#include "hud/TouchControlsVisibility.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"

namespace htest {
namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Key;

class DesktopBindingsTest : public ControlsFixture {
protected:
    void SetUp() override {
        build();
        controls.somersault->onClick.subscribe([this] { ++somersaults; });
        // The action stays stored after it runs, so one store is enough to count every later press
        // in a test.
        controls.action->ActivateButton([this] { ++actions; });
    }
    void key(Key k, bool down) {
        input->injectKey(k, down);
        h.frame();
    }
    void pad(GamepadButton b, bool down) {
        input->injectGamepadButton(b, down);
        h.frame();
    }
    void axis(GamepadAxis a, float v) {
        input->injectGamepadAxis(a, v);
        h.frame();
    }

    int somersaults = 0, actions = 0;
};

TEST_F(DesktopBindingsTest, KeysWorkTheJoystickAndTheButtons) {
    key(Key::D, true);
    EXPECT_EQ(movement().direction(), (Vec3{1, 0, 0}));
    key(Key::W, true);  // running up the stairs
    // Up is no part of the direction, which stays (1, 0, 0); it shows in switcherStairs() alone.
    EXPECT_EQ(movement().direction(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(movement().switcherStairs());
    key(Key::D, false);
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0})) << "W alone chooses stairs and stands";
    key(Key::W, false);
    // Arrow keys from here on, where D and W were used above: both sets have to work.
    key(Key::Down, true);
    EXPECT_FALSE(movement().switcherStairs());
    key(Key::Left, true);
    EXPECT_EQ(movement().direction(), (Vec3{-1, 0, 0}));
    key(Key::Left, false);
    key(Key::Down, false);
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(movement().moving);

    // E runs the stored action and Space the somersault. One each after a press and a release
    // shows that letting go does not count again.
    for (Key k : {Key::E, Key::Space}) {
        key(k, true);
        key(k, false);
    }
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(somersaults, 1);
    // The pause panel covers the screen: keys press nothing under it, nor
    // whatever of the panel lies where the controls are.
    eng::GameObject& canvases = *h->find("Canvases");
    eng::GameObject& panel = h.make("CanvasPause", &canvases);
    panel.addComponent<eng::Canvas>().setSortingOrder(10);
    int menu = 0;
    eng::GameObject& mainMenu = h.make("MainMenu", &panel);
    // Anchored to the panel's corners with no extra size, the button fills the whole panel. It
    // therefore lies over every control, and menu would count any key that clicked whatever is on
    // top at that place.
    eng::RectTransform::of(mainMenu).setAnchors({0, 0}, {1, 1});
    eng::RectTransform::of(mainMenu).setSizeDelta({0, 0});
    mainMenu.addComponent<eng::Image>();
    mainMenu.addComponent<eng::Button>().onClick.subscribe([&] { ++menu; });
    h.frame();
    for (Key k : {Key::E, Key::Space, Key::D}) {
        key(k, true);
        key(k, false);
    }
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(somersaults, 1);
    EXPECT_EQ(menu, 0);
}

TEST_F(DesktopBindingsTest, TheControllerRunsAimsFiresAndPresses) {
    axis(GamepadAxis::LeftX, -0.9f);
    // A push of 0.9 gives a full -1: the direction carries no partial speed.
    EXPECT_EQ(movement().direction(), (Vec3{-1, 0, 0}));
    axis(GamepadAxis::LeftX, 0);
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));

    axis(GamepadAxis::RightX, -0.8f);
    EXPECT_EQ(events.take(), "aim ") << "the stick aims without firing";
    EXPECT_NEAR(attack().targetDirection().x, -1, 1e-5f);
    axis(GamepadAxis::RightTrigger, 1);
    // The aim is already under way, so the trigger adds "fire " without a second "aim ".
    EXPECT_EQ(events.take(), "fire ");
    axis(GamepadAxis::RightX, 0);
    // Centring the stick ends nothing while the trigger is held; the aim just swings from -1 to 1,
    // the way he faces.
    EXPECT_EQ(events.take(), "") << "the trigger alone fires along the facing";
    EXPECT_NEAR(attack().targetDirection().x, 1, 1e-5f);
    axis(GamepadAxis::RightTrigger, 0);
    // With the stick already centred, releasing the trigger ends both, firing first.
    EXPECT_EQ(events.take(), "/fire /aim ");

    for (GamepadButton b : {GamepadButton::A, GamepadButton::B}) {
        pad(b, true);
        pad(b, false);
    }
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(somersaults, 1);
}

// A reload ends the aiming while the stick is still pushed; once bullets are
// in, the stick aims where it points again, from the joystick's rest (not
// from where its finger stood, which would aim nowhere).
TEST_F(DesktopBindingsTest, TheControllerAimsAgainAfterAReloadWithTheStickHeld) {
    axis(GamepadAxis::RightX, -0.8f);
    axis(GamepadAxis::RightY, -0.4f);
    ASSERT_TRUE(attack().aiming());
    const Vec2 aimed = attack().targetDirection();
    // Scaled to length 1, (-0.8, -0.4) has an x of about -0.894, which clears the bound; an
    // unscaled -0.8 would not.
    EXPECT_LT(aimed.x, -0.8f);
    // The magazine must be empty before the aiming ends, or the stick, still pushed, would start a
    // new aim in the next frames.
    magazine->bullets = 0;
    attack().EndAiming();  // as a weapon does when it starts reloading
    h.frames(3);
    EXPECT_FALSE(attack().aiming()) << "no bullets, nothing to aim with";
    magazine->bullets = 12;
    // No axis is injected here, so the new aim can come only from the stick's held position.
    h.frames(2);
    ASSERT_TRUE(attack().aiming());
    EXPECT_NEAR(attack().targetDirection().x, aimed.x, 1e-4f);
    EXPECT_NEAR(attack().targetDirection().y, aimed.y, 1e-4f);
    axis(GamepadAxis::RightX, 0);
    axis(GamepadAxis::RightY, 0);
}

TEST_F(DesktopBindingsTest, TheMouseAimsFromTheHeroAndFiresWhileHeld) {
    // The hero stands at the screen's centre (960, 540) with his hand 1.75 units up.
    eng::GameObject& hand = h.make("WeaponPoint", player);
    hand.transform().setLocalPosition({0, 1.75f, 0});
    // 1.75 x 108 = 189, which puts the hand at (960, 729) and the press below at (660, 829), left
    // of the middle line at 960.
    const Vec2 handOnScreen{960, 540 + 1.75f * 108};
    // A press up and to the left of him, on the movement half of the screen.
    const Vec2 at = handOnScreen + Vec2{-300, 100};
    touch(eng::kMousePointerId, Phase::Down, at);
    EXPECT_EQ(events.take(), "aim fire ");
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0})) << "the mouse does not run him";
    // The aim is measured from the hand, not from the press or a joystick's centre: (-300, 100)
    // scales to about (-0.949, 0.316).
    const Vec2 want = Vec2{-300, 100}.normalized();
    EXPECT_NEAR(attack().targetDirection().x, want.x, 1e-4f);
    EXPECT_NEAR(attack().targetDirection().y, want.y, 1e-4f);
    // Dragged to his right, the aim follows.
    touch(eng::kMousePointerId, Phase::Move, handOnScreen + Vec2{400, 0});
    EXPECT_NEAR(attack().targetDirection().x, 1, 1e-4f);
    touch(eng::kMousePointerId, Phase::Up, handOnScreen + Vec2{400, 0});
    EXPECT_EQ(events.take(), "/fire /aim ");

    // A click on a button stays the button's.
    eng::Vec3 c[4];
    canvasPanel->findChild("ButtonSomersault")
        ->getComponent<eng::RectTransform>()
        ->screenCorners(c);
    const Vec2 button = ((c[0] + c[2]) * 0.5f).xy();
    touch(eng::kMousePointerId, Phase::Down, button);
    touch(eng::kMousePointerId, Phase::Up, button);
    EXPECT_EQ(somersaults, 1);
    // The attack joystick must not see the click at all, so not even a short aim may be logged.
    EXPECT_EQ(events.take(), "");
}

TEST_F(DesktopBindingsTest, TheTouchControlsFadeForKeysMouseAndControllerAndATouchBringsThemBack) {
    vastyn::TouchControlsVisibility& v = *controls.visibility;
    using State = vastyn::TouchControlsVisibility::State;
    EXPECT_EQ(v.state(), State::Shown) << "shown until the player uses anything";
    // Has to hold before going on, as the strings compared below list nine values.
    ASSERT_EQ(v.groups.size(), 9u);
    auto alphas = [&] {
        std::string s;
        // Whole percents, cut off and not rounded: 0.5 gives "50 " and 0.999 gives "99 ", so "100
        // " needs a full alpha.
        for (auto& g : v.groups) s += std::to_string(static_cast<int>(g->alpha() * 100)) + " ";
        return s;
    };
    // The controller appears twice because its buttons and its sticks are injected by separate
    // calls, and either alone has to start the fade.
    struct Device {
        const char* name;
        eng::InputDevice device;
        std::function<void()> use;
    } devices[] = {
        {"a key", eng::InputDevice::Keyboard,
         [&] {
             key(Key::E, true);
             key(Key::E, false);
         }},
        {"the mouse", eng::InputDevice::Mouse,
         [&] {
             touch(eng::kMousePointerId, Phase::Down, kRight);
             touch(eng::kMousePointerId, Phase::Up, kRight);
         }},
        {"a controller's button", eng::InputDevice::Gamepad,
         [&] {
             pad(GamepadButton::A, true);
             pad(GamepadButton::A, false);
         }},
        {"a controller's stick", eng::InputDevice::Gamepad,
         [&] {
             axis(GamepadAxis::LeftX, 1);
             axis(GamepadAxis::LeftX, 0);
         }},
    };
    // Each round needs the controls shown at its start: the first has them so from the beginning,
    // the later ones from the touch that ends the round before.
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        d.use();
        EXPECT_EQ(input->lastDevice(), d.device);
        // Each use above takes two frames, so the fade has to last longer than that to be seen
        // here.
        EXPECT_EQ(v.state(), State::Fading);
        h.seconds(v.fadeSeconds);
        EXPECT_EQ(v.state(), State::Hidden);
        EXPECT_EQ(alphas(), "0 0 0 0 0 0 0 0 0 ");
        // Taken afresh each round, since the rounds with the E key and the A button have already
        // run the action themselves.
        const int before = actions;
        key(Key::E, true);
        key(Key::E, false);
        EXPECT_EQ(actions, before + 1) << "a faded button still works";

        // The finger is still down during the checks, so it is the press that brings the controls
        // back, not the release.
        finger(0, Phase::Down, kLeft);
        h.frame();
        EXPECT_EQ(v.state(), State::Shown) << "a touch shows them at once";
        EXPECT_EQ(alphas(), "100 100 100 100 100 100 100 100 100 ");
        touch(0, Phase::Up, kLeft);
    }
}

}  // namespace
}  // namespace htest
