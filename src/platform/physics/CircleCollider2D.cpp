/*
 * Holds a circle's radius, reports real changes to the base class and hands it out as geometry.
 */
#include "platform/physics/CircleCollider2D.hpp"

namespace eng {

void CircleCollider2D::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    geometryChanged();
}

Collider::Geometry CircleCollider2D::geometry() const {
    Geometry g;
    g.circle = true;
    g.center = offset();
    g.radius = radius_;
    return g;
}

}  // namespace eng
