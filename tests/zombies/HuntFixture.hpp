#pragma once

// Zombies with their real controller hunting the hero in a small house, or
// in a shipped one: the bodies of ZombieFixture, the controller the level
// gives them, and, for a level's waves, the real zombie manager and wave
// controller beside a real GameManager on `_Game`.
#include <string>

#include "ZombieFixture.hpp"
#include "core/GameManager.hpp"
#include "house/Door.hpp"
#include "house/IStairs.hpp"
#include "house/ManagerDoors.hpp"
#include "zombies/ControllerStandartZombie.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombieManager.hpp"

namespace ztest {

using Act = vastyn::ControllerStandartZombie::Act;
using Plan = vastyn::ControllerStandartZombie::Plan;

class HuntFixture : public ZombieFixture {
protected:
    // The standard template as the level builds it, controller and all.
    eng::GameObject& hunterTemplate(const std::string& type = "standard") {
        return vastyn::ZombieBuilder::buildTemplate(h.engine(), *content.find(type), house,
                                                    standInArt());
    }
    static vastyn::ControllerStandartZombie& brain(vastyn::Zombie& z) {
        return *z.gameObject().getComponent<vastyn::ControllerStandartZombie>();
    }
    // A standard zombie alive at `at`, counted on `floor`, that has chosen nothing yet.
    vastyn::Zombie& hunter(Vec2 at, int floor) {
        eng::GameObject& o =
            h->instantiate(hunterTemplate(), h->find(vastyn::zombie::kZombies), {at.x, at.y, 0});
        auto* body = o.getComponent<vastyn::Zombie>();
        body->setCurrentPlatform(floor);
        body->Live();
        return *body;
    }

    // The hero counted on `floor`: off stairs, or on `stairs` (on its upper half when `up`).
    void heroOn(int floor, const vastyn::IStairs* stairs = nullptr, bool up = false) {
        info->currentPlatform = floor;
        info->onStairs = stairs != nullptr;
        info->onUpStairs = up;
        if (stairs) info->currentStairs = const_cast<vastyn::IStairs*>(stairs);
    }
    vastyn::IStairs* stairs(const std::string& path) const {
        eng::GameObject* o = level->find(path);
        return o ? o->getComponent<vastyn::IStairs>() : nullptr;
    }
    vastyn::Door* door(const std::string& name) const {
        eng::GameObject* o = level->find("Doors/" + name);
        return o ? o->getComponent<vastyn::Door>() : nullptr;
    }
    // Within the distance a zombie attacks from.
    bool inReach(vastyn::Zombie& z) const {
        const Vec2 v = info->posVec2() - z.posVec2();
        const float r = brain(z).distanceAttack;
        return v.sqrLength() < r * r;
    }
};

}  // namespace ztest
