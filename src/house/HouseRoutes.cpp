#include "house/HouseRoutes.hpp"

#include <algorithm>

#include "house/HouseLayoutBuilder.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace vastyn {

void HouseRoutes::check(const HouseMap& map, const HouseTuning& tuning, std::vector<std::string>& errors) {
    eng::EngineConfig config;
    config.headless = true;
    eng::Engine engine(config);
    engine.registerScene(0, "RouteCheck", [](eng::Engine& e) {
        eng::GameObject& game = e.createObject("_Game");
        game.addComponent<ManagerPlatforms>();
        game.addComponent<ManagerStairs>();
    });
    eng::PhysicsWorld::install(engine);
    engine.loadSceneNow(0);
    HouseLayout layout = HouseLayoutBuilder::build(engine, map, tuning);
    engine.instantiate(*layout.prefLevelData).setName("LevelData");
    auto* platforms = engine.find("_Game")->getComponent<ManagerPlatforms>();
    auto* stairs = engine.find("_Game")->getComponent<ManagerStairs>();
    // One frame per first flight, after the first frame.
    for (size_t i = 0; i < stairs->count() + 2; ++i) engine.frame(1.0 / 60.0);

    // Only the boss asks for stairs-only routes. A drop found while exploring past
    // a flight goes onto that flight's route, so elsewhere such routes may be
    // missing and nobody minds.
    const bool boss = std::any_of(map.doors.begin(), map.doors.end(), [](const HouseMap::Door& d) { return d.boss; });
    const int n = static_cast<int>(platforms->count());
    for (int from = 0; from < n; ++from)
        for (int to = 0; to < n; ++to) {
            if (from == to) continue;
            std::string pair = "storey " + std::to_string(from) + " to storey " + std::to_string(to);
            if (!platforms->RandomStairsOnTheWay(from, to))
                errors.push_back(map.file + ": no route from " + pair);
            else if (boss && !platforms->RandomStairsOnTheWayNotFall(from, to))
                errors.push_back(map.file + ": every route from " + pair +
                                 " holds a drop through a pit, so the boss, who only takes stairs, would stand "
                                 "still; in a house with a boss door let pits drop one storey");
        }
}

}  // namespace vastyn
