#include "hud/AmmoPanel.hpp"

#include <algorithm>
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
        return {h.x + a.x * kAimReach, h.y + a.y * kAimReach + kHeight, h.z};
    }
    const eng::Vec3 r = hero.right();
    return {h.x + r.x, h.y + r.y + kHeight, h.z};
}

eng::Vec2 AmmoPanel::glide(eng::Vec2 position, eng::Vec2 target, float dt) {
    const float k = std::clamp(dt * kFollow, 0.0f, 1.0f);
    return {position.x + (target.x - position.x) * k, position.y + (target.y - position.y) * k};
}

void AmmoPanel::onLateUpdate() {
    const eng::Camera* camera = _cameraMain.get();
    if (!camera || !_player) return;
    const eng::Vec2 screen = camera->worldToScreenPoint(targetPoint()).xy();
    // Up to date first, so that the move is taken as the panel's new place.
    if (auto* rect = gameObject().getComponent<eng::RectTransform>()) rect->layout();
    eng::Transform& t = transform();
    const eng::Vec2 p = glide(t.position().xy(), screen, engine().time().deltaTime());
    t.setPosition({p.x, p.y, 0});
}

}  // namespace vastyn
