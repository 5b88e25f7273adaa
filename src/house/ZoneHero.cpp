/*
 * Looks the hero up once and answers from the kept references; x and setFeetLayer read the record
 * unchecked, so find must have returned true before them.
 */
#include "house/ZoneHero.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerController.hpp"
#include "hero/PlayerInfo.hpp"

namespace vastyn {

bool ZoneHero::find(eng::Engine& engine) {
    if (_info) return true;
    eng::GameObject* player = engine.find(hero::kPlayer);
    if (!player) return false;
    _info = player->getComponent<PlayerInfo>();
    _controller = player->getComponent<PlayerController>();
    return static_cast<bool>(_info);
}

float ZoneHero::x() const { return _info->thisTransform().position().x; }

// A hero without a controller counts as asking to go up.
bool ZoneHero::switchUp() const { return !_controller || _controller->switcherStairs(); }

void ZoneHero::setFeetLayer(int layer) const {
    if (eng::GameObject* legs = _info->goLegs()) legs->setLayer(layer);
}

}  // namespace vastyn
