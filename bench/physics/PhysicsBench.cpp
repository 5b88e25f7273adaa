// A house of 4 storeys (60 static slabs, ramps and walls, 40 trigger zones), the
// hero and 100 zombies walking (each a dynamic body with legs, contact and two hit
// areas), 200 ray casts per step: once through our layer and the engine's fixed
// step, once straight on Box2D with the same bodies, shapes, filters and game
// logic (gravity off while the legs touch, turn at the patrol ends). Prints the
// time per step of both, their ratio, and the allocations per step once running.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "AllocationCount.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

using eng::Vec2;

// --- the house, shared by both runs ----------------------------------------------------

constexpr float kStorey = 5.7499f;
constexpr float kDt = 0.02f;
// At 0.02 s a step, 50 steps make one iteration a simulated second. run and RatioReporter divide
// by this to get figures per step.
constexpr int kStepsPerIteration = 50;
constexpr int kRaysPerStep = 200;
constexpr int kZombies = 100;

// The values are bit positions. Box2D's category and mask words have 16 bits, so 15 is the highest
// layer the raw run can express.
enum Layer {
    kFloor = 8,
    kStairs = 9,
    kWall = 10,
    kZone = 11,
    kFeet = 12,
    kHeroContact = 13,
    kZombieContact = 14,
    kHit = 15
};
enum Group { kHeroZones = 1, kZombieParts = 2 };

// Which layers touch: feet stand on floors, meet walls and (hero only, by group) zones.
uint32_t layerRow(int layer) {
    // The table is kept symmetric, since Box2D lets two shapes touch only if each one's mask holds
    // the other's category. A layer without a row, such as kHit, touches nothing, but the raw
    // run's rays still find it because they test the category alone.
    switch (layer) {
        case kFloor:
        case kWall:
            return 1u << kFeet;
        case kZone:
            return 1u << kFeet;
        case kFeet:
            return (1u << kFloor) | (1u << kWall) | (1u << kZone);
        default:
            return 0;
    }
}

struct Box {
    Vec2 center, size;
    float angle;  // degrees
    int layer;
    bool trigger;
};

struct Walker {
    Vec2 start;
    float speed, minX, maxX;
};

struct Ray {
    Vec2 origin, direction;
};

struct House {
    std::vector<Box> statics;
    std::vector<Walker> zombies;
    Walker hero;
    std::vector<Ray> rays;
};

