#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// A collision shape on a scene object. It belongs to the nearest enabled
// Rigidbody2D on its object or an ancestor; without one it gets a static body of
// its own (floors, zones, pickups moved by their transform). Its layer is its
// object's layer. Enabling it (or activating its object) puts it into the world at
// the next step or query; disabling it takes it out at once and reports its exits
// inside that call. Moving, turning or resizing it updates the Box2D shape in
// place, so touching pairs carry on without an exit and a new enter.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports trigger callbacks and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // Mixed with the other collider's as Box2D does (sqrt of the product); 0.4 by default.
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Collision group 0..31 (see PhysicsWorld::setGroupCollision); 0 by default.
    int group() const { return group_; }
    void setGroup(int group);

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // In the Box2D world right now.
    bool simulated() const { return fixture_ != nullptr; }
    // Creation order: queries order by it.
    uint64_t id() const { return serial(); }

    void onEnable() override;
    void onDisable() override;
    void onTransformChanged() override;
    void onLayerChanged() override;

    // The shape in the collider's own 2D space, before its transform.
    struct Geometry {
        bool circle = false;
        Vec2 center;
        Vec2 halfSize;     // boxes
        float radius = 0;  // circles
    };
    virtual Geometry geometry() const = 0;

protected:
    Collider() = default;
    // Copies carry the authored settings only.
    Collider(const Collider& o);
    void geometryChanged();

private:
    friend class PhysicsWorld;

    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    int group_ = 0;
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
    Rigidbody2D* rigidbody_ = nullptr;
    float shape_[6] = {};  // the last shape given to Box2D, in its body's frame
    int filterLayer_ = 0;
    bool pending_ = false;
    bool dirty_ = false;
    bool refilter_ = false;
};

}  // namespace eng
