#pragma once

#include <set>
#include <string>
#include <vector>

namespace assetgen {

// How one joint sits in a frame: turned by angle degrees (counter-clockwise), moved by
// (dx, dy) pixels in its parent's frame, scaled uniformly.
struct JointPose {
    double angle = 0;
    double dx = 0;
    double dy = 0;
    double scale = 1;
};

// One frame of a rig: a value per joint, and the parts hidden in it.
class Pose {
public:
    Pose() = default;
    explicit Pose(size_t jointCount) : joints(jointCount) {}

    // Joint values move linearly from a (u = 0) to b (u = 1); which parts show does not
    // blend, it is taken from a.
    static Pose blend(const Pose& a, const Pose& b, double u);

    std::vector<JointPose> joints;
    std::set<std::string> hidden;
    // When not empty, tagged parts show only if named here; untagged parts always show.
    std::set<std::string> shown;
};

}  // namespace assetgen
