#pragma once

namespace vastyn {

// The physics layers of tuning.json's "physicsLayers" section: what the house is
// built of, the feet that walk on it and the zombies' parts. The house reads and
// applies them (HouseTuning); the hero, the weapons and the zombies put their
// colliders on them, so the table sits below all of them.
struct PhysicsLayers {
    int feetOnFloor = 12;      // fixed: zones and zombies rely on it
    int feetOnLowerRamp = 13;  // on a flight, below its landing
    int feetOnUpperRamp = 14;  // on a flight, above its landing
    int floorSlab = 8;
    int stairsLowerRamp = 9;
    int stairsUpperRamp = 10;
    int stairsLanding = 11;
    int wall = 15;
    int scenery = 16;
    int zones = 18;          // stair, ladder and pit zones: the hero's feet alone touch them
    int zombieHit = 19;      // zombies' hit areas (tag "E"): for rays and the bookcase's circle
    int zombieContact = 20;  // the circle that finds a lying bookcase before the feet meet it
    int bookcase = 21;       // a lying bookcase's box (tag "B")
    int zombieHead = 22;     // a flying head: it bursts on slabs and walls
    int pickup = 23;  // ammunition boxes and small med kits: the hero's feet and body take them

    // Collision groups. Zombie legs walk on the feet's layers, yet the zones,
    // the bookcases' triggers and the pickups act on whatever meets them: they
    // are the hero's alone.
    static constexpr int kGroupZombies = 1;
    static constexpr int kGroupHeroZones = 2;
    // What stops zombies alone (the ends of the flights' aprons).
    static constexpr int kGroupZombieStops = 3;
};

}  // namespace vastyn
