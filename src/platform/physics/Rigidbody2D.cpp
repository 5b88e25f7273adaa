/*
 * Keeps a body's authored settings and its motion usable whether or not a Box2D body exists.
 * Settings are stored in the fields and also written through to Box2D when there is a body, while
 * velocities live in Box2D then and in the fields otherwise. This code never assigns body_;
 * enabling, disabling and moving are passed on to PhysicsWorld. Changes of type, mass or fixed
 * rotation end in applyMass, which puts the authored mass back on the body.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace eng {

namespace {

b2BodyType toB2(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Velocities, world_, body_ and colliders_ keep their defaults, so a copy never shares the
// source's Box2D body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Behaviour(o),
      type_(o.type_),
      mass_(o.mass_),
      linearDrag_(o.linearDrag_),
      angularDrag_(o.angularDrag_),
      gravityScale_(o.gravityScale_),
      fixedRotation_(o.fixedRotation_) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    // SetType makes Box2D recompute the mass from densities. This must come after it, because
    // applyMass checks the body's current type.
    applyMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (body_)
        body_->SetLinearVelocity({velocity.x, velocity.y});
    else
        velocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    float w = degreesPerSecond * kDeg2Rad;
    if (body_)
        body_->SetAngularVelocity(w);
    else
        angularVelocity_ = w;
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (type_ != BodyType::Dynamic) return;
    // Without a body the impulse becomes a velocity change at once: impulse 6 on mass 2 adds 3.
    if (body_)
        body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    else if (mass_ > 0)
        velocity_ += impulse / mass_;
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN is refused too.
    if (!(mass > 0)) {
        Log::line("Physics: mass " + std::to_string(mass) + " is not positive; kept " +
                  std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (body_) applyMass();
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed);  // Box2D recomputes the mass from densities here
    applyMass();
}

Vec2 Rigidbody2D::position() const {
    if (!body_) {
        Vec3 p = transform().position();
        return {p.x, p.y};
    }
    // A transform write shows here only once it has been synced to Box2D.
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::applyMass() {
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Solid shapes at unit density give the centre and the shape of the inertia;
    // the authored mass scales them.
    b2MassData sum;
    sum.mass = 0;
    sum.center.SetZero();
    sum.I = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        sum.mass += md.mass;
        sum.center += md.mass * md.center;
        // ComputeMass gives inertia about the body's origin, which SetMassData also expects, so
        // plain sums suffice.
        sum.I += md.I;
    }
    b2MassData data;
    data.mass = mass_;
    if (sum.mass > 0) {
        data.center = (1.0f / sum.mass) * sum.center;
        // Unit-density masses 1 and 3 at x 0 and 4 put the centre at 3; with mass_ 2 the inertia
        // is halved.
        data.I = sum.I * (mass_ / sum.mass);
    } else {
        data.center.SetZero();
        // With no solid shape the body keeps its mass, but zero inertia means torques cannot turn
        // it.
        data.I = 0;
    }
    body_->SetMassData(&data);
}

void Rigidbody2D::onEnable() {
    world_ = &PhysicsWorld::install(engine());
    world_->rigidbodyEnabled(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->rigidbodyDisabled(*this);
}

void Rigidbody2D::onTransformChanged() {
    if (world_ && !world_->writingBack(this)) world_->rigidbodyMoved(*this);
}

}  // namespace eng
