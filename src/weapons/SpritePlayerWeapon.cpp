#include "weapons/SpritePlayerWeapon.hpp"

#include <cmath>

#include "hud/ControlsPaths.hpp"
#include "hud/JoystickAttack.hpp"

namespace vastyn {

void SpritePlayerWeapon::onEnable() {
    if (!joystickAttack)
        joystickAttack = engine().componentAt<JoystickAttack>(controls::kAttackPanel);
    onUpdate();
}

void SpritePlayerWeapon::remapRefs(eng::RefRemap& remap) {
    remap(joystickAttack);
}

void SpritePlayerWeapon::onUpdate() {
    if (JoystickAttack* j = joystickAttack.get()) Aim(j->direction());
}

void SpritePlayerWeapon::Aim(eng::Vec2 d) {
    // Its right along the aim, facing the viewer: a turn about the view axis.
    const float z = eng::normalizeAngle(std::atan2(d.y, d.x) * eng::kRad2Deg);
    transform().setLocalEulerAngles({0, 0, z});
    if (d.x == 0) return;
    // In the world, whatever the hero's own turn: to the left, a half turn
    // about the right axis keeps the top of the weapon up.
    if (d.x > 0)
        transform().setEulerAngles({0, 0, z});
    else
        transform().setEulerAngles({180, 0, -z});
}

}  // namespace vastyn
