/*
 * Turns the mouse and the controller's right stick into two made-up fingers on the attack
 * joystick. Each update decides for both devices whether the finger should be down and where;
 * press and release then send the UI system only the pointer events that change something. Both
 * fingers are placed relative to the joystick's rest position, at a distance set by its range. The
 * state in Finger is what pairs each Down with a later Up, so events for these two ids should go
 * through press and release.
 */
#include "hud/DesktopAim.hpp"

#include "hud/IAttackMagazine.hpp"
#include "hud/InterfaceController.hpp"
#include "hud/JoystickAttack.hpp"
#include "hud/UiHit.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UiSystem.hpp"

namespace vastyn {

using Phase = eng::PointerEvent::Phase;

bool DesktopAim::aimsFrom(eng::Vec2 screen) const {
    auto* system = engine().service<eng::UiSystem>();
    eng::GameObject* hit = system ? system->raycast(screen) : nullptr;
    // The hit may be a child such as the knob, so its parents are searched too. A press that hits
    // nothing, or something outside both panels, does not aim.
    for (const eng::GameObject* o = hit; o; o = o->parent())
        if ((joystickAttack && o == &joystickAttack->gameObject()) || o == movementPanel.get())
            return true;
    return false;
}

eng::Vec2 DesktopAim::heroOnScreen() const {
    const eng::GameObject* player = engine().find("_Player");
    const eng::Camera* camera = eng::Camera::main(engine());
    // Without a hero the middle of the screen stands in for him, and without a camera the origin.
    if (!player || !camera)
        return {camera ? camera->screen().width * 0.5f : 0,
                camera ? camera->screen().height * 0.5f : 0};
    const eng::GameObject* hand = player->findChild("WeaponPoint");
    return camera->worldToScreenPoint((hand ? hand : player)->transform().position()).xy();
}

eng::Vec2 DesktopAim::heroFacing() const {
    const eng::GameObject* player = engine().find("_Player");
    // Only the sideways part counts, so a trigger pull without the stick fires level.
    return player ? eng::Vec2{player->transform().right().x, 0} : eng::Vec2{1, 0};
}

void DesktopAim::press(Finger& f, int id, eng::Vec2 target) {
    auto* system = engine().service<eng::UiSystem>();
    if (!system || !joystickAttack) return;
    // The finger first lands on the rest position and moves to the target in the same call, so the
    // joystick sees a pull away from its middle and not a touch that starts off-centre.
    if (!f.down) {
        // Only onto the joystick itself: never into a panel that covers it.
        const eng::Vec2 rest = joystickAttack->restScreenPosition();
        if (!ui::hitsWithin(engine(), rest, joystickAttack->gameObject())) return;
        f.down = true;
        f.at = rest;
        system->route({id, Phase::Down, rest});
    }
    // A finger held still sends no further events.
    if (!(target == f.at)) {
        f.at = target;
        system->route({id, Phase::Move, target});
    }
}

void DesktopAim::release(Finger& f, int id) {
    if (!f.down) return;
    f.down = false;
    if (auto* system = engine().service<eng::UiSystem>()) system->route({id, Phase::Up, f.at});
}

void DesktopAim::onUpdate() {
    auto* input = engine().service<eng::Input>();
    if (!input || !joystickAttack) return;
    JoystickAttack& stick = *joystickAttack;
    const eng::Vec2 rest = stick.restScreenPosition();
    const float range = stick.maxDistanceGoalStick;
    // A hold carries over from the last frame only if its finger really went down; a press refused
    // by a covering panel has to be made again.
    bool mouseHeld = _mouse.down;

    // A reload ends the aiming with the stick still pushed, and aiming again
    // from there would take the finger's place for the joystick's middle and
    // aim nowhere: once there are bullets to aim with, the stick's finger is
    // lifted, so that it goes down again at the joystick's rest.
    const bool loaded =
        !stick.managerWeapons || stick.managerWeapons->currentBulletsInMagazine() > 0;
    if (loaded && InterfaceController::clickAvailable && !stick.aiming()) release(_pad, kPadFinger);

    // The events are applied in order, so the last one decides: a press and release within one
    // frame end as not held.
    for (const eng::PointerEvent& e : input->pointerEvents()) {
        if (e.pointerId != eng::kMousePointerId) continue;
        if (e.phase == Phase::Down)
            mouseHeld = aimsFrom(e.position);
        else if (e.phase == Phase::Up || e.phase == Phase::Cancel)
            mouseHeld = false;
        _mousePosition = e.position;
    }
    if (mouseHeld) {
        const eng::Vec2 towards = _mousePosition - heroOnScreen();
        // On the hero himself the last direction stands.
        if (towards.sqrLength() > 1) _mouseDirection = towards.normalized();
        press(_mouse, kMouseFinger, rest + _mouseDirection * range);
    } else {
        release(_mouse, kMouseFinger);
    }

    eng::Vec2 v{input->gamepadAxis(eng::GamepadAxis::RightX),
                input->gamepadAxis(eng::GamepadAxis::RightY)};
    // The dead zone is round: (0.2, 0.1) has length 0.22 and is ignored. Beyond it only the
    // direction is used, so a slight tilt aims like a full one.
    const bool aimed = v.length() > kStickDeadZone;
    const bool firing = input->gamepadAxis(eng::GamepadAxis::RightTrigger) > kTriggerPressed;
    if (aimed || firing) {
        const eng::Vec2 dir = aimed ? v.normalized() : heroFacing();
        // With a range of 120 the trigger pulls the knob 120 pixels, past the firing radius of 80,
        // and the stick alone pulls it 60.
        press(_pad, kPadFinger, rest + dir * (firing ? range : range * kAimPull));
    } else {
        release(_pad, kPadFinger);
    }
}

void DesktopAim::remapRefs(eng::RefRemap& remap) {
    remap(joystickAttack);
    remap(movementPanel);
}

void DesktopAim::onDisable() {
    // No update follows to lift the fingers, so the joystick would stay pressed if they were left
    // down.
    release(_mouse, kMouseFinger);
    release(_pad, kPadFinger);
}

}  // namespace vastyn
