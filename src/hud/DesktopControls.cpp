/*
 * Registers a virtual stick and five virtual buttons with the input layer while enabled, and takes
 * them away again when disabled. Each carries an anchor function that tells where its finger may
 * go down, or gives nothing when the control is hidden or covered. The previous weapon has no
 * virtual button: onUpdate watches its key and raises an event under the same conditions as the
 * next-weapon button.
 */
#include "hud/DesktopControls.hpp"

#include "hud/ControlsPaths.hpp"
#include "hud/InterfaceController.hpp"
#include "hud/JoystickMovement.hpp"
#include "hud/UiHit.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn {

namespace {
// The movement finger's pull, as a share of the knob's range: any sideways pull runs at full speed.
constexpr float kMovementPull = 0.8f;
}  // namespace

void DesktopControls::onEnable() {
    auto* input = engine().service<eng::Input>();
    if (!input) return;
    using A = eng::InputAction;
    using G = eng::GamepadButton;
    // The controller's face buttons as players of this game expect them:
    // A the action, B the somersault (reload moves to X).
    eng::InputBindings& b = input->bindings();
    // Assignment replaces whatever controller buttons these actions had; their keyboard keys are
    // not touched here.
    b[A::Action].buttons = {G::A};
    b[A::Somersault].buttons = {G::B};
    b[A::Reload].buttons = {G::X};

    if (JoystickMovement* joystick = joystickMovement.get()) {
        eng::VirtualStick s;
        s.left = A::MoveLeft;
        s.right = A::MoveRight;
        s.up = A::StairsUp;
        s.down = A::StairsDown;
        s.stick = eng::GamepadStick::Left;
        // The pull stays inside the knob's travel: a range of 100 gives a radius of 80.
        s.radius = joystick->maxDistanceGoalStick * kMovementPull;
        // The joystick is looked up again at each call, since it may be gone or disabled after the
        // stick was registered.
        s.anchor = [this]() -> std::optional<eng::Vec2> {
            JoystickMovement* j = joystickMovement.get();
            if (!j || !j->isActiveAndEnabled()) return std::nullopt;
            const eng::Vec2 at = j->restScreenPosition();
            if (!ui::hitsWithin(engine(), at, j->gameObject())) return std::nullopt;
            return at;
        };
        _controls.push_back(input->addStick(std::move(s)));
    }
    addButton(A::Action, controls::kButtonAction);
    addButton(A::Somersault, controls::kButtonSomersault);
    addButton(A::SwitchWeapon, controls::kButtonNextWeapon);
    addButton(A::Reload, controls::kButtonReload);
    addButton(A::MedKit, controls::kButtonMedKit);
}

void DesktopControls::onUpdate() {
    auto* input = engine().service<eng::Input>();
    if (input && input->actionPressed(eng::InputAction::PreviousWeapon) &&
        InterfaceController::clickAvailable && anchorOf(controls::kButtonNextWeapon))
        PreviousWeaponEvent.raise();
}

void DesktopControls::remapRefs(eng::RefRemap& remap) {
    remap(joystickMovement);
}

void DesktopControls::onDisable() {
    if (auto* input = engine().service<eng::Input>())
        for (int id : _controls) input->removeControl(id);
    // Forgetting the ids keeps a later disable from removing them twice; onEnable collects new
    // ones.
    _controls.clear();
}

void DesktopControls::addButton(eng::InputAction action, const char* path) {
    eng::VirtualButton b;
    b.action = action;
    // The function keeps the path pointer and not a copy of the text, so the path must outlive the
    // control, as the constants passed by onEnable do.
    b.anchor = [this, path] { return anchorOf(path); };
    // The input service is used unchecked: onEnable has already returned if there is none.
    _controls.push_back(engine().service<eng::Input>()->addButton(std::move(b)));
}

std::optional<eng::Vec2> DesktopControls::anchorOf(const char* path) const {
    eng::GameObject* o = engine().find(path);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    const auto* rect = o->getComponent<eng::RectTransform>();
    if (!rect) return std::nullopt;
    eng::Vec3 c[4];
    rect->screenCorners(c);
    // The mean of two opposite corners is the centre: (100, 100) and (200, 180) give (150, 140).
    const eng::Vec2 at = ((c[0] + c[2]) * 0.5f).xy();
    if (!ui::hitsWithin(engine(), at, *o)) return std::nullopt;
    return at;
}

}  // namespace vastyn
