/*
 * Holds a box's size, reports real changes to the base class and halves the size for the geometry.
 */
#include "platform/physics/BoxCollider2D.hpp"

namespace eng {

void BoxCollider2D::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    geometryChanged();
}

Collider::Geometry BoxCollider2D::geometry() const {
    Geometry g;
    g.circle = false;
    g.center = offset();
    g.halfSize = size_ * 0.5f;
    return g;
}

}  // namespace eng
