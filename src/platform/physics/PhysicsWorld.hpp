#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/ContactTracker.hpp"
#include "platform/physics/LayerMatrix.hpp"

class b2World;
class b2Body;

namespace eng {

class Collider;
class Rigidbody2D;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

// The 2D physics of a scene: a Box2D world stepped once per fixed step, after the
// step callbacks. Bodies and colliders are components (Rigidbody2D, BoxCollider2D,
// CircleCollider2D) that register themselves here; this class owns the Box2D side,
// the layer and group rules, the queries and the contact callbacks. The first
// enabled body or collider installs it if the game has not.
//
// Order inside one fixed step: pending transform and shape changes go to Box2D,
// Box2D steps, bodies write their pose back to their transforms, then the touching
// pairs are compared with the last step and reported to the components on each
// collider's own object: all exits, then all enters, then a stay for every touching
// pair (new ones included). Box2D decides touching where a step begins, so a report
// sees the shapes one step behind the poses just written. Box2D is never locked
// while game code runs, so callbacks may change anything; what they change reaches
// Box2D at the next step or query. Pairs need a dynamic body on one side (Box2D's
// rule): static and kinematic colliders never meet each other.
//
// What the hero's way of moving needs (he replaces his whole velocity every step
// and switches gravity 0 / 14 from his feet's contacts), proved on stair ramps one
// storey (5.7499) high and 5.75 to 11.5 long:
// - feet: a circle collider with friction 0. Walking into a ramp then becomes
//   sliding up it at the ramp's share of the velocity (speed x cos of the slope);
//   Box2D's default 0.4 brakes that to about 60 % on a 45 degree flight. No extra
//   skin is needed: Box2D's 0.01 polygon skin keeps him 0.005 above the surface and
//   rolls the circle over the seams between floor, flight and landing;
// - the hero's body: fixed rotation, and no sleeping (every body here; Box2D would
//   otherwise ignore gravity scale writes and pickups moved onto a still hero);
// - the stay on the step a contact begins sets gravity 0 at once; with velocity
//   (0, 0) he then stands still on a flight or landing (within 1e-5 over 2 s, the
//   last of Box2D's position correction);
// - Box2D's defaults otherwise: 8 velocity and 3 position iterations.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t layerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

    // Creates the world, registers it as a service and a system, and returns it
    // (or the one already installed).
    static PhysicsWorld& install(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }

    // World gravity, an authored setting; (0, -9.81) by default.
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    void setIterations(int velocityIterations, int positionIterations);

    // --- layers and groups ---
    void setLayerName(int layer, std::string name) { layers_.setName(layer, std::move(name)); }
    const std::string& layerName(int layer) const { return layers_.name(layer); }
    // -1 when no layer has that name.
    int nameToLayer(std::string_view name) const { return layers_.indexOf(name); }
    void setLayerCollision(int a, int b, bool collide);
    bool layerCollision(int a, int b) const;
    // Two colliders touch only when their layers touch and their groups touch
    // (Collider::setGroup; group 0 by default, every group touches every other).
    void setGroupCollision(int a, int b, bool collide);
    bool groupCollision(int a, int b) const;
    const LayerMatrix& layers() const { return layers_; }
    const LayerMatrix& groups() const { return groups_; }

    // --- queries (triggers included; pending transform writes are applied first) ---
    // The nearest collider on `layerMask` along the ray. A collider that contains the
    // origin is hit at distance 0 (the lowest id when several do), with the normal
    // facing back along the ray.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers);
    // Every collider on `layerMask` that overlaps the circle, in creation order.
    std::vector<Collider*> overlapCircle(Vec2 center, float radius,
                                         uint32_t layerMask = kAllLayers);
    // The same into a caller's buffer (cleared first); returns the count.
    size_t overlapCircle(Vec2 center, float radius, uint32_t layerMask,
                         std::vector<Collider*>& out);

    // Sends pending transform writes, shape changes and new colliders to Box2D now.
    // Each step and each query does this itself.
    void syncTransforms();

    // --- statistics for tests and benchmarks ---
    size_t touchingPairCount() const { return contacts_.touchingCount(); }
    int bodyCount() const;
    int contactCount() const;

    // EngineSystem
    void fixedStep(float dt) override;

private:
    friend class Collider;
    friend class Rigidbody2D;
    class Filter;
    struct Pose {
        Vec2 position;
        float angle = 0;  // radians, counter-clockwise
    };

    static Pose poseOf(const GameObject& obj);
    static Rigidbody2D* findRigidbody(const GameObject& obj);

    // Called by the components.
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderMoved(Collider& c);
    void colliderShapeChanged(Collider& c);
    void colliderFilterChanged(Collider& c);
    void colliderMaterialChanged(Collider& c);
    void colliderRebuild(Collider& c);
    void rigidbodyEnabled(Rigidbody2D& rb);
    void rigidbodyDisabled(Rigidbody2D& rb);
    void rigidbodyMoved(Rigidbody2D& rb);
    void rigidbodyFixturesChanged(Rigidbody2D& rb);
    // True while `rb` writes its pose back: its own and its colliders' transform
    // notifications are echoes, not moves.
    bool writingBack(const Rigidbody2D* rb) const { return rb && rb == writing_; }

    void addPending(Collider& c);
    void markDirty(Collider& c);
    void attach(Collider& c);
    // Takes the collider out of Box2D and reports its exits.
    void detach(Collider& c);
    void updateFixture(Collider& c);
    void refilterAll();
    void writeBack();

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    LayerMatrix layers_;
    LayerMatrix groups_;
    ContactTracker contacts_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;

    std::vector<Collider*> pending_;         // enabled, waiting for a fixture
    std::vector<Collider*> dirtyColliders_;  // moved, reshaped or refiltered
    std::vector<Rigidbody2D*> dirtyBodies_;  // moved by a transform write
    std::vector<Rigidbody2D*> massDirty_;    // fixtures came or went
    std::vector<Rigidbody2D*> bodies_;       // every enabled rigid body, in enable order
    std::vector<b2Body*> resync_;
    std::vector<Collider*> queryScratch_;
    bool syncNeeded_ = false;
    bool refilterAll_ = false;
    const Rigidbody2D* writing_ = nullptr;
};

}  // namespace eng
