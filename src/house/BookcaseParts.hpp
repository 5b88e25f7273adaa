#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class BoxCollider2D;
}

namespace vastyn {

class PlayerAction;

// What both kinds of bookcase do alike.
namespace bookcase {

// The child that carries the solid box.
inline constexpr const char* kCollision = "Collision";

// The hero's moves, once he is in the scene.
PlayerAction* findPlayerAction(eng::Engine& engine);

// A hero whose feet stand where the box turns solid would be squeezed between
// it and the floor; he is moved out to its nearer end first.
void clearHeroFrom(eng::Engine& engine, const eng::BoxCollider2D& box);

}  // namespace bookcase
}  // namespace vastyn
