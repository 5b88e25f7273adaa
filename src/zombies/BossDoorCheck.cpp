/*
 * Tests a boss's door against the loaded content and appends at most one message, since the first
 * failure returns. The door must be found before its flags can be read; the last check compares
 * the time of the boss's walk, distance over speed, with the length of the music's fade.
 */
#include "zombies/BossDoorCheck.hpp"

#include <cmath>
#include <cstdio>

#include "house/HouseMap.hpp"
#include "zombies/StartBoss.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombiesContent.hpp"

namespace vastyn {
namespace {

// %g drops trailing zeros, so 1.5 prints as 1.5 where std::to_string would give 1.500000.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

void checkBossDoor(const WavesContent& waves, const std::string& wavesFile,
                   const ZombiesContent& zombies, const HouseMap& map, const std::string& houseFile,
                   std::vector<std::string>& errors) {
    if (!waves.boss) return;
    const WavesContent::Boss& boss = *waves.boss;
    const std::string where = wavesFile + ": boss: door \"" + boss.door + "\"";
    const HouseMap::Door* door = nullptr;
    // There is no break, so of several doors with the same name the last one is checked.
    for (const HouseMap::Door& d : map.doors)
        if (d.name == boss.door) door = &d;
    if (!door) {
        errors.push_back(where + " is not a Door of " + houseFile);
        return;
    }
    const std::string object = " (" + houseFile + ", object " + std::to_string(door->id) + ")";
    if (!door->boss) {
        errors.push_back(where + object +
                         " is not a boss door; give it the property boss, so that ordinary "
                         "zombies leave it to him");
        return;
    }
    if (door->fall) {
        errors.push_back(where + object +
                         " is a falling door; the boss walks in by a door on the floor");
        return;
    }
    const ZombiesContent::Zombie* z = zombies.find(boss.zombie);
    // Also keeps a zero speed out of the division below.
    if (!z || z->speed <= 0) return;  // told by the boss's own checks
    const float walk = std::fabs(door->spawnOffset);
    const float seconds = walk / z->speed;
    // If the fade took 2 s, a boss at 1.5 units/s with 2.4 units to walk would need 1.6 s and
    // fail; the message would ask for 2 * 1.5 = 3 units, converted to pixels. A walk exactly as
    // long as the fade passes.
    if (seconds < StartBoss::kMusicFadeSeconds) {
        const float least = StartBoss::kMusicFadeSeconds * z->speed;
        errors.push_back(where + object + ": the boss walks " +
                         number(walk * HouseMap::kPixelsPerUnit) +
                         " px from its spawn point to it, " + number(seconds) + " s at " +
                         number(z->speed) + " units/s; the level's music takes " +
                         number(static_cast<float>(StartBoss::kMusicFadeSeconds)) +
                         " s to fade and would stop the boss's as it starts: make spawnOffset at "
                         "least " +
                         number(least * HouseMap::kPixelsPerUnit) + " px");
    }
}

}  // namespace vastyn
