#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class b2World;

namespace eng {

class Collider;

// The touching pairs as the game last heard of them. After each Box2D step the
// pairs Box2D reports touching are compared with the last step's: exits, then
// enters, then a stay for every touching pair. A collider leaving the world
// reports its exits at once. Callbacks may disable colliders, deactivate or
// destroy objects while a report is running: a pair that ended is flagged and
// skipped, and each side hears an exit only if it heard the enter.
class ContactTracker {
public:
    ContactTracker();

    void afterStep(b2World& world);
    void removed(const Collider& c);

    size_t touchingCount() const;

private:
    struct Pair {
        uint64_t idA = 0, idB = 0;  // collider ids, idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool alive = true;
        bool fresh = false;  // began this step, enter not yet reported
        bool enteredA = false, enteredB = false;
    };
    enum class Kind { Enter, Stay, Exit };

    static bool before(const Pair& x, const Pair& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    }
    static void end(Pair& p);
    static void send(Collider& self, Collider& other, bool trigger, Kind kind);

    std::vector<Pair> touching_;
    std::vector<Pair> next_;
    std::vector<Pair> exits_;
};

}  // namespace eng
