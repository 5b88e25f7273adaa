#pragma once

#include <vector>

#include "house/IStairs.hpp"
#include "house/ZoneHero.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// What both kinds of flight-end zone share: on a child of the flight, leaving
// the zone on the flight's side (when the zone agrees) puts the hero's feet on
// the flight; leaving it any other way puts them back on the floor.
class StairsEndZone : public eng::Component {
public:
    // Authored settings: [0] is the feet's layer on the flight; upStairs is
    // set on a zone at the flight's upper end.
    std::vector<int> layerMasks;
    bool upStairs = false;

    void onCreate() override;
    void onTriggerExit(eng::Collider& other) override;

    IStairs* stairs() const { return _stairs.get(); }
    float positionX() const { return _positionX; }

protected:
    // Whether leaving on the flight's side takes the hero onto it.
    virtual bool asksIntoFlight(const ZoneHero& hero) const = 0;

private:
    eng::Ref<IStairs> _stairs;
    float _positionX = 0;
    ZoneHero _hero;
};

}  // namespace vastyn
