/*
 * Reads the hero's components and turns them into one JSON object without changing them.
 * PlayerHealth decides whether there is a report at all; energy and action are optional and fall
 * back to 0 and null.
 */
#include "hero/HeroActionsReport.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/PlayerAction.hpp"
#include "hero/PlayerEnergy.hpp"
#include "hero/PlayerHealth.hpp"

namespace vastyn {

nlohmann::json heroActionsReport(eng::Engine& engine) {
    eng::GameObject* o = engine.find(hero::kPlayer);
    const PlayerHealth* health = o ? o->getComponent<PlayerHealth>() : nullptr;
    if (!health) return nullptr;
    const PlayerEnergy* energy = o->getComponent<PlayerEnergy>();
    const PlayerAction* action = o->getComponent<PlayerAction>();
    const char* move = action ? PlayerAction::moveName(action->currentMove()) : nullptr;
    // A null char pointer cannot become a JSON string, so a hero without a named move gets an
    // explicit JSON null.
    return {{"health", health->currentHealth()},
            {"energy", energy ? energy->currentEnergy() : 0},
            {"dead", health->death()},
            {"action", move ? nlohmann::json(move) : nlohmann::json(nullptr)}};
}

}  // namespace vastyn
