/*
 * Checks how keys, gamepad buttons and sticks become game actions, and how on-screen controls turn
 * those actions into synthesised fingers. Input is injected into eng::Input, and a harness frame
 * must run before its effect can be read. The first test covers the default bindings, the second
 * reads the raw pointer events of a virtual stick, and the third sends synthesised fingers through
 * real UI panels to see that they click and drag.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/UiFixture.hpp"

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::InputAction;
using eng::Key;
using eng::Vec2;
using Phase = eng::PointerEvent::Phase;

namespace {

// A pointer event cut down to its phase and place, so that a whole frame can be compared as one
// list.
struct Seen {
    Phase phase;
    Vec2 at;
    // Positions may differ by less than 0.001, since the stick's offsets come from float
    // arithmetic such as 80 / sqrt(2).
    bool operator==(const Seen& o) const {
        return phase == o.phase && std::fabs(at.x - o.at.x) < 1e-3f &&
               std::fabs(at.y - o.at.y) < 1e-3f;
    }
};

std::vector<Seen> seen(const eng::Input& in) {
    std::vector<Seen> out;
    for (auto& e : in.pointerEvents()) out.push_back({e.phase, e.position});
    return out;
}

}  // namespace

TEST(InputBindings, DefaultsCoverTheGamesActions) {
    struct Case {
        InputAction action;
        std::vector<Key> keys;
        std::vector<GamepadButton> buttons;
    } cases[] = {
        {InputAction::MoveLeft, {Key::A, Key::Left}, {GamepadButton::DpadLeft}},
        {InputAction::MoveRight, {Key::D, Key::Right}, {GamepadButton::DpadRight}},
        {InputAction::StairsUp, {Key::W, Key::Up}, {GamepadButton::DpadUp}},
        {InputAction::StairsDown, {Key::S, Key::Down}, {GamepadButton::DpadDown}},
        {InputAction::Action, {Key::E}, {GamepadButton::X}},
        {InputAction::Somersault, {Key::Space}, {GamepadButton::A}},
        {InputAction::SwitchWeapon, {Key::Q, Key::Tab}, {GamepadButton::RightShoulder}},
        {InputAction::PreviousWeapon, {Key::Z}, {GamepadButton::Y}},
        {InputAction::Reload, {Key::R}, {GamepadButton::B}},
        {InputAction::MedKit, {Key::H}, {GamepadButton::LeftShoulder}},
        {InputAction::Back,
         {Key::Escape, Key::AppBack},
         {GamepadButton::Start, GamepadButton::Back}},
    };
    vtest::PlatformFixture f;
    auto& in = f.stack.input();
    for (const Case& c : cases) {
        for (Key k : c.keys) {
            in.injectKey(k, true);
            f.h.frame();
            EXPECT_TRUE(in.actionHeld(c.action) && in.actionPressed(c.action))
                << static_cast<int>(k);
            // The release gets a frame of its own, so the next key of the same action starts from
            // an action that is not held.
            in.injectKey(k, false);
            f.h.frame();
            EXPECT_FALSE(in.actionHeld(c.action));
        }
        for (GamepadButton b : c.buttons) {
            in.injectGamepadButton(b, true);
            f.h.frame();
            EXPECT_TRUE(in.actionPressed(c.action)) << "button " << static_cast<int>(b);
            // With the button still down, a second frame must show the action as held but no
            // longer as newly pressed.
            f.h.frame();
            EXPECT_TRUE(in.actionHeld(c.action) && !in.actionPressed(c.action));
            // No frame follows here, so the release arrives together with the next press. For the
            // last action, Start is let go in the very frame in which Back goes down, and the
            // action must still count as pressed.
            in.injectGamepadButton(b, false);
        }
    }
    in.injectKey(Key::AppBack, true);
    f.h.frame();
    EXPECT_TRUE(in.backPressed() && in.backHeld()) << "the phone's back key";
}

TEST(VirtualControls, KeysMoveASynthesisedFingerOnAnOnScreenJoystick) {
    vtest::PlatformFixture f;
    auto& in = f.stack.input();
    bool visible = true;
    eng::VirtualStick stick;
    stick.left = InputAction::MoveLeft;
    stick.right = InputAction::MoveRight;
    stick.up = InputAction::StairsUp;
    stick.down = InputAction::StairsDown;
    stick.stick = eng::GamepadStick::Left;
    // The anchor is a function and not a fixed point, so the joystick can move or vanish between
    // frames; an empty result means it cannot be used now.
    stick.anchor = [&]() -> std::optional<Vec2> {
        if (!visible) return std::nullopt;
        return Vec2{200, 150};
    };
    stick.radius = 80;
    int id = in.addStick(stick);

    in.injectKey(Key::D, true);
    f.h.frame();
    // One key press gives two events in one frame: the finger lands on the anchor, then moves the
    // full radius to the right, 200 + 80 = 280.
    EXPECT_EQ(seen(in), (std::vector<Seen>{{Phase::Down, {200, 150}}, {Phase::Move, {280, 150}}}));
    EXPECT_EQ(in.pointerEvents()[0].pointerId, eng::kFirstVirtualPointerId + id);
    f.h.frame();
    EXPECT_TRUE(in.pointerEvents().empty()) << "held still: no events";
    in.injectKey(Key::W, true);
    f.h.frame();
    // Two keys together must not reach past the radius: each axis gets 80 / 1.414, about 56.6, so
    // the finger rests near (256.6, 206.6).
    float d = 80 / std::sqrt(2.0f);
    EXPECT_EQ(seen(in), (std::vector<Seen>{{Phase::Move, {200 + d, 150 + d}}})) << "up and right";
    in.injectKey(Key::D, false);
    in.injectKey(Key::W, false);
    f.h.frame();
    // The finger lifts where it last was and does not slide back to the anchor first.
    EXPECT_EQ(seen(in), (std::vector<Seen>{{Phase::Up, {200 + d, 150 + d}}}));

    // An axis moves the finger in proportion: half of the radius of 80 is 40, so x becomes 200 -
    // 40 = 160.
    in.injectGamepadAxis(GamepadAxis::LeftX, -0.5f);
    f.h.frame();
    EXPECT_EQ(seen(in), (std::vector<Seen>{{Phase::Down, {200, 150}}, {Phase::Move, {160, 150}}}))
        << "analogue";
    in.injectGamepadAxis(GamepadAxis::LeftX, -0.1f);  // inside the dead zone
    f.h.frame();
    EXPECT_EQ(seen(in), (std::vector<Seen>{{Phase::Up, {160, 150}}}));

    visible = false;
    in.injectKey(Key::A, true);
    f.h.frame();
    EXPECT_TRUE(in.pointerEvents().empty()) << "no finger while the joystick cannot be used";
    in.removeControl(id);
}

TEST(VirtualControls, ButtonsAndTheRightStickWorkTheUiLikeFingers) {
    vtest::UiScene s;
    auto& in = s.stack.input();
    // The button's panel sits at the same UI position as the anchor of the virtual button below,
    // so the synthesised finger lands on it.
    eng::GameObject& action = s.panel("Action", {600, -300}, {200, 200});
    int clicks = 0;
    action.addComponent<eng::Button>().onClick.subscribe([&] { ++clicks; });
    vtest::PointerLog log;
    s.panel("AttackPanel", {-400, 0}, {600, 600})
        .addComponent<vtest::PointerRecorder>(&log, "attack");

    in.addButton({InputAction::Action, [] {
                      return std::optional<Vec2>(vtest::UiScene::at({600, -300}));
                  }});
    eng::VirtualStick aim;
    aim.stick = eng::GamepadStick::Right;
    aim.anchor = [] { return std::optional<Vec2>(vtest::UiScene::at({-400, 0})); };
    aim.radius = 60;
    in.addStick(aim);

    in.injectKey(Key::E, true);
    s.h.frame();
    EXPECT_EQ(clicks, 0) << "down only";
    in.injectKey(Key::E, false);
    s.h.frame();
    EXPECT_EQ(clicks, 1) << "released over the button: a click";
    // Pad button X is bound to the same action as the E key, so it must work the same on-screen
    // button.
    in.injectGamepadButton(GamepadButton::X, true);
    s.h.frame();
    in.injectGamepadButton(GamepadButton::X, false);
    s.h.frame();
    EXPECT_EQ(clicks, 2);

    // The panel reaches 300 to each side of the anchor and the finger moves only 60, so it lifts
    // over the panel it pressed. That is why a click follows the up.
    in.injectGamepadAxis(GamepadAxis::RightX, 1.0f);
    s.h.frame();
    in.injectGamepadAxis(GamepadAxis::RightX, 0.0f);
    s.h.frame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down attack", "drag attack", "up attack",
                                                   "click attack"}));
    // Entry 1 is the drag; measured from the press it must be the whole radius along x.
    EXPECT_EQ(log.data[1].position - log.data[1].pressPosition, (Vec2{60, 0})) << "full deflection";
}