// Deterministic draws without the engine, so both runs see the same numbers.
struct Lcg {
    uint32_t s = 12345;
    float next() {
        // The unsigned product wraps modulo 2^32. Dropping the low 8 bits leaves 24, which a float
        // holds exactly, so dividing by 2^24 gives a value from 0 up to but not including 1.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

House buildHouse() {
    House h;
    Lcg r;
    for (int k = 0; k < 4; ++k) {
        // y is the top of the storey's floor: slabs 0.5 thick are centred 0.25 below it. Eight
        // slabs of 7.5 run without gaps from -30 to 30.
        const float y = k * kStorey;
        for (int i = 0; i < 8; ++i)
            h.statics.push_back({{-26.25f + 7.5f * i, y - 0.25f}, {7.5f, 0.5f}, 0, kFloor, false});
        for (float x : {-30.5f, 30.5f, -25.0f, 25.0f})
            h.statics.push_back({{x, y + kStorey * 0.5f}, {0.5f, kStorey}, 0, kWall, false});
    }
    for (int k = 0; k < 3; ++k)
        for (float x0 : {-20.0f, 0.0f, 15.0f}) {
            // Length and angle come from a rise of one storey over a run of 8: about 9.85 long at
            // 35.7 degrees. n is the unit normal on the upper side, and moving the centre back by
            // half the thickness puts the top face on the line from one floor to the next.
            const float run = 8, len = std::hypot(run, kStorey), a = std::atan2(kStorey, run);
            const Vec2 mid{x0 + run * 0.5f, k * kStorey + kStorey * 0.5f};
            const Vec2 n{-std::sin(a), std::cos(a)};
            h.statics.push_back({mid - n * 0.25f, {len, 0.5f}, a * eng::kRad2Deg, kStairs, false});
        }
    for (int k = 1; k < 4; ++k)
        h.statics.push_back({{27.5f, k * kStorey + 0.75f}, {1.5f, 1.5f}, 0, kWall, false});
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 10; ++i)
            h.statics.push_back(
                {{-27.0f + 6.0f * i, k * kStorey + 1.0f}, {1.0f, 2.0f}, 0, kZone, true});
    for (int z = 0; z < kZombies; ++z) {
        // Zombies go round the storeys in turn, 25 on each. The start height of 0.3 is the radius
        // of their legs, so they begin resting on the floor.
        const int k = z % 4;
        const float x = r.range(-21, 21);
        // Elements of a braced list are evaluated left to right, so the draws for speed, minX and
        // maxX come in a fixed order. Adding or moving a draw changes what is drawn after it.
        h.zombies.push_back(
            {{x, k * kStorey + 0.3f}, r.range(1.0f, 2.5f), x - r.range(2, 6), x + r.range(2, 6)});
    }
    h.hero = {{0, 0.4f}, 5.0f, -20.0f, 20.0f};
    for (int i = 0; i < kRaysPerStep; ++i) {
        const float dir = (i % 2) ? 1.0f : -1.0f;
        h.rays.push_back({{r.range(-20, 20), (i % 4) * kStorey + r.range(0.5f, 2.0f)},
                          Vec2{dir, r.range(-0.05f, 0.05f)}.normalized()});
    }
    return h;
}

const House& house() {
    static const House h = buildHouse();
    return h;
}

// --- our layer ---------------------------------------------------------------------------

struct LegsGravity : eng::Behaviour<LegsGravity> {
    eng::Rigidbody2D* body = nullptr;
    float airGravity = 5;
    // No contacts are counted here: a Stay turns gravity off and an Exit turns it on again, so
    // with several contacts the last callback decides. The raw run keeps a count instead.
    void onCollisionStay(eng::Collider&) override { body->setGravityScale(0); }
    void onCollisionExit(eng::Collider&) override { body->setGravityScale(airGravity); }
};

struct Patrol : eng::Behaviour<Patrol> {
    eng::Rigidbody2D* body = nullptr;
    Walker walk{};
    float direction = 1;
    void onFixedUpdate() override {
        const float x = transform().position().x;
        // The direction is part of the test so that a walker turns once at an end. At x = 20.1
        // with maxX 20 it turns left, and while it is still beyond 20 only minX is compared.
        if ((direction > 0 && x > walk.maxX) || (direction < 0 && x < walk.minX)) {
            direction = -direction;
            // Turning the root half round about y carries the children with it, so their offset
            // colliders change sides. The raw run has to rewrite its shapes for this.
            transform().setEulerAngles({0, direction > 0 ? 0.0f : 180.0f, 0});
        }
        body->setVelocity({direction * walk.speed, 0});
    }
};

struct Shooter : eng::Behaviour<Shooter> {
    eng::PhysicsWorld* world = nullptr;
    // At most kRaysPerStep, since it bounds an unchecked index into the house's rays; 0 skips the
    // casts.
    int rays = kRaysPerStep;
    long hits = 0;
    void onFixedUpdate() override {
        const uint32_t mask =
            eng::PhysicsWorld::layerBit(kHit) | eng::PhysicsWorld::layerBit(kWall);
        for (int i = 0; i < rays; ++i) {
            const Ray& r = house().rays[static_cast<size_t>(i)];
            if (world->raycast(r.origin, r.direction, 100, mask)) ++hits;
        }
    }
};

struct LayerScene {
    eng::Engine engine;
    eng::PhysicsWorld* world;
    Shooter* shooter = nullptr;

    explicit LayerScene(int rays) {
        eng::Log::setEcho(false);
        // The world and its collision rules are in place before the scene loads. build runs inside
        // loadSceneNow and sets shooter, so the ray count can be assigned only after that.
        world = &eng::PhysicsWorld::install(engine);
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) world->setLayerCollision(a, b, (layerRow(a) >> b) & 1u);
        // The layer table lets all feet meet zones; this rule takes the zombies' feet out, while
        // the hero's legs are given no group and still meet them.
        world->setGroupCollision(kHeroZones, kZombieParts, false);
        engine.registerScene(0, "Bench", [this](eng::Engine& e) { build(e); });
        engine.loadSceneNow(0);
        shooter->rays = rays;
    }

