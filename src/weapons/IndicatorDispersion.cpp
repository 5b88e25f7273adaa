#include "weapons/IndicatorDispersion.hpp"

#include <cmath>

#include "hero/HeroPaths.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/JoystickAttack.hpp"

namespace vastyn {
namespace {

// Turns a mark about the view axis so that its x axis lies along v; a v too
// short to tell leaves it unturned.
void pointAlong(eng::GameObject& mark, eng::Vec2 v) {
    const float angle = v.length() <= 0.00001f ? 0.0f : std::atan2(v.y, v.x) * eng::kRad2Deg;
    mark.transform().setEulerAngles({0, 0, angle});
}

}  // namespace

void IndicatorDispersion::onCreate() {
    _ind0 = gameObject().findChild("Ind0");
    _ind1 = gameObject().findChild("Ind1");
}

void IndicatorDispersion::onStart() {
    eng::Engine& e = engine();
    if (!joystickAttack) joystickAttack = e.componentAt<JoystickAttack>(controls::kAttackPanel);
    if (!pointShot)
        if (eng::GameObject* hand = e.find(std::string(hero::kPlayer) + "/" + hero::kWeaponPoint))
            pointShot = hand->findChild(hero::kLaser);
}

void IndicatorDispersion::onLateUpdate() {
    const JoystickAttack* j = joystickAttack.get();
    const eng::GameObject* point = pointShot.get();
    if (j && point) Place(point->transform().position().xy(), j->direction());
}

void IndicatorDispersion::Place(eng::Vec2 p, eng::Vec2 d) {
    // Placed before its first activation too (it waits inactive until he aims).
    if (!_ind0 || !_ind1) onCreate();
    const float q = _dispersion;
    const eng::Vec2 ahead = p + d * 10;
    const eng::Vec2 side{-d.y * q, d.x * q};
    if (eng::GameObject* m = _ind0.get()) {
        const eng::Vec2 at = ahead + side;
        m->transform().setPosition({at.x, at.y, 0});
        pointAlong(*m, {d.y, -d.x});
    }
    if (eng::GameObject* m = _ind1.get()) {
        const eng::Vec2 at = ahead - side;
        m->transform().setPosition({at.x, at.y, 0});
        pointAlong(*m, {-d.y, d.x});
    }
}

void IndicatorDispersion::remapRefs(eng::RefRemap& remap) {
    remap(joystickAttack);
    remap(pointShot);
}

}  // namespace vastyn
