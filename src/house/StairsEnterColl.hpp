#pragma once

#include <vector>

#include "house/IStairs.hpp"
#include "house/ZoneHero.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// A zone at one end of a flight, on a child of the flight. Leaving it on the
// flight's side puts the hero's feet on the flight; leaving it the other way
// puts them back on the floor.
class StairsEnterColl : public eng::Behaviour<StairsEnterColl> {
public:
    // Authored settings: [0] is the feet's layer on the flight; upStairs is
    // set on a zone at the flight's upper end.
    std::vector<int> layerMasks;
    bool upStairs = false;

    void onCreate() override;
    void onTriggerExit(eng::Collider& other) override;

    IStairs* stairs() const { return _stairs.get(); }
    float positionX() const { return _positionX; }

private:
    eng::Ref<IStairs> _stairs;
    float _positionX = 0;
    ZoneHero _hero;
};

}  // namespace vastyn