    void walker(eng::Engine& e, const Walker& w, bool hero) {
        eng::GameObject& root = e.createObject(hero ? "_Player" : "Zombie");
        root.transform().setPosition({w.start.x, w.start.y, 0});
        auto& rb = root.addComponent<eng::Rigidbody2D>();
        rb.setFixedRotation(true);
        auto& patrol = root.addComponent<Patrol>();
        patrol.body = &rb;
        patrol.walk = w;
        eng::GameObject& legs = root.createChild("Legs");
        legs.setLayer(kFeet);
        auto& legsCol = legs.addComponent<eng::CircleCollider2D>(hero ? 0.4f : 0.3f);
        legsCol.setFriction(0);
        if (!hero) legsCol.setGroup(kZombieParts);
        auto& g = legs.addComponent<LegsGravity>();
        g.body = &rb;
        g.airGravity = hero ? 14.0f : 5.0f;
        eng::GameObject& contact = root.createChild("Contact");
        contact.setLayer(hero ? kHeroContact : kZombieContact);
        contact.addComponent<eng::CircleCollider2D>(0.4f, Vec2{0.2f, 0.8f});
        if (hero) return;
        eng::GameObject& health = root.createChild("Health");
        for (auto [name, size, offset] :
             {std::tuple{"Body", Vec2{0.6f, 1.2f}, Vec2{0.1f, 1.0f}},
              std::tuple{"Head", Vec2{0.4f, 0.4f}, Vec2{0.15f, 1.8f}}}) {
            eng::GameObject& hit = health.createChild(name);
            hit.setLayer(kHit);
            auto& box = hit.addComponent<eng::BoxCollider2D>(size, offset);
            box.setTrigger(true);
            box.setGroup(kZombieParts);
        }
    }

    void build(eng::Engine& e) {
        for (const Box& b : house().statics) {
            eng::GameObject& o = e.createObject("Static");
            o.transform().setPosition({b.center.x, b.center.y, 0});
            o.transform().setEulerAngles({0, 0, b.angle});
            o.setLayer(b.layer);
            auto& c = o.addComponent<eng::BoxCollider2D>(b.size);
            c.setTrigger(b.trigger);
            if (b.layer == kZone) c.setGroup(kHeroZones);
        }
        walker(e, house().hero, true);
        for (const Walker& w : house().zombies) walker(e, w, false);
        eng::GameObject& gun = e.createObject("Gun");
        shooter = &gun.addComponent<Shooter>();
        shooter->world = world;
    }

    void step() { engine.frame(kDt); }
};

// --- raw Box2D --------------------------------------------------------------------------------

struct RawWalker {
    b2Body* body = nullptr;
    std::vector<b2Fixture*> mirrored;  // shapes that flip with the facing
    Walker walk{};
    float direction = 1, airGravity = 5;
    int legsContacts = 0;
};

