#pragma once

#include <vector>

#include "house/IStairs.hpp"
#include "house/ZoneHero.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// Where the top of one flight and the foot of the next meet on one floor.
// Leaving on the flights' side, the stairs switch picks the flight: up takes
// the one leading up, down the one leading down.
class StairsDoubleEnterColl : public eng::Behaviour<StairsDoubleEnterColl> {
public:
    // Authored settings: the objects carrying the two flights, and the feet's
    // layer on each ([0] the upward flight, [1] the downward one).
    eng::Ref<eng::GameObject> goStairsUp;
    eng::Ref<eng::GameObject> goStairsDown;
    std::vector<int> layerMasks;

    void onCreate() override;
    void onTriggerExit(eng::Collider& other) override;
    void remapRefs(eng::RefRemap& remap) override {
        remap(goStairsUp);
        remap(goStairsDown);
    }

    IStairs* stairsUp() const { return _stairsUp.get(); }
    IStairs* stairsDown() const { return _stairsDown.get(); }
    float positionX() const { return _positionX; }

private:
    eng::Ref<IStairs> _stairsUp;
    eng::Ref<IStairs> _stairsDown;
    float _positionX = 0;
    ZoneHero _hero;
};

}  // namespace vastyn
