// The level-2 SMG (800 shots a minute; 1200 fully upgraded) held on 30
// stand-in zombies for 10 s of game time at 60 frames a second: the weapon
// set, the hit registry, the tracer pool, the spread indicator and the camera
// as a level builds them, on real Box2D. Prints the time per frame with the
// trigger held and with it let go (their difference is the shooting's work),
// the rays and bullets per frame, the tracers the pool grew to, and the
// allocations per frame once the pool has grown (the target is 0).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocationCount.hpp"
#include "core/CameraController.hpp"
#include "core/Data.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/JoystickAttack.hpp"
#include "platform/core/Core.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "weapons/IControllableHitting.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/Magazine.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/PoolShootingLine.hpp"
#include "weapons/WeaponSG.hpp"
#include "weapons/WeaponsBuilder.hpp"

namespace {

using eng::Vec2;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerRun = 600;  // 10 s of game time
constexpr int kZombies = 30;
constexpr int kZombieLayer = 20;

// A zombie's hit area as the shots meet it: it takes the bullet's damage and
// 100 of its health, as a zombie body does.
struct StandInZombie : eng::Behaviour<StandInZombie>, vastyn::IControllableHitting {
    long long damageTaken = 0;
    int Hit(int damage, Vec2, Vec2) override {
        damageTaken += damage;
        return 100;
    }
    Vec2 SizeCollider() const override { return {0.6f, 1.8f}; }
    void DeathBookcase() override {}
};

struct Scene {
    explicit Scene(int shotsPerMinute) {
        eng::Log::setEcho(false);  // the weapon's start-up line, once per run
        engine = std::make_unique<eng::Engine>();
        eng::Engine& e = *engine;
        eng::PhysicsWorld::install(e);
        auto& registry = e.createObject("_Game").addComponent<vastyn::ListElementsForHitting>();
        e.createObject("Main Camera").addComponent<vastyn::CameraController>();

        // Zombies in a loose crowd ahead, some in line with others.
        for (int i = 0; i < kZombies; ++i) {
            eng::GameObject& z = e.createObject("Zombie");
            z.setLayer(kZombieLayer);
            z.transform().setPosition({4.0f + 1.3f * static_cast<float>(i % 15),
                                       0.9f + 0.35f * static_cast<float>(i / 15), 0});
            auto& box = z.addComponent<eng::BoxCollider2D>(Vec2{0.6f, 1.8f});
            registry.SetIControllHitting(box, z.addComponent<StandInZombie>());
        }

        // The level-2 SMG: 30 damage, 35 hundredths of spread, 40 rounds.
        eng::GameObject& tpl = e.createTemplate("SMG");
        auto& magazine = tpl.addComponent<vastyn::Magazine>();
        magazine.countBullets = 1000000;
        auto& smg = tpl.addComponent<vastyn::WeaponSG>();
        smg.healthBullet = 100;
        smg.pushForce = 0.08f;
        smg.UpgradeDamage(30);
        smg.UpgradeFireRate(shotsPerMinute);
        smg.UpgradeSpread(35);
        smg.UpgradeMagazin(40);
        e.createObject("Data").addComponent<vastyn::Data>().prefabsWeapons.emplace_back(&tpl);

        // The attack joystick, held along the hero's facing.
        eng::GameObject& canvases = e.createObject("Canvases");
        eng::GameObject& panel = e.createObject("CanvasPanel", &canvases);
        joystick = &e.createObject("AttackPanel", &panel).addComponent<vastyn::JoystickAttack>();

        vastyn::ShootingTuning shooting;
        shooting.enemyLayer.push_back(kZombieLayer);
        manager = &vastyn::buildWeaponSet(e, vastyn::WeaponsContent{}, shooting);
        manager->trPointShot = &e.createObject("Muzzle");
        manager->trPointShot->transform().setPosition({0.7f, 1.4f, 0});
        e.frame(kFrame);
        aim();
    }

    // Without a hero, a dry magazine refills at once and the reload ends the aim: aim again.
    void aim() {
        if (!joystick->aiming()) joystick->onPointerDown({1, {1300, 600}, {1300, 600}, {}});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            aim();
            engine->frame(kFrame);
        }
    }

    std::unique_ptr<eng::Engine> engine;
    vastyn::JoystickAttack* joystick = nullptr;
    vastyn::ManagerWeapons* manager = nullptr;
};

void run(benchmark::State& state, bool firing) {
    Scene scene(static_cast<int>(state.range(0)));
    // Warm-up: the tracer pool made and grown to the most on show at once, the
    // sequence pools filled.
    scene.manager->StartAttack();
    scene.frames(3 * 60);
    if (!firing) scene.manager->EndAttack();
    scene.frames(60);

    const auto& stats = scene.manager->shotStats();
    const long long rays0 = stats.raysCast, bullets0 = stats.bullets;
    long long frames = 0;
    for (auto _ : state) {
        scene.frames(kFramesPerRun);
        frames += kFramesPerRun;
    }
    const double n = static_cast<double>(frames);
    state.counters["frame"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rays/frame"] = static_cast<double>(stats.raysCast - rays0) / n;
    state.counters["bullets/frame"] = static_cast<double>(stats.bullets - bullets0) / n;
    // Counted after the timed loop (the clock has stopped), so nothing of the harness is in it.
    const bench::Allocations before = bench::allocationsSoFar();
    constexpr int kCounted = 4 * kFramesPerRun;
    scene.frames(kCounted);
    // Both read before the counters are written: each written counter is a map node.
    const bench::Allocations after = bench::allocationsSoFar();
    const long news = after.news - before.news, mallocs = after.mallocs - before.mallocs;
    state.counters["news/frame"] = static_cast<double>(news) / kCounted;
    state.counters["mallocs/frame"] = static_cast<double>(mallocs) / kCounted;
    state.counters["tracers"] = scene.manager->poolShootingLine()->made();
}

void BM_SmgFiring(benchmark::State& state) {
    run(state, true);
}
void BM_SmgIdle(benchmark::State& state) {
    run(state, false);
}
// The argument is the rate of fire in shots a minute.
BENCHMARK(BM_SmgFiring)->Arg(800)->Arg(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmgIdle)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
