/*
 * Builds one solid piece as a child object whose transform carries the place and the turn, while
 * the size goes to the box and the scale stays untouched.
 */
#include "house/HouseColliders.hpp"

#include "platform/physics/BoxCollider2D.hpp"

namespace vastyn {

eng::GameObject& HouseColliders::addBox(eng::GameObject& parent, std::string name, eng::Vec2 center,
                                        eng::Vec2 size, float degrees, int layer) {
    eng::GameObject& piece = parent.createChild(std::move(name));
    piece.transform().setLocalPosition({center.x, center.y, 0});
    piece.transform().setLocalEulerAngles({0, 0, degrees});
    piece.setLayer(layer);
    piece.addComponent<eng::BoxCollider2D>(size);
    return piece;
}

}  // namespace vastyn
