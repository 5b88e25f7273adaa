#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "assetgen/JsonCursor.hpp"
#include "assetgen/Palette.hpp"
#include "assetgen/Pattern.hpp"
#include "assetgen/Pose.hpp"
#include "assetgen/Shape.hpp"

namespace assetgen {

struct Joint {
    std::string name;
    int parent = -1;
    double x = 0, y = 0;  // place in the parent's frame
    double angle = 0;     // rest angle, degrees
};

struct Part {
    std::string name;
    int joint = 0;
    Shape shape;
    double offsetX = 0, offsetY = 0;  // copies made by repeat
    ColorRef color;
    bool shaded = true;
    double highlight = 1.0;  // width of the lit edge, px
    double shadow = 2.0;     // width of the shaded edge, px
    std::vector<Pattern> patterns;
    std::string group;  // parts of one group get no line between them
    std::vector<std::string> tags;
    int z = 0;
    int order = 0;  // definition order, breaks ties of z
    bool erase = false;
    bool outline = true;

    // Whether the part's name, group or one of its tags is in names.
    bool matches(const std::set<std::string>& names) const;
};

// A figure made of simple parts on a joint tree. Joint 0 is "root", placed at the
// sprite's origin. Sprites without joints are rigs with the root alone.
class Rig {
public:
    // Reads joints, parts and poses from c (a rig or a sprite with its own parts).
    static Rig parse(const JsonCursor& c, const Palette& palette, uint32_t seed);

    // Reads {"base": name, "joints": {...}, "hide": [...]} on top of `base`.
    Pose parsePose(const JsonCursor& c, const Pose& base) const;

    Pose restPose() const { return Pose(joints_.size()); }
    int jointIndex(const std::string& name) const;
    const std::vector<Joint>& joints() const { return joints_; }
    const std::vector<Part>& parts() const { return parts_; }
    bool hasTag(const std::string& tag) const;
    bool knowsName(const std::string& name) const;

private:
    std::vector<Joint> joints_;
    std::vector<Part> parts_;
    std::map<std::string, Pose> poses_;
};

}  // namespace assetgen