struct RawListener final : b2ContactListener {
    void count(b2Contact* c, int d) {
        for (b2Fixture* f : {c->GetFixtureA(), c->GetFixtureB()})
            if (auto* w = reinterpret_cast<RawWalker*>(f->GetUserData().pointer))
                w->legsContacts += d;
    }
    void BeginContact(b2Contact* c) override { count(c, 1); }
    void EndContact(b2Contact* c) override { count(c, -1); }
};

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    RawListener listener;
    std::vector<RawWalker> walkers;
    int rays = kRaysPerStep;
    long hits = 0;

    static b2Filter filter(int layer, bool zombie) {
        b2Filter f;
        f.categoryBits = static_cast<uint16_t>(1u << layer);
        // For a zombie's legs the row 0x0D00 (floor, wall, zone) becomes 0x0500. Clearing one side
        // is enough, as Box2D needs both masks to agree.
        uint32_t row = layerRow(layer);
        if (zombie) row &= ~(1u << kZone);  // the group rule, folded into the mask
        f.maskBits = static_cast<uint16_t>(row);
        return f;
    }

    b2Fixture* add(b2Body* b, const b2Shape& s, int layer, bool sensor, bool zombie,
                   float friction = 0.4f) {
        b2FixtureDef d;
        d.shape = &s;
        // No density, so fixtures add no mass; walker sets it by hand. CreateFixture copies the
        // shape, so callers may pass one from the stack.
        d.density = 0;
        d.friction = friction;
        d.isSensor = sensor;
        d.filter = filter(layer, zombie);
        return b->CreateFixture(&d);
    }

    explicit RawScene(int rayCount) : rays(rayCount) {
        // Sleeping bodies would drop out of the simulation and make steps cheaper, so none may
        // sleep.
        world.SetAllowSleeping(false);
        world.SetContactListener(&listener);
        for (const Box& bx : house().statics) {
            b2BodyDef d;
            d.position.Set(bx.center.x, bx.center.y);
            d.angle = bx.angle * eng::kDeg2Rad;
            b2PolygonShape p;
            p.SetAsBox(bx.size.x * 0.5f, bx.size.y * 0.5f);
            add(world.CreateBody(&d), p, bx.layer, bx.trigger, false);
        }
        // Legs fixtures hold the addresses of elements of this vector. The reserve covers the hero
        // and the zombies, so emplace_back doesn't move them; adding walkers means raising it.
        walkers.reserve(kZombies + 1);
        walker(house().hero, true);
        for (const Walker& w : house().zombies) walker(w, false);
    }

    void walker(const Walker& w, bool hero) {
        RawWalker& rw = walkers.emplace_back();
        rw.walk = w;
        rw.airGravity = hero ? 14.0f : 5.0f;
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(w.start.x, w.start.y);
        d.fixedRotation = true;
        d.allowSleep = false;
        rw.body = world.CreateBody(&d);
        b2CircleShape legs;
        legs.m_radius = hero ? 0.4f : 0.3f;
        b2Fixture* lf = add(rw.body, legs, kFeet, false, !hero, 0);
        lf->GetUserData().pointer = reinterpret_cast<uintptr_t>(&rw);
        b2CircleShape contact;
        contact.m_radius = 0.4f;
        contact.m_p.Set(0.2f, 0.8f);
        rw.mirrored.push_back(
            add(rw.body, contact, hero ? kHeroContact : kZombieContact, false, !hero));
        if (!hero) {
            b2PolygonShape body, head;
            body.SetAsBox(0.3f, 0.6f, b2Vec2(0.1f, 1.0f), 0);
            head.SetAsBox(0.2f, 0.2f, b2Vec2(0.15f, 1.8f), 0);
            rw.mirrored.push_back(add(rw.body, body, kHit, true, true));
            rw.mirrored.push_back(add(rw.body, head, kHit, true, true));
        }
        b2MassData m{1.0f, b2Vec2(0, 0), 0};
        rw.body->SetMassData(&m);
    }

    struct Nearest final : b2RayCastCallback {
        uint16_t mask = 0;
        b2Fixture* best = nullptr;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
            // -1 makes Box2D skip this fixture and go on. Returning the fraction cuts the ray at
            // the hit, so a later report is nearer and the last one kept is the nearest. Sensors
            // are reported too, which the hit areas need.
            if (!(f->GetFilterData().categoryBits & mask)) return -1;
            best = f;
            return fraction;
        }
    };

    void step() {
        for (RawWalker& w : walkers) {
            const float x = w.body->GetPosition().x;
            if ((w.direction > 0 && x > w.walk.maxX) || (w.direction < 0 && x < w.walk.minX)) {
                w.direction = -w.direction;
                for (b2Fixture* f : w.mirrored) {
                    if (f->GetType() == b2Shape::e_circle) {
                        auto* c = static_cast<b2CircleShape*>(f->GetShape());
                        c->m_p.x = -c->m_p.x;
                    } else {
                        auto* p = static_cast<b2PolygonShape*>(f->GetShape());
                        // Vertices 0 and 2 of a box made by SetAsBox are opposite corners, so half
                        // their difference gives the half extents. The head starts with corners
                        // (-0.05, 1.6) and (0.35, 2.0): the halves are 0.2 and 0.2, and its centre
                        // moves from x = 0.15 to -0.15.
                        const b2Vec2 half = 0.5f * (p->m_vertices[2] - p->m_vertices[0]);
                        p->SetAsBox(std::fabs(half.x), std::fabs(half.y),
                                    b2Vec2(-p->m_centroid.x, p->m_centroid.y), 0);
                    }
                }
                // The pose doesn't change, but SetTransform makes Box2D recompute the fixtures'
                // bounds in the broad phase, which editing shapes in place doesn't do.
                w.body->SetTransform(w.body->GetPosition(), w.body->GetAngle());
            }
            w.body->SetLinearVelocity(b2Vec2(w.direction * w.walk.speed, 0));
        }
        const uint16_t mask = static_cast<uint16_t>((1u << kHit) | (1u << kWall));
        for (int i = 0; i < rays; ++i) {
            const Ray& r = house().rays[static_cast<size_t>(i)];
            Nearest n;
            n.mask = mask;
            const b2Vec2 p1(r.origin.x, r.origin.y);
            world.RayCast(&n, p1, p1 + 100.0f * b2Vec2(r.direction.x, r.direction.y));
            if (n.best) ++hits;
        }
        // Contacts begin and end inside Step, so the gravity scales are set after it and act in
        // the next step. 8 and 3 are the velocity and position iterations.
        world.Step(kDt, 8, 3);
        for (RawWalker& w : walkers)
            w.body->SetGravityScale(w.legsContacts > 0 ? 0.0f : w.airGravity);
    }
};

