#include "zombies/ZombiesReport.hpp"

#include "zombies/Zombie.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

nlohmann::json zombiesReport(eng::Engine& engine) {
    eng::GameObject* group = engine.find(zombie::kZombies);
    if (!group) return nullptr;
    nlohmann::json out = nlohmann::json::array();
    for (const Zombie* z : group->getComponentsInChildren<Zombie>(false)) {
        const eng::Vec2 p = z->posVec2();
        const eng::GameObject* health = z->goHealth();
        const auto* h = health ? health->getComponent<ZombieHealth>() : nullptr;
        out.push_back(
            {{"type", z->zombieType},
             {"x", p.x},
             {"y", p.y},
             {"floor", z->currentPlatform()},
             // Walking in, it has all of them; its health is set when it comes alive.
             {"health", !h ? 0 : (z->alive() || z->corpse() ? h->currentHealth() : h->health)},
             {"state", Zombie::stateName(z->state())}});
    }
    return out;
}

}  // namespace vastyn
