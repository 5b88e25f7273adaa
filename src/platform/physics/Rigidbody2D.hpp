#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

class b2Body;

namespace eng {

class Collider;
class PhysicsWorld;

// A Box2D body for its object and the colliders below it (down to the next rigid
// body). It never sleeps. Writing the object's transform teleports the body before
// the next step or query; after each step the body writes its pose back. Settings
// and velocity survive while the component is disabled or its object inactive.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    Rigidbody2D() = default;
    // Copies carry the authored settings and start at rest.
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise in the world plane.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // An instantaneous change of momentum at the centre of mass.
    void addImpulse(Vec2 impulse);

    // Authored mass, whatever the colliders' sizes (they only place the centre of
    // mass and shape the inertia); 1 by default.
    float mass() const { return mass_; }
    void setMass(float mass);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);

    // The body's position in the world as Box2D has it.
    Vec2 position() const;
    bool simulated() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onTransformChanged() override;

private:
    friend class PhysicsWorld;

    void applyMass();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = false;
    Vec2 velocity_{};            // kept while there is no body
    float angularVelocity_ = 0;  // radians per second, likewise

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    Vec2 syncedPosition_{};  // the pose last exchanged with the transform
    float syncedAngle_ = 0;
    bool dirty_ = false;
    bool massDirty_ = false;
};

}  // namespace eng