// --- benchmarks ---------------------------------------------------------------------------------

template <class Scene>
void run(benchmark::State& state, Scene& scene, const long& hits) {
    for (int i = 0; i < kStepsPerIteration; ++i) scene.step();  // warm the pools up
    // hits is a reference to the scene's running total, so the difference leaves out the warm-up.
    const long hits0 = hits;
    for (auto _ : state)
        for (int i = 0; i < kStepsPerIteration; ++i) scene.step();
    const double steps = static_cast<double>(state.iterations()) * kStepsPerIteration;
    // A rate inverted is elapsed time divided by steps, so the counter reads as time per step.
    state.counters["step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits/step"] = static_cast<double>(hits - hits0) / steps;
    // Counted after the timed loop (the clock has stopped), so nothing of the harness is in it.
    const bench::Allocations before = bench::allocationsSoFar();
    constexpr int kCounted = 4 * kStepsPerIteration;
    for (int i = 0; i < kCounted; ++i) scene.step();
    const bench::Allocations after = bench::allocationsSoFar();
    // The C++ allocations are in mallocs too, because the counting operator new calls malloc; the
    // two figures overlap and shouldn't be summed.
    const long news = after.news - before.news, mallocs = after.mallocs - before.mallocs;
    state.counters["news/step"] = static_cast<double>(news) / kCounted;
    state.counters["mallocs/step"] = static_cast<double>(mallocs) / kCounted;
}

void BM_Layer(benchmark::State& state) {
    LayerScene scene(static_cast<int>(state.range(0)));
    run(state, scene, scene.shooter->hits);
    state.counters["touching"] = static_cast<double>(scene.world->touchingPairCount());
}
// The argument is the number of ray casts per step; 0 shows the bodies and contacts alone.
BENCHMARK(BM_Layer)->Arg(kRaysPerStep)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RawBox2D(benchmark::State& state) {
    RawScene scene(static_cast<int>(state.range(0)));
    run(state, scene, scene.hits);
}
// The arguments must match those of BM_Layer, since the reporter pairs results by them.
BENCHMARK(BM_RawBox2D)->Arg(kRaysPerStep)->Arg(0)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the two for each argument once both have run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median is reported after the single runs and overwrites them. The
        // CPU time is per iteration in the benchmark's unit, microseconds for both, so 5000 for 50
        // steps is stored as 100.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                perStep_[r.run_name.function_name][r.run_name.args] =
                    r.GetAdjustedCPUTime() / kStepsPerIteration;
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // operator[] adds an empty entry for a benchmark that was filtered out, so the loop then
        // prints nothing or skips the argument. Adding to a map leaves references to its other
        // entries valid.
        for (const auto& [args, layer] : perStep_["BM_Layer"]) {
            auto raw = perStep_["BM_RawBox2D"].find(args);
            if (raw == perStep_["BM_RawBox2D"].end()) continue;
            std::printf(
                "%s ray casts per step: layer %.1f us, raw Box2D %.1f us per step, ratio %.3f "
                "(target <= 1.25)\n",
                args.c_str(), layer, raw->second, layer / raw->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> perStep_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
