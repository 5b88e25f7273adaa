/*
 * Mirrors colliders and rigid bodies into a Box2D world, steps it, and answers ray and circle
 * queries. Most notifications only flag a component and put it on a list; syncTransforms() works
 * the lists off before a step or query. Removal is different: detach() destroys the fixture at
 * once and reports the exits. After a step the new poses go back to the scene objects, and then
 * the contact callbacks run.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace eng {

namespace {

// Box2D would weld or reject a box thinner than its slop; authored zero sizes
// (placeholders) get this half extent instead.
constexpr float kMinHalfExtent = 0.005f;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool onMask(const Collider& c, uint32_t mask) {
    return (mask >> static_cast<uint32_t>(c.gameObject().layer())) & 1u;
}

// Box2D's broad phase grows its pair buffer by half whenever a step finds
// more overlapping pairs than ever before, which a crowd of zombies around the
// hero does late in a level. A new world grows it once to this many pairs (a
// few hundred kilobytes): as many fixtures on one spot as make that many
// pairs, found in one step of no time, then gone.
constexpr int kPairsAtStart = 16384;

void growPairBuffer(b2World& world) {
    // Stops at 182 fixtures, which make 16471 pairs; 181 would make only 16290.
    int fixtures = 1;
    while (fixtures * (fixtures - 1) / 2 < kPairsAtStart) ++fixtures;
    b2BodyDef def;  // static: it neither moves nor meets itself
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    for (int i = 0; i < fixtures; ++i) body->CreateFixture(&circle, 0.0f);
    // The step finds the pairs; once the body is gone, only the grown buffer remains.
    world.Step(0.0f, 1, 1);
    world.DestroyBody(body);
}

// Compares exactly, so even the smallest difference counts as a move.
bool samePose(const b2Body& b, Vec2 p, float angle) {
    const b2Vec2& q = b.GetPosition();
    return q.x == p.x && q.y == p.y && b.GetAngle() == angle;
}

// The collider's shape in the frame of a body at (p, angle): a circle as centre and
// radius, a box as centre and its two half axes (which need not stay square to each
// other under a tilted or scaled parent).
struct BodyShape {
    bool circle = false;
    // A circle fills the first three and leaves the rest at 0, so comparing all six works for both
    // kinds.
    float v[6] = {};
};

BodyShape shapeInBody(const Collider& c, Vec2 p, float angle) {
    const Transform& t = c.gameObject().transform();
    const Collider::Geometry g = c.geometry();
    const b2Rot q(angle);
    const b2Vec2 origin = toB2(p);
    const Vec3 wc = t.transformPoint({g.center.x, g.center.y, 0});
    // From world space into the body's frame: a centre at (3, 2) with the body at (1, 2) gives (2,
    // 0) at angle 0 and (0, -2) at a quarter turn.
    const b2Vec2 center = b2MulT(q, b2Vec2(wc.x, wc.y) - origin);
    const Vec3 s = t.lossyScale();
    BodyShape out;
    out.circle = g.circle;
    out.v[0] = center.x;
    out.v[1] = center.y;
    if (g.circle) {
        // A mirrored object has a negative scale, hence the absolute values: radius 0.5 at scale
        // (-2, 1) becomes 1.
        out.v[2] = std::fabs(g.radius) * std::max(std::fabs(s.x), std::fabs(s.y));
        return out;
    }
    // The half axes are scaled, turned in 3D and then flattened by dropping z. A box turned 60
    // degrees about y thus ends up half as wide.
    const Mat3& r = t.rotation();
    const Vec3 ua = r * Vec3{s.x * g.halfSize.x, 0, 0};
    const Vec3 va = r * Vec3{0, s.y * g.halfSize.y, 0};
    const b2Vec2 u = b2MulT(q, b2Vec2(ua.x, ua.y));
    const b2Vec2 v = b2MulT(q, b2Vec2(va.x, va.y));
    out.v[2] = u.x;
    out.v[3] = u.y;
    out.v[4] = v.x;
    out.v[5] = v.y;
    return out;
}

void setPolygon(b2PolygonShape& poly, const BodyShape& s) {
    const b2Vec2 c(s.v[0], s.v[1]);
    const b2Vec2 u(s.v[2], s.v[3]);
    const b2Vec2 v(s.v[4], s.v[5]);
    const float lu = u.Length(), lv = v.Length();
    // Dividing by both lengths would give the cosine of the angle between the axes, so this asks
    // whether they are more than a hair off square. Boxes that are too thin go to the branch
    // below, which widens them.
    if (lu >= kMinHalfExtent && lv >= kMinHalfExtent && std::fabs(b2Dot(u, v)) > 1e-4f * lu * lv) {
        // A box seen through a tilted parent: a parallelogram.
        const b2Vec2 pts[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        poly.Set(pts, 4);
        return;
    }
    // The direction of u alone sets the angle, and an axis of no length has none to give. Half
    // lengths 0 and 1 become 0.005 and 1.
    const float angle = lu > 0 ? std::atan2(u.y, u.x) : 0.0f;
    poly.SetAsBox(std::max(lu, kMinHalfExtent), std::max(lv, kMinHalfExtent), c, angle);
}

}  // namespace

// Box2D's own filter bits are 16 wide; the layer matrix and the group rule need 32.
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Both tables must allow the pair. The layer is the copy taken at attach or refilter, so a
        // layer change counts from the next sync. collides() does not check its indices;
        // setGroup() keeps groups within 0..31, and layers have to be in that range too.
        const Collider* a = colliderOf(fa);
        const Collider* b = colliderOf(fb);
        return w_.layers_.collides(a->filterLayer_, b->filterLayer_) &&
               w_.groups_.collides(a->group_, b->group_);
    }

private:
    const PhysicsWorld& w_;
};

// Creates the world on the first call and returns the same one afterwards, so each collider can
// call it when enabled.
PhysicsWorld& PhysicsWorld::install(Engine& engine) {
    if (auto* w = engine.service<PhysicsWorld>()) return *w;
    auto w = std::make_shared<PhysicsWorld>(engine);
    engine.addSystem(w.get());
    return engine.setService(std::move(w));
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      filter_(std::make_unique<Filter>(*this)) {
    growPairBuffer(*world_);
    // Box2D keeps only the pointer; filter_ owns the object.
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(false);
    pending_.reserve(256);
    dirtyColliders_.reserve(256);
    dirtyBodies_.reserve(128);
    massDirty_.reserve(128);
    bodies_.reserve(256);
    resync_.reserve(128);
    queryScratch_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    world_->SetGravity(toB2(gravity));
}

void PhysicsWorld::setIterations(int velocityIterations, int positionIterations) {
    // At least one pass of each kind, whatever is asked for.
    velocityIterations_ = std::max(1, velocityIterations);
    positionIterations_ = std::max(1, positionIterations);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    // Setting a rule to what it already is costs no refiltering. Invalid indices go on to
    // setCollision(), which logs them.
    if (LayerMatrix::valid(a) && LayerMatrix::valid(b) && layers_.collides(a, b) == collide) return;
    layers_.setCollision(a, b, collide);
    // Only noted here; existing contacts are looked at again in the next sync.
    refilterAll_ = syncNeeded_ = true;
}

bool PhysicsWorld::layerCollision(int a, int b) const {
    // The range checks come first because collides() shifts and indexes without checking.
    return LayerMatrix::valid(a) && LayerMatrix::valid(b) && layers_.collides(a, b);
}

void PhysicsWorld::setGroupCollision(int a, int b, bool collide) {
    if (LayerMatrix::valid(a) && LayerMatrix::valid(b) && groups_.collides(a, b) == collide) return;
    groups_.setCollision(a, b, collide);
    refilterAll_ = syncNeeded_ = true;
}

bool PhysicsWorld::groupCollision(int a, int b) const {
    return LayerMatrix::valid(a) && LayerMatrix::valid(b) && groups_.collides(a, b);
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

int PhysicsWorld::contactCount() const {
    return world_->GetContactCount();
}

// --- poses -----------------------------------------------------------------------

PhysicsWorld::Pose PhysicsWorld::poseOf(const GameObject& obj) {
    const Transform& t = obj.transform();
    const Vec3 p = t.position();
    // A turn of 30 degrees about z has -0.5 and 0.866 in the two entries used, which gives 30
    // degrees back; a half turn about y has 0 and 1, which gives 0.
    const Mat3& r = t.rotation();
    // The angle of the object's up axis: a half turn about y (a side-view object
    // facing left) mirrors the shapes but leaves the body's angle alone.
    return {{p.x, p.y}, std::atan2(-r.m[0][1], r.m[1][1])};
}

// Starts at the object itself and goes up, so the nearest body wins. One that is enabled but has
// no Box2D body yet is passed over; rigidbodyEnabled() collects its colliders later.
Rigidbody2D* PhysicsWorld::findRigidbody(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* rb = dynamic_cast<Rigidbody2D*>(&o->component(i));
            if (rb && rb->isActiveAndEnabled() && rb->body_) return rb;
        }
    }
    return nullptr;
}

// --- component notifications ------------------------------------------------------

void PhysicsWorld::addPending(Collider& c) {
    // The flag mirrors membership in the list, so a second call adds nothing. Whoever takes the
    // collider off the list has to clear the flag too.
    if (c.pending_) return;
    c.pending_ = true;
    pending_.push_back(&c);
    syncNeeded_ = true;
}

void PhysicsWorld::markDirty(Collider& c) {
    if (c.dirty_) return;
    c.dirty_ = true;
    dirtyColliders_.push_back(&c);
    syncNeeded_ = true;
}

void PhysicsWorld::colliderEnabled(Collider& c) {
    addPending(c);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    // The list holds bare pointers, so a collider that leaves before the next sync must come off
    // it now.
    if (c.pending_) {
        c.pending_ = false;
        std::erase(pending_, &c);
    }
    detach(c);
}

void PhysicsWorld::colliderMoved(Collider& c) {
    // Without a fixture there is nothing to move; attaching reads the pose of that moment.
    if (!c.fixture_) return;
    // A new parent may bring the collider under another rigid body.
    if (findRigidbody(c.gameObject()) != c.rigidbody_) {
        detach(c);
        // detach() has just run exit callbacks, which may have switched the collider off.
        if (c.isActiveAndEnabled()) addPending(c);
        return;
    }
    markDirty(c);
}

void PhysicsWorld::colliderShapeChanged(Collider& c) {
    markDirty(c);
}

void PhysicsWorld::colliderFilterChanged(Collider& c) {
    // Tells updateFixture() to read the layer again and refilter, even if the shape has not
    // changed.
    c.refilter_ = true;
    markDirty(c);
}

void PhysicsWorld::colliderMaterialChanged(Collider& c) {
    // The fixture must exist; the setters check that before they call.
    b2Fixture* f = c.fixture_;
    f->SetFriction(c.friction_);
    f->SetRestitution(c.bounciness_);
    // A contact keeps the mixed values from when it began, so each contact of this fixture has to
    // mix them anew. The list covers the whole body, hence the test for the fixture.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        if (k->GetFixtureA() != f && k->GetFixtureB() != f) continue;
        k->ResetFriction();
        k->ResetRestitution();
    }
}

// Ends the running pairs under the old kind; the next sync attaches the collider with its current
// settings, and touching pairs begin again.
void PhysicsWorld::colliderRebuild(Collider& c) {
    detach(c);
    if (c.isActiveAndEnabled()) addPending(c);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody2D& rb) {
    const Pose pose = poseOf(rb.gameObject());
    b2BodyDef def;
    def.type = rb.type_ == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
               : rb.type_ == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                              : b2_staticBody;
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    // Velocities saved by rigidbodyDisabled() take effect again here.
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.allowSleep = false;
    def.awake = true;
    rb.body_ = world_->CreateBody(&def);
    // writeBack() compares against this pose to tell whether the simulation has moved the body.
    rb.syncedPosition_ = pose.position;
    rb.syncedAngle_ = pose.angle;
    rb.applyMass();
    bodies_.push_back(&rb);

    // Colliders below that sat on a static body or an outer rigid body now move with this one.
    auto visit = [&](auto&& self, GameObject& o) -> void {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<Collider*>(&o.component(i));
            // The second search leaves out colliders that have a nearer rigid body of their own.
            if (c && c->fixture_ && c->rigidbody_ != &rb && findRigidbody(o) == &rb) {
                detach(*c);
                if (c->isActiveAndEnabled()) addPending(*c);
            }
        }
        for (size_t i = 0; i < o.childCount(); ++i)
            if (o.child(i)->activeInHierarchy()) self(self, *o.child(i));
    };
    visit(visit, rb.gameObject());
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Read while the body still exists, so that enabling it again carries on at the same speed.
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity();
    // Its colliders leave with it (reporting their exits); those still enabled
    // come back on whatever holds them next.
    while (!rb.colliders_.empty()) {
        // Takes the first one anew each round, since detach() shortens the list and its callbacks
        // may change it further.
        Collider* c = rb.colliders_.front();
        detach(*c);
        if (c->isActiveAndEnabled()) addPending(*c);
    }
    // Only after the colliders have let go: destroying a body destroys its fixtures, and their
    // fixture_ pointers would dangle.
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
    if (rb.dirty_) {
        rb.dirty_ = false;
        std::erase(dirtyBodies_, &rb);
    }
    // Comes after the loop because each detach() there may have listed the body again.
    if (rb.massDirty_) {
        rb.massDirty_ = false;
        std::erase(massDirty_, &rb);
    }
}

void PhysicsWorld::rigidbodyMoved(Rigidbody2D& rb) {
    if (!rb.body_ || rb.dirty_) return;
    rb.dirty_ = true;
    dirtyBodies_.push_back(&rb);
    syncNeeded_ = true;
}

// However many fixtures change, the mass is set once, at the end of the sync.
void PhysicsWorld::rigidbodyFixturesChanged(Rigidbody2D& rb) {
    if (rb.massDirty_) return;
    rb.massDirty_ = true;
    massDirty_.push_back(&rb);
    syncNeeded_ = true;
}

// --- Box2D side ---------------------------------------------------------------------

void PhysicsWorld::attach(Collider& c) {
    // Searched for now rather than when the collider was listed, so a rigid body enabled in the
    // meantime is found.
    Rigidbody2D* rb = findRigidbody(c.gameObject());
    b2Body* body;
    Pose pose;
    if (rb) {
        body = rb->body_;
        // The body's own pose, which the sync has already brought up to date, is the frame in
        // which the shape is measured.
        pose = {{body->GetPosition().x, body->GetPosition().y}, body->GetAngle()};
    } else {
        pose = poseOf(c.gameObject());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(pose.position);
        def.angle = pose.angle;
        c.ownBody_ = world_->CreateBody(&def);
        body = c.ownBody_;
    }
    const BodyShape s = shapeInBody(c, pose.position, pose.angle);
    // Kept so that updateFixture() can tell whether the shape has really changed.
    std::copy(std::begin(s.v), std::end(s.v), std::begin(c.shape_));
    // Box2D copies the shape into the fixture, so these can live on the stack.
    b2CircleShape circle;
    b2PolygonShape poly;
    b2FixtureDef def;
    if (s.circle) {
        circle.m_p.Set(s.v[0], s.v[1]);
        circle.m_radius = s.v[2];
        def.shape = &circle;
    } else {
        setPolygon(poly, s);
        def.shape = &poly;
    }
    // Density 0: the rigid body sets its authored mass itself.
    def.density = 0.0f;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    // The way back from fixture to collider for the filter, the queries and the contact tracker;
    // it holds until detach().
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.filterLayer_ = c.gameObject().layer();
    c.refilter_ = false;
    c.fixture_ = body->CreateFixture(&def);
    c.rigidbody_ = rb;
    if (rb) {
        rb->colliders_.push_back(&c);
        rigidbodyFixturesChanged(*rb);
    }
}

void PhysicsWorld::detach(Collider& c) {
    // Comes before the fixture test, so the collider leaves the dirty list in either case.
    if (c.dirty_) {
        c.dirty_ = false;
        std::erase(dirtyColliders_, &c);
    }
    if (!c.fixture_) return;
    c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    // Cleared before the callbacks below, so that simulated() is already false when they run.
    c.fixture_ = nullptr;
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c.rigidbody_) {
        c.rigidbody_ = nullptr;
        std::erase(rb->colliders_, &c);
        rigidbodyFixturesChanged(*rb);
    }
    // Last, once the collider is out of every list: the exit callbacks may do anything.
    contacts_.removed(c);
}

void PhysicsWorld::updateFixture(Collider& c) {
    b2Fixture* f = c.fixture_;
    b2Body* body = f->GetBody();
    bool resync = false;
    // A static body follows its object, whereas under a rigid body the shape is measured against
    // wherever that body stands.
    if (c.ownBody_) {
        const Pose pose = poseOf(c.gameObject());
        if (!samePose(*body, pose.position, pose.angle))
            body->SetTransform(toB2(pose.position), pose.angle);
    }
    const BodyShape s =
        shapeInBody(c, {body->GetPosition().x, body->GetPosition().y}, body->GetAngle());
    if (!std::equal(std::begin(s.v), std::end(s.v), std::begin(c.shape_))) {
        std::copy(std::begin(s.v), std::end(s.v), std::begin(c.shape_));
        // In place: the fixture and its contacts stay, so nothing ends and begins again.
        if (s.circle) {
            // The cast relies on a collider staying a circle or a box for as long as its fixture
            // lives.
            auto* circle = static_cast<b2CircleShape*>(f->GetShape());
            circle->m_p.Set(s.v[0], s.v[1]);
            circle->m_radius = s.v[2];
        } else {
            setPolygon(*static_cast<b2PolygonShape*>(f->GetShape()), s);
        }
        if (c.rigidbody_) rigidbodyFixturesChanged(*c.rigidbody_);
        resync = true;
    }
    if (c.refilter_) {
        c.refilter_ = false;
        c.filterLayer_ = c.gameObject().layer();
        f->Refilter();
        resync = true;  // also makes Box2D look for the new pairs at the next step
    }
    // Skips only repeats in a row. A body listed twice is just placed at its own pose twice.
    if (resync && (resync_.empty() || resync_.back() != body)) resync_.push_back(body);
}

void PhysicsWorld::refilterAll() {
    refilterAll_ = false;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    // One body is enough, since placing any of them makes Box2D look for new pairs across the
    // whole world.
    if (b2Body* b = world_->GetBodyList()) resync_.push_back(b);
}

void PhysicsWorld::syncTransforms() {
    // The order matters: bodies move first, because shapes are measured in their frames, then new
    // colliders attach and changed ones update. Masses come last, as the steps before may add to
    // that list.
    if (!syncNeeded_) return;
    syncNeeded_ = false;
    // Nothing here calls back into game code, so the lists hold still.
    for (Rigidbody2D* rb : dirtyBodies_) {
        rb->dirty_ = false;
        const Pose pose = poseOf(rb->gameObject());
        if (!samePose(*rb->body_, pose.position, pose.angle))
            rb->body_->SetTransform(toB2(pose.position), pose.angle);
        // Taken over here so that writeBack() does not mistake a move made by the game for one
        // made by the simulation.
        rb->syncedPosition_ = pose.position;
        rb->syncedAngle_ = pose.angle;
    }
    dirtyBodies_.clear();
    for (Collider* c : pending_) {
        c->pending_ = false;
        attach(*c);
    }
    pending_.clear();
    for (Collider* c : dirtyColliders_) {
        c->dirty_ = false;
        if (c->fixture_) updateFixture(*c);
    }
    dirtyColliders_.clear();
    if (refilterAll_) refilterAll();
    // Re-placing a body at its own pose brings its reshaped fixtures into the broad phase.
    for (b2Body* b : resync_) b->SetTransform(b->GetPosition(), b->GetAngle());
    resync_.clear();
    for (Rigidbody2D* rb : massDirty_) rb->applyMass();
    massDirty_.clear();
}

void PhysicsWorld::writeBack() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        // Static bodies are not moved by a step, so their objects keep the pose they were given.
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        if (p.x == rb->syncedPosition_.x && p.y == rb->syncedPosition_.y &&
            angle == rb->syncedAngle_)
            continue;
        Transform& t = rb->transform();
        // Set while the transform changes, so that the body's own colliders can ignore the
        // notification.
        writing_ = rb;
        if (angle != rb->syncedAngle_) {
            // Turn about the world's z axis, so a mirrored object turns the right way too.
            const Mat3 turn = Mat3::fromEuler({0, 0, (angle - rb->syncedAngle_) * kRad2Deg});
            t.setEulerAngles((turn * t.rotation()).toEuler());
        }
        // Box2D knows no depth, so z keeps its value.
        t.setPosition({p.x, p.y, t.position().z});
        writing_ = nullptr;
        // Stores Box2D's numbers rather than the transform's, so rounding on the way through Euler
        // angles does not look like a move.
        rb->syncedPosition_ = {p.x, p.y};
        rb->syncedAngle_ = angle;
    }
}

// Poses are written back before the callbacks, so game code sees where things are now. The
// callbacks wait until Step() has returned, because Box2D does not allow bodies or fixtures to be
// created or destroyed during a step.
void PhysicsWorld::fixedStep(float dt) {
    syncTransforms();
    world_->Step(dt, velocityIterations_, positionIterations_);
    writeBack();
    contacts_.afterStep(*world_);
}

// --- queries ---------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                                uint32_t layerMask) {
    // Brings in what has changed since the last step, so the ray meets the scene as it is now.
    syncTransforms();
    const Vec2 dir = direction.normalized();
    // Written as a negation so that a NaN distance is turned away too.
    if (dir == Vec2{} || !(maxDistance >= 0)) return std::nullopt;

    // Box2D does not see a shape from inside; a piercing shot stepping past one
    // element may start inside the next.
    struct Inside final : b2QueryCallback {
        b2Vec2 p;
        uint32_t mask;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            // Among several shapes around the point the oldest collider wins, whatever order Box2D
            // reports them in. The exact point test comes last, once the cheap ones have passed.
            if (onMask(*c, mask) && (!best || c->id() < best->id()) && f->TestPoint(p)) best = c;
            return true;
        }
    } inside;
    inside.p = toB2(origin);
    inside.mask = layerMask;
    b2AABB box;
    box.lowerBound = inside.p;
    box.upperBound = inside.p;
    world_->QueryAABB(&inside, box);
    // A start inside a shape counts as a hit at distance 0, with the normal facing back along the
    // ray.
    if (inside.best) return RaycastHit{inside.best, origin, -dir, 0.0f};
    // With distance 0 only the point test applies; Box2D needs a ray of some length.
    if (maxDistance <= 0) return std::nullopt;

    struct Nearest final : b2RayCastCallback {
        uint32_t mask;
        Collider* best = nullptr;
        // Above the 0..1 that Box2D reports, so the first hit is accepted and `best` is set before
        // its id is compared.
        float fraction = 2.0f;
        b2Vec2 point, normal;
        float ReportFixture(b2Fixture* f, const b2Vec2& pt, const b2Vec2& n, float fr) override {
            Collider* c = colliderOf(f);
            // Tells Box2D to ignore this fixture and go on with the ray unchanged.
            if (!onMask(*c, mask)) return -1.0f;
            if (fr < fraction || (fr == fraction && c->id() < best->id())) {
                best = c;
                fraction = fr;
                point = pt;
                normal = n;
            }
            // Cuts the ray off at this hit, so that shapes farther away need not be tested.
            return fr;
        }
    } ray;
    ray.mask = layerMask;
    const b2Vec2 p1 = toB2(origin);
    const b2Vec2 p2 = toB2(origin + dir * maxDistance);
    world_->RayCast(&ray, p1, p2);
    if (!ray.best) return std::nullopt;
    // The direction has length 1, so the fraction scales straight to a distance: 0.25 of 8 is 2.
    return RaycastHit{ray.best,
                      {ray.point.x, ray.point.y},
                      {ray.normal.x, ray.normal.y},
                      ray.fraction * maxDistance};
}

// Allocates a new list on each call; the other overload reuses the caller's.
std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    overlapCircle(center, radius, layerMask, out);
    return out;
}

size_t PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& out) {
    syncTransforms();
    // Emptied before the radius is checked, so a negative or NaN radius leaves no old results
    // behind.
    out.clear();
    if (!(radius >= 0)) return 0;
    struct Overlap final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        uint32_t mask;
        std::vector<Collider*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider* c = colliderOf(f);
            // Box2D offers whatever lies near the query box; this is the exact test. The circle is
            // already in world coordinates, hence the identity transform.
            if (onMask(*c, mask) &&
                b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    } q;
    q.circle.m_p = toB2(center);
    q.circle.m_radius = radius;
    q.identity.SetIdentity();
    q.mask = layerMask;
    q.out = &out;
    b2AABB box;
    box.lowerBound = toB2(center) - b2Vec2(radius, radius);
    box.upperBound = toB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&q, box);
    // The tree reports in no useful order; sorting by id puts the oldest collider first and makes
    // results repeatable.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
    return out.size();
}

}  // namespace eng
