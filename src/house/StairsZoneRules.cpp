/*
 * Compares the hero's exit with the zone and writes the outcome to his feet layer and record.
 */
#include "house/StairsZoneRules.hpp"

#include "hero/PlayerInfo.hpp"

namespace vastyn {

bool leftOnFlightSide(const IStairs& stairs, float heroX, float zoneX) {
    // At exactly zoneX the answer is false for either direction, so he counts as not having left
    // towards the flight.
    return stairs.leftStairs() ? heroX < zoneX : heroX > zoneX;
}

void stepOntoFlight(const ZoneHero& hero, int feetLayer, bool onUpStairs, IStairs& stairs) {
    hero.setFeetLayer(feetLayer);
    PlayerInfo& info = hero.info();
    // Half and flight are filled in first, so they are already current when setOnStairs runs.
    info.onUpStairs = onUpStairs;
    info.currentStairs = &stairs;
    info.setOnStairs(true);
}

void stayOnFloor(const ZoneHero& hero) {
    hero.setFeetLayer(ZoneHero::kFeetOnFloor);
    hero.info().setOnStairs(false);
}

}  // namespace vastyn
