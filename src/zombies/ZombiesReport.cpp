/*
 * Turns the standard and fat zombies found under the zombies' group into a JSON array, one object
 * each. The two classes share a base but not the state query, so each zombie is cast to both and
 * the cast that succeeds supplies the state.
 */
#include "zombies/ZombiesReport.hpp"

#include "zombies/FatZombie.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {

nlohmann::json zombiesReport(eng::Engine& engine) {
    eng::GameObject* group = engine.find(zombie::kZombies);
    if (!group) return nullptr;
    // With the group there but no zombie to list, the result is an empty array, not null.
    nlohmann::json out = nlohmann::json::array();
    // The boss has a section of his own.
    for (const BaseZombie* z : group->getComponentsInChildren<BaseZombie>(false)) {
        const auto* standard = dynamic_cast<const Zombie*>(z);
        const auto* fat = dynamic_cast<const FatZombie*>(z);
        if (!standard && !fat) continue;
        const eng::Vec2 p = z->posVec2();
        const eng::GameObject* health = z->goHealth();
        const auto* h = health ? health->getComponent<ZombieHealth>() : nullptr;
        nlohmann::json entry = {
            {"type", z->zombieType},
            {"x", p.x},
            {"y", p.y},
            {"floor", z->currentPlatform()},
            // Walking in, it has all of them; its health is set when it comes alive.
            {"health", !h ? 0 : (z->alive() || z->corpse() ? h->currentHealth() : h->health)},
            {"state", Zombie::stateName(standard ? standard->state() : fat->state())}};
        // Standard zombies have no "slowed" key at all, so a reader must not count on it.
        if (fat) entry["slowed"] = fat->push();
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace vastyn
