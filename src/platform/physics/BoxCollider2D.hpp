#pragma once

#include "platform/physics/Collider.hpp"

namespace eng {

// An axis-aligned box in its object's space, turned and scaled with the object.
class BoxCollider2D : public Behaviour<BoxCollider2D, Collider> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size) { setOffset(offset); }

    // Width and height before the object's scale; (1, 1) by default.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    Geometry geometry() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace eng
