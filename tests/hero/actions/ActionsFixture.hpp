#pragma once

// The hero as the level builds him, with his health, energy and moves, in a
// level scene with real Box2D and the level's controls (fingers and keys
// through the input layer), one physics step per frame. A house comes from a
// map through the layout builder, zones and all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/HeroActionsBuilder.hpp"
#include "hero/HeroBuilder.hpp"
#include "hero/IPlayerActionWeapons.hpp"
#include "hero/IZombieReplanning.hpp"
#include "hero/Player.hpp"
#include "hero/PlayerAction.hpp"
#include "hero/PlayerController.hpp"
#include "hero/PlayerEnergy.hpp"
#include "hero/PlayerHealth.hpp"
#include "hero/PlayerInfo.hpp"
#include "house/HouseLayoutBuilder.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseTuning.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "hud/ControlsFixture.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace atest {

using eng::Vec2;
using htest::Phase;

// Until zombies come: counts how often all of them would re-plan.
struct CountingZombies : eng::Behaviour<CountingZombies>, vastyn::IZombieReplanning {
    int replans = 0;
    void ChoiceOfActionAllZombies() override { ++replans; }
};

// The weapons as the moves meet them; cancelling a reload clears the hero's
// reload flag, as the weapons will.
struct FakeWeapons : eng::Behaviour<FakeWeapons>, vastyn::IPlayerActionWeapons {
    int bullets = 10;
    int reloads = 0;
    int cancels = 0;
    htest::FakeReload* reload = nullptr;
    int currentBulletsInMagazine() const override { return bullets; }
    void ReloadAmmo() override { ++reloads; }
    void CancelReload() override {
        ++cancels;
        if (reload) reload->reloading = false;
    }
};

class ActionsFixture : public htest::ControlsFixture {
protected:
    ActionsFixture() {
        h.setFrameDelta(0.02);
        house.applyLayers(eng::PhysicsWorld::install(h.engine()));
        eng::GameObject& game = h.make("_Game");
        game.addComponent<vastyn::ManagerPlatforms>();
        game.addComponent<vastyn::ManagerStairs>();
    }

    // The hero standing at `at`, his controls, and a stand-in for the weapons.
    void buildHero(Vec2 at) {
        eng::GameObject& tpl = vastyn::buildHeroTemplate(h.engine(), tuning, {});
        if (!tpl.getComponent<vastyn::PlayerAction>()) vastyn::addHeroActions(h.engine(), tpl);
        if (!tpl.getComponent<htest::FakeReload>()) tpl.addComponent<htest::FakeReload>();
        hero = &vastyn::buildHero(h.engine(), tuning, house.physicsLayers);
        hero->transform().setPosition({at.x, at.y, 0});
        player = hero;
        reload = hero->getComponent<htest::FakeReload>();
        weapons = &h.make("Weapons").addComponent<FakeWeapons>();
        weapons->reload = reload;
        build();
        body = hero->getComponent<vastyn::Player>();
        controller = hero->getComponent<vastyn::PlayerController>();
        info = hero->getComponent<vastyn::PlayerInfo>();
        action = hero->getComponent<vastyn::PlayerAction>();
        health = hero->getComponent<vastyn::PlayerHealth>();
        energy = hero->getComponent<vastyn::PlayerEnergy>();
        h.frame();
    }

    // The house of a map (content/houses/<file>, or map text) as "LevelData",
    // with the zombie stand-in on it; the hero must be there first.
    void buildHouse(const std::string& file) {
        std::vector<std::string> errors;
        auto layout = vastyn::HouseLayoutBuilder::load(h.engine(), std::string(VASTYN_CONTENT_DIR) + "/houses/" + file,
                                                        file, house, errors);
        ASSERT_TRUE(layout) << errors.front();
        placeHouse(*layout);
    }
    void buildHouseFromText(const std::string& text) {
        std::vector<std::string> errors;
        map = vastyn::HouseMapLoader::parse(text, "houses/test.tmj", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        placeHouse(vastyn::HouseLayoutBuilder::build(h.engine(), map, house));
    }
    void placeHouse(const vastyn::HouseLayout& layout) {
        level = &h->instantiate(*layout.prefLevelData);
        level->setName("LevelData");
        zombies = &level->addComponent<CountingZombies>();
        h.frames(2);
    }

    Vec2 at() const { return body->posVec2(); }
    float facing() const { return body->directionOfView().x; }
    int feetLayer() { return hero->findChild("Legs")->layer(); }
    bool legsOn() const { return body->collLegs()->enabled(); }
    bool locked() const { return !vastyn::InterfaceController::clickAvailable; }
    bool resist() const { return health->damageResist(); }

    // A finger on the movement joystick pulled (dx, dy): dy > 0 asks for stairs up.
    void hold(float dx, float dy) {
        if (!finger_) touch(0, Phase::Down, kLeft);
        finger_ = true;
        touch(0, Phase::Move, kLeft + Vec2{dx, dy});
    }
    void release() {
        if (finger_) touch(0, Phase::Up, kLeft);
        finger_ = false;
    }
    // Runs frames until pred holds; fails the test (and says where he is) if it never does.
    bool until(const std::function<bool()>& pred, int maxFrames, const char* what) {
        if (h.runUntil(pred, maxFrames)) return true;
        ADD_FAILURE() << what << ": never happened; hero at (" << at().x << ", " << at().y << "), layer "
                      << feetLayer() << ", platform " << info->currentPlatform;
        return false;
    }

    vastyn::HeroTuning tuning;
    vastyn::HouseTuning house;
    vastyn::HouseMap map;
    eng::GameObject* hero = nullptr;
    eng::GameObject* level = nullptr;
    vastyn::Player* body = nullptr;
    vastyn::PlayerController* controller = nullptr;
    vastyn::PlayerInfo* info = nullptr;
    vastyn::PlayerAction* action = nullptr;
    vastyn::PlayerHealth* health = nullptr;
    vastyn::PlayerEnergy* energy = nullptr;
    FakeWeapons* weapons = nullptr;
    CountingZombies* zombies = nullptr;

private:
    bool finger_ = false;
};

}  // namespace atest
