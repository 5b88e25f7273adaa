#pragma once

#include "platform/physics/Collider.hpp"

namespace eng {

// A circle in its object's space; the larger of the object's x and y scale sizes it.
class CircleCollider2D : public Behaviour<CircleCollider2D, Collider> {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius_(radius) {
        setOffset(offset);
    }

    // 0.5 by default.
    float radius() const { return radius_; }
    void setRadius(float radius);

    Geometry geometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
