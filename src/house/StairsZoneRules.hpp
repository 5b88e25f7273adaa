#pragma once

#include "house/IStairs.hpp"
#include "house/ZoneHero.hpp"

namespace vastyn {

// What the stair zones share: which way the hero left, and the two outcomes.

// For a flight whose centre lies right of its entry (leftStairs false) the
// flight's side is right of the zone; strict, as the zones compare.
bool leftOnFlightSide(const IStairs& stairs, float heroX, float zoneX);
// Feet on the flight's layer, the record told which flight and which half.
void stepOntoFlight(const ZoneHero& hero, int feetLayer, bool onUpStairs, IStairs& stairs);
// Feet back on the floor layer, off the stairs.
void stayOnFloor(const ZoneHero& hero);

}  // namespace vastyn
