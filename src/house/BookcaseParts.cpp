/*
 * Finds the hero's moves for the bookcases and shifts him sideways out of a box about to turn
 * solid.
 */
#include "house/BookcaseParts.hpp"

#include <cmath>

#include "hero/HeroPaths.hpp"
#include "hero/PlayerAction.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"

namespace vastyn::bookcase {

PlayerAction* findPlayerAction(eng::Engine& engine) {
    return engine.componentAt<PlayerAction>(hero::kPlayer);
}

void clearHeroFrom(eng::Engine& engine, const eng::BoxCollider2D& box) {
    eng::GameObject* player = engine.find(hero::kPlayer);
    if (!player || !player->activeInHierarchy()) return;
    eng::GameObject* legs = player->findChild(hero::kLegs);
    auto* feet = legs ? legs->getComponent<eng::CircleCollider2D>() : nullptr;
    if (!feet || !feet->isActiveAndEnabled()) return;

    const eng::Transform& t = box.transform();
    const eng::Vec3 center = t.transformPoint({box.offset().x, box.offset().y, 0});
    const eng::Vec3 scale = t.lossyScale();
    // Absolute values, because a mirrored object has a negative scale.
    const float halfW = std::fabs(box.size().x * scale.x) / 2;
    const float halfH = std::fabs(box.size().y * scale.y) / 2;
    const eng::Vec3 f = legs->transform().transformPoint({feet->offset().x, feet->offset().y, 0});
    const float r = feet->radius();
    // The foot circle is tested as a square, and one that merely touches the box counts as clear.
    if (std::fabs(f.x - center.x) >= halfW + r || std::fabs(f.y - center.y) >= halfH + r) return;

    // A hair more than touching, so the box stops him rather than holds him.
    const float side = f.x < center.x ? -1.0f : 1.0f;
    // For a box centred at 10 with half width 1 and feet of radius 0.3 at 9.6, x is 8.68.
    const float x = center.x + side * (halfW + r + 0.02f);
    eng::Vec3 p = player->transform().position();
    // The whole hero moves by the distance his feet need, here -0.92, since the legs may sit off
    // his centre.
    player->transform().setPosition({p.x + (x - f.x), p.y, p.z});
}

}  // namespace vastyn::bookcase
