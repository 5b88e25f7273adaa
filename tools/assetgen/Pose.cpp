/*
 * Mixes two poses joint by joint, leaving joints that b lacks as they are in a.
 */
#include "assetgen/Pose.hpp"

namespace assetgen {

Pose Pose::blend(const Pose& a, const Pose& b, double u) {
    Pose out = a;
    for (size_t i = 0; i < out.joints.size() && i < b.joints.size(); ++i) {
        auto& o = out.joints[i];
        const auto& q = b.joints[i];
        // Angles take no shorter way round: 350 to 10 at u = 0.5 gives 180.
        o.angle += (q.angle - o.angle) * u;
        o.dx += (q.dx - o.dx) * u;
        o.dy += (q.dy - o.dy) * u;
        o.scale += (q.scale - o.scale) * u;
    }
    return out;
}

}  // namespace assetgen
