/*
 * Keeps the two ammunition texts current and moves the panel after the hero. The counts are
 * pushed: a text changes when SetMainAmmo or SetAdditionalAmmo is called, while the place is
 * worked out anew in each late update. There targetPoint gives a world point, the camera turns it
 * into pixels, keepOnScreen limits it and glide covers part of the way. The attack joystick's two
 * events flip the aiming flag, which chooses between the two targets.
 */
#include "hud/AmmoPanel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "hud/ControlsPaths.hpp"
#include "hud/HudPaths.hpp"
#include "hud/JoystickAttack.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn {

void AmmoPanel::onCreate() {
    auto text = [this](const char* name) -> eng::Text* {
        eng::GameObject* child = gameObject().findChild(name);
        eng::Text* t = child ? child->getComponent<eng::Text>() : nullptr;
        if (!t)
            eng::Log::line("AmmoPanel on '" + gameObject().path() + "' has no text '" + name + "'");
        return t;
    };
    _mainText = text(hud::kAmmoMain);
    _additionalText = text(hud::kAmmoAdditional);
}

void AmmoPanel::onStart() {
    _player = engine().find("_Player");
    _cameraMain = eng::Camera::main(engine());
    _joyAttack = engine().componentAt<JoystickAttack>(controls::kAttackPanel);
    if (JoystickAttack* joystick = _joyAttack.get()) {
        joystick->StartAimingEvent.subscribe(this, [this] { Aiming(); });
        joystick->EndAimingEvent.subscribe(this, [this] { NonAiming(); });
    }
}

void AmmoPanel::SetMainAmmo() {
    IHudWeapons* weapons = managerWeapons.get();
    IHudWeapons::Ammo ammo;
    // For a weapon index outside the set weaponAmmo returns false, and the text keeps its last
    // number.
    if (!weapons || !weapons->weaponAmmo(weapons->currentWeapon(), ammo) || !_mainText) return;
    _mainText->setText(std::to_string(ammo.magazine));
}

void AmmoPanel::SetAdditionalAmmo() {
    IHudWeapons* weapons = managerWeapons.get();
    IHudWeapons::Ammo ammo;
    if (!weapons || !weapons->weaponAmmo(weapons->currentWeapon(), ammo) || !_additionalText)
        return;
    _additionalText->setText(ammo.endless ? std::string() : std::to_string(ammo.reserve));
}

void AmmoPanel::ViewTexts() {
    if (_mainText) _mainText->setEnabled(true);
    if (_additionalText) _additionalText->setEnabled(true);
}

void AmmoPanel::UnViewTexts() {
    if (_mainText) _mainText->setEnabled(false);
    if (_additionalText) _additionalText->setEnabled(false);
}

eng::Vec3 AmmoPanel::targetPoint() const {
    const eng::GameObject* player = _player.get();
    if (!player) return {};
    const eng::Transform& hero = player->transform();
    const eng::Vec3 h = hero.position();
    if (aiming) {
        const eng::Vec2 a = _joyAttack ? _joyAttack->direction() : eng::Vec2{};
        // The aim's offset is added before the height: a hero at (10, 0) with the stick at (1, 0)
        // gives (14, 3.7). With no joystick the offset is zero and the point is straight above
        // him.
        return {h.x + a.x * kAimReach, h.y + a.y * kAimReach + kHeight, h.z};
    }
    const eng::Vec3 r = hero.right();
    return {h.x + r.x, h.y + r.y + kHeight, h.z};
}

eng::Vec2 AmmoPanel::glide(eng::Vec2 position, eng::Vec2 target, float dt) {
    // At 0.02 s the share is 0.1, a tenth of the remaining way, so the panel slows as it nears.
    // From 0.2 s on the share is held at 1; without that limit a long frame would carry it past
    // the target.
    const float k = std::clamp(dt * kFollow, 0.0f, 1.0f);
    return {position.x + (target.x - position.x) * k, position.y + (target.y - position.y) * k};
}

eng::Vec2 AmmoPanel::keepOnScreen(eng::Vec2 point, eng::Vec2 halfSize, eng::Vec2 screen) {
    auto clampAxis = [](float v, float half, float size) {
        // A half of 100 on a 1920 pixel axis allows 100 to 1820. A panel as large as the screen or
        // larger is centred, because clamp must not be given a lower bound above its upper one.
        return half * 2 >= size ? size * 0.5f : std::clamp(v, half, size - half);
    };
    return {clampAxis(point.x, halfSize.x, screen.x), clampAxis(point.y, halfSize.y, screen.y)};
}

void AmmoPanel::onLateUpdate() {
    const eng::Camera* camera = _cameraMain.get();
    if (!camera || !_player) return;
    eng::Vec2 target = camera->worldToScreenPoint(targetPoint()).xy();
    // Reading its corners brings the rect up to date, so that the move below
    // is taken as the panel's new place.
    if (auto* rect = gameObject().getComponent<eng::RectTransform>()) {
        eng::Vec3 c[4];
        rect->screenCorners(c);
        // Corners 0 and 2 are opposite, so half their difference on each axis is the half size in
        // pixels; fabs keeps it positive for a mirrored panel.
        const eng::Vec2 half{std::fabs(c[2].x - c[0].x) * 0.5f, std::fabs(c[2].y - c[0].y) * 0.5f};
        // Aiming up (or from the edge of the house) would carry the numbers off
        // the screen, where the player can no longer read them.
        const eng::Screen& screen = camera->screen();
        target = keepOnScreen(
            target, half, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    }
    eng::Transform& t = transform();
    const eng::Vec2 p = glide(t.position().xy(), target, engine().time().deltaTime());
    // The position is in screen pixels here, like the target, and depth is held at 0.
    t.setPosition({p.x, p.y, 0});
}

}  // namespace vastyn
