#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace vastyn {

// content/zombies.json: each zombie template's authored values (tuning,
// colliders, hit areas, animations, poses of the hit areas, sounds) and the
// flying head's body. Sprites are sets of the template's atlas, sounds are
// named as the audio folder has them; lengths are world units, durations
// whole animations in seconds. Frame counts come from the atlas, so what one
// file asks of the other is checked by --check-content.
struct ZombiesContent {
    // A zombie's kind of body: its code, and the animations it needs. A boss
    // comes only as a waves file's boss, never as one of its types.
    enum class Body { Standard, Fat, Boss };

    struct Circle {
        float radius = 0.3f;
        eng::Vec2 center;
    };
    struct HitArea {
        std::string name;
        bool head = false;
        float coefDamage = 1;
        int bulletDamage = 100;
        eng::Vec2 size{0.5f, 0.5f};
        eng::Vec2 center;
    };
    struct Animation {
        std::string sprites;  // a set of the atlas
        float duration = 1;   // none for "fly", whose frames last 0.15 s each
    };
    struct Pose {
        eng::Vec2 position;
        eng::Vec3 rotation;
    };

    struct Zombie {
        std::string type;  // how waves and the state report name it
        Body body = Body::Standard;
        std::string atlas = "zombies";
        int health = 100;
        float speed = 1.8f;
        int damage = 8;
        float distanceAttack = 1.1f;
        float distanceDealingDamage = 1.4f;
        int frameDealingDamage = 4;            // standard: the attack's one damage frame
        std::vector<int> framesDealingDamage;  // fat: its damage frames, in order
        int xpPerKill = 10;
        float standartGravityScale = 5;
        float distanceOffsetOnBookcase = 3.55f;
        float mass = 1;
        Circle legs;
        Circle contact;
        std::vector<HitArea> hitAreas;
        std::map<std::string, Animation> animations;  // by the names animationNames() gives
        std::string headSprite, headBurst;
        eng::Vec2 headFrom, headFromFallingFly, headFromFallingClimb;
        Pose poseFallingFly, poseFallingClimbStart, poseFallingClimbEnd;
        std::vector<Pose> posesBookcase;  // one per frame of "bookcase"
        std::vector<std::string> clipsDeath;
        std::string clipBodyDrop;
        // The fat zombie's roar after an attack, and the sound of each damage moment.
        std::string clipRoar, clipAttack;
        // The boss: the speed of its charge, its breaths when winded, the run's
        // frames that sound a footstep, and its sounds and music.
        float speedInAttack = 6.5f;
        int countDyspnea = 3;
        std::vector<int> footstepFrames;
        std::string clipGrowl, clipFootstep, clipBreath, clipHit, clipPresentation, clipMusic;

        // "zombies.json: zombie \"standard\"", for messages.
        std::string where(const std::string& file) const;
        const Animation* animation(const std::string& name) const;
    };

    struct Head {
        float radius = 0.22f;
        float mass = 1;
        float gravityScale = 2;
    };

    Head head;
    std::vector<Zombie> zombies;

    // A fat zombie's corpse outlasts the slow-down a hit gives it.
    static constexpr float kFatLeastDeath = 2.5f;

    // The animations a body needs, each once.
    static const std::vector<std::string>& animationNames(Body body);
    static const char* bodyName(Body body);

    const Zombie* find(const std::string& type) const;

    // Anything wrong is an error naming the file, the zombie and the key; a
    // zombie in error is left out.
    static ZombiesContent parse(const std::string& text, const std::string& file,
                                std::vector<std::string>& errors);
    static ZombiesContent load(const std::filesystem::path& path, const std::string& file,
                               std::vector<std::string>& errors);
};

}  // namespace vastyn
