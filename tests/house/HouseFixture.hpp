#pragma once

#include <string>
#include <vector>

#include "house/FallStairs.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "house/Platform.hpp"
#include "house/Stairs.hpp"
#include "support/Harness.hpp"

namespace vtest {

// A bare house: `_Game` with the two registries, stacked floors, and flights and
// drops registered in the order they are listed.
struct Way {
    bool drop = false;
    int from = 0;  // flight: lower floor; drop: where it begins
    int to = 0;    // flight: upper floor; drop: where it lands
};

inline Way flight(int down, int up) { return {false, down, up}; }
inline Way drop(int from, int to) { return {true, from, to}; }

class BareHouse {
public:
    explicit BareHouse(int floors, std::vector<Way> ways, uint64_t seed = 1) : h(seed) {
        h.buildScene([&](eng::Engine& e) {
            eng::GameObject& game = e.createObject("_Game");
            game.addComponent<vastyn::ManagerPlatforms>();
            game.addComponent<vastyn::ManagerStairs>();
            eng::GameObject& level = e.createObject("LevelData");
            // Ways first, floors after: execution order must still number floors first.
            for (size_t i = 0; i < ways.size(); ++i) {
                eng::GameObject& o = level.createChild("Way" + std::to_string(i));
                stairObjects.push_back(&o);
            }
            for (int f = 0; f < floors; ++f) {
                eng::GameObject& o = level.createChild("Floor" + std::to_string(f));
                floorObjects.push_back(&o);
            }
            for (size_t i = 0; i < ways.size(); ++i) {
                const Way& w = ways[i];
                eng::GameObject& o = *stairObjects[i];
                if (w.drop) {
                    auto& d = o.addComponent<vastyn::FallStairs>();
                    d.goPlatformUp = floorObjects[static_cast<size_t>(w.from)];
                    d.goFallPlatform = floorObjects[static_cast<size_t>(w.to)];
                    d.posCenterStairs = {static_cast<float>(i), 0};
                    stairs.push_back(&d);
                } else {
                    auto& s = o.addComponent<vastyn::Stairs>();
                    s.goPlatformDown = floorObjects[static_cast<size_t>(w.from)];
                    s.goPlatformUp = floorObjects[static_cast<size_t>(w.to)];
                    stairs.push_back(&s);
                }
            }
            for (auto* o : floorObjects) platforms.push_back(&o->addComponent<vastyn::Platform>());
        });
        managerPlatforms = h->find("_Game")->getComponent<vastyn::ManagerPlatforms>();
        managerStairs = h->find("_Game")->getComponent<vastyn::ManagerStairs>();
    }

    // Every floor's table is done one frame per first flight after its first frame.
    void buildTables() { h.frames(static_cast<int>(stairs.size()) + 2); }

    Harness h;
    std::vector<eng::GameObject*> floorObjects;
    std::vector<eng::GameObject*> stairObjects;
    std::vector<vastyn::Platform*> platforms;
    std::vector<vastyn::IStairs*> stairs;
    vastyn::ManagerPlatforms* managerPlatforms = nullptr;
    vastyn::ManagerStairs* managerStairs = nullptr;
};

}  // namespace vtest
