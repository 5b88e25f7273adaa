/*
 * Keeps a collider's settings and passes changes on to the physics world. Setters store the value
 * first and notify the world only while a fixture exists; otherwise the value simply waits,
 * because attaching reads all settings afresh.
 */
#include "platform/physics/Collider.hpp"

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace eng {

// The world, fixture and body pointers keep their null defaults, so a copy never shares the
// original's fixture.
Collider::Collider(const Collider& o)
    : Component(o),
      offset_(o.offset_),
      friction_(o.friction_),
      bounciness_(o.bounciness_),
      group_(o.group_),
      isTrigger_(o.isTrigger_) {}

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Collision and trigger pairs are reported apart: the pair ends and begins anew.
    if (world_ && fixture_) world_->colliderRebuild(*this);
}

void Collider::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    geometryChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    if (world_ && fixture_) world_->colliderMaterialChanged(*this);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (world_ && fixture_) world_->colliderMaterialChanged(*this);
}

void Collider::setGroup(int group) {
    if (group < 0 || group >= 32) {
        Log::line("Physics: collision group " + std::to_string(group) + " is outside 0..31; kept " +
                  std::to_string(group_));
        return;
    }
    if (group == group_) return;
    group_ = group;
    if (world_ && fixture_) world_->colliderFilterChanged(*this);
}

Rigidbody2D* Collider::attachedRigidbody() const {
    // Inside the world the owner found at attach time counts; outside it, the one that would be
    // found now.
    if (fixture_) return rigidbody_;
    return PhysicsWorld::findRigidbody(gameObject());
}

void Collider::geometryChanged() {
    if (world_ && fixture_) world_->colliderShapeChanged(*this);
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::install(engine());
    world_->colliderEnabled(*this);
}

void Collider::onDisable() {
    // Called even without a fixture, as the collider may still be waiting to be attached.
    if (world_) world_->colliderDisabled(*this);
}

void Collider::onTransformChanged() {
    // Moves that the world itself writes to the rigid body's object are passed over: the fixture
    // has already moved with its body.
    if (world_ && !world_->writingBack(rigidbody_)) world_->colliderMoved(*this);
}

void Collider::onLayerChanged() {
    if (world_ && fixture_) world_->colliderFilterChanged(*this);
}

}  // namespace eng
