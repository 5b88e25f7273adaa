/*
 * Turns one seed into a repeatable stream of 32-bit numbers and derives integers, floats and
 * points from it. Each 32-bit draw advances the same state, so adding, removing or reordering
 * calls changes the results that follow.
 */
#include "platform/core/Random.hpp"

namespace eng {

void Random::setSeed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // With rot 0 the mask makes the left shift 0 instead of an undefined 32.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    // Lemire's unbiased bounded draw.
    uint64_t m = static_cast<uint64_t>(nextU32()) * span;
    auto low = static_cast<uint32_t>(m);
    // Only a low half under span can need a redraw, so other draws skip the modulo. With span 6
    // the threshold is 4: low values 0 to 3 are redrawn.
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(nextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(lo + static_cast<int64_t>(m >> 32u));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(nextU32() >> 8u) / 16777215.0f;
}

float Random::range(float lo, float hi) {
    float v = lo + (hi - lo) * value();
    if (lo <= hi) {
        if (v < lo) v = lo;
        if (v > hi) v = hi;
    }
    return v;
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

}  // namespace eng
