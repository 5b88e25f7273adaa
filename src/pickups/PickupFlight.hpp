#pragma once

#include "platform/core/Core.hpp"
#include "platform/core/Math.hpp"

namespace vastyn::pickup {

// How a dropped box or med kit leaves the corpse: it jumps this high above
// where it starts, slowing as it rises, then falls faster and faster onto
// where it lies.
inline constexpr float kRise = 2.0f;
inline constexpr double kRiseSeconds = 0.25;
inline constexpr double kFallSeconds = 0.4;
// An untouched one fades out over this long at the end of its life.
inline constexpr double kFadeSeconds = 2.0;
// Med kits bob above where they lie, up and back down, each way this long.
inline constexpr double kBobDelay = 0.1;
inline constexpr float kBobHeight = 0.4f;
inline constexpr double kBobSeconds = 0.8;

// u runs from 0 to 1 through each phase; past 1 (a frame late) it overshoots a
// little, and the exact point follows on the next frame.
inline eng::Vec2 risePoint(eng::Vec2 start, eng::Vec2 mid, float u) {
    const float left = 1.0f - u;
    return start + (mid - start) * (1.0f - left * left * left);
}
inline eng::Vec2 fallPoint(eng::Vec2 mid, eng::Vec2 end, float u) {
    return mid + (end - mid) * (u * u);
}
// The share of one bobbing leg done at u in [0, 1]: a smooth start and stop.
inline float bobShare(float u) {
    return u <= 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
}

// The jump of `owner` from startPos to where it lies at endPos, a position a
// frame; then `landed()`.
template <class Landed>
eng::Sequence fly(eng::Component& owner, eng::Vec2 startPos, eng::Vec2 endPos, Landed landed) {
    const eng::Vec2 mid = startPos + eng::Vec2{0, kRise};
    auto place = [&owner](eng::Vec2 p) { owner.transform().setPosition({p.x, p.y, 0}); };
    double start = owner.engine().time().time();
    for (float u = 0; u < 1;) {
        u = static_cast<float>((owner.engine().time().time() - start) / kRiseSeconds);
        place(risePoint(startPos, mid, u));
        co_await eng::NextFrame{};
    }
    start = owner.engine().time().time();
    for (float u = 0; u < 1;) {
        u = static_cast<float>((owner.engine().time().time() - start) / kFallSeconds);
        place(fallPoint(mid, endPos, u));
        co_await eng::NextFrame{};
    }
    place(endPos);
    landed();
}

}  // namespace vastyn::pickup
