#pragma once

#include <cstdint>

#include "platform/core/Math.hpp"

namespace eng {

// The game's one seeded generator (PCG32). Our own, so a seed gives the same
// draws on every standard library.
class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t nextU32();
    // [lo, hi): lo when the range is empty.
    int range(int lo, int hi);
    // [lo, hi], both ends included.
    float range(float lo, float hi);
    // [0, 1], both ends included.
    float value();
    // A float in [0, 100] strictly below the percentage.
    bool chance(float percent) { return range(0.0f, 100.0f) < percent; }
    Vec2 insideUnitCircle();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace eng
