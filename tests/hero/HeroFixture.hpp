#pragma once

// The hero built as the level builds him, on a floor of real Box2D, driven by
// the level's controls through injected fingers and keys. One physics step
// per frame.
#include <cmath>
#include <functional>

#include "hero/HeroBuilder.hpp"
#include "hero/IPlayerAction.hpp"
#include "hero/IPlayerEnergy.hpp"
#include "hero/IPlayerHealth.hpp"
#include "hero/IPlayerRebornEffect.hpp"
#include "hero/IZombieReplanning.hpp"
#include "hero/Player.hpp"
#include "hero/PlayerController.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/HouseTuning.hpp"
#include "hud/ControlsFixture.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace htest {

struct FakeAction : eng::Behaviour<FakeAction>, vastyn::IPlayerAction {
    bool rolling = false;
    int stops = 0;
    bool somersault() const override { return rolling; }
    void StopSomersault() override {
        ++stops;
        rolling = false;
    }
};

struct FakeHealth : eng::Behaviour<FakeHealth>, vastyn::IPlayerHealth {
    bool resist = false;
    int reborns = 0;
    int damage = 0;
    void TakingDamage(int d) override { damage += d; }
    void Reborn() override { ++reborns; }
    bool damageResist() const override { return resist; }
    void setDamageResist(bool value) override { resist = value; }
};

struct FakeEnergy : eng::Behaviour<FakeEnergy>, vastyn::IPlayerEnergy {
    int fills = 0;
    void FillEnergy() override { ++fills; }
};

struct FakeBlink : eng::Behaviour<FakeBlink>, vastyn::IPlayerRebornEffect {
    int blinks = 0;
    void StartRebornEffect() override { ++blinks; }
};

struct FakeZombies : eng::Behaviour<FakeZombies>, vastyn::IZombieReplanning {
    int replans = 0;
    void ChoiceOfActionAllZombies() override { ++replans; }
};

class HeroFixture : public ControlsFixture {
protected:
    static constexpr float kSpeed = 5.0f;

    HeroFixture() {
        h.setFrameDelta(0.02);
        house.applyLayers(eng::PhysicsWorld::install(h.engine()));
    }

    // A box whose top edge runs from a to b, on a house layer.
    eng::GameObject& slab(const char* name, Vec2 a, Vec2 b, int layer) {
        const Vec2 d = b - a;
        const float angle = std::atan2(d.y, d.x);
        const Vec2 normal{-std::sin(angle), std::cos(angle)};
        eng::GameObject& o = h.make(name);
        const Vec2 c = (a + b) * 0.5f - normal * 0.25f;
        o.transform().setPosition({c.x, c.y, 0});
        o.transform().setEulerAngles({0, 0, angle * eng::kRad2Deg});
        o.addComponent<eng::BoxCollider2D>(Vec2{d.length(), 0.5f});
        o.setLayer(layer);
        return o;
    }

    // Controls, a floor from x -20 to 20 at y 0, and the hero standing at x.
    // `dress` adds to his template what later parts of the game would.
    void buildLevel(float x = 0, bool floor = true,
                    const std::function<void(eng::GameObject&)>& dress = {}) {
        if (floor) slab("Floor", {-20, 0}, {20, 0}, house.physicsLayers.floorSlab);
        hero = &vastyn::buildHero(h.engine(), tuning, house.physicsLayers, dress);
        hero->transform().setPosition({x, 0, 0});
        player = hero;
        build();
        body = hero->getComponent<vastyn::Player>();
        controller = hero->getComponent<vastyn::PlayerController>();
        info = hero->getComponent<vastyn::PlayerInfo>();
        h.frame();
    }

    Vec2 at() const { return body->posVec2(); }
    Vec2 velocity() const { return body->rigid()->velocity(); }
    float facingAngle() const { return hero->transform().eulerAngles().y; }
    eng::GameObject& legs() { return *hero->findChild("Legs"); }

    // A finger on the movement joystick, pulled `dx` sideways.
    void run(float dx) {
        if (!runFinger) touch(0, Phase::Down, kLeft);
        runFinger = true;
        touch(0, Phase::Move, kLeft + Vec2{dx, 0});
    }
    void stop() {
        runFinger = false;
        touch(0, Phase::Up, kLeft);
    }

    vastyn::HeroTuning tuning;
    vastyn::HouseTuning house;
    eng::GameObject* hero = nullptr;
    vastyn::Player* body = nullptr;
    vastyn::PlayerController* controller = nullptr;
    vastyn::PlayerInfo* info = nullptr;
    bool runFinger = false;
};

}  // namespace htest
