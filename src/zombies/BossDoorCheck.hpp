#pragma once

#include <string>
#include <vector>

namespace vastyn {

struct HouseMap;
struct WavesContent;
struct ZombiesContent;

// The boss of a waves file against the house its level plays: the door it
// names is one of the house's boss doors and not a hatch (the boss walks in,
// whatever the door says), and the boss walks long enough from its spawn
// point to the door for the level's music to fade out first (the boss's music
// starts as he arrives; a fade still running would stop it). One line per
// error, naming the waves file, the door and the house.
void checkBossDoor(const WavesContent& waves, const std::string& wavesFile,
                   const ZombiesContent& zombies, const HouseMap& map, const std::string& houseFile,
                   std::vector<std::string>& errors);

}  // namespace vastyn
