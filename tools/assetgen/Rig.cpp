/*
 * Builds a rig from JSON in three passes: joints, then parts, then poses. The order matters,
 * because parts look up joints by name, and poses look up joints as well as part names, groups and
 * tags. Repeated parts are expanded into separate copies here, so the finished rig holds a flat
 * list. Poses are stored fully resolved, with whatever they inherit from a base already copied in.
 */
#include "assetgen/Rig.hpp"

#include <algorithm>
#include <functional>

namespace assetgen {
namespace {

// Fills in what all copies of a part have in common; parse() reads the name, joint, group and
// repeat keys itself.
void readPartKeys(const JsonCursor& c, Part& part, const Palette& palette, uint32_t seed) {
    part.shape = Shape::parse(c);
    part.color = palette.resolve(c.at("color"));
    if (auto shade = c.find("shade")) {
        if (shade->isBoolean()) {
            part.shaded = shade->boolean();
        } else {
            auto widths = shade->pair();
            if (widths[0] < 0 || widths[1] < 0) shade->fail("shade widths are not negative");
            part.highlight = widths[0];
            part.shadow = widths[1];
        }
    }
    // Comes after the shade key so that a fixed tone such as "wood.2" wins even when shading was
    // asked for.
    if (part.color.tone >= 0) {
        part.shaded = false;
    }
    if (auto patterns = c.find("patterns")) {
        for (size_t i = 0; i < patterns->size(); ++i) {
            // Each pattern gets its own seed, the third one seed + 1954, so two equal speckles in
            // a part do not land on the same cells.
            part.patterns.push_back(
                Pattern::parse(patterns->at(i), palette, seed + static_cast<uint32_t>(i) * 977u));
        }
    }
    if (auto tags = c.find("tags")) {
        for (size_t i = 0; i < tags->size(); ++i) {
            part.tags.push_back(tags->at(i).string());
        }
    }
    part.z = c.integer("z", 0);
    part.erase = c.boolean("erase", false);
    part.outline = c.boolean("outline", true);
    if (auto at = c.find("at")) {
        auto p = at->pair();
        part.offsetX = p[0];
        part.offsetY = p[1];
    }
}

}  // namespace

// Returns -1 for an unknown name, which callers must test before indexing. The index also selects
// the joint's entry in Pose::joints.
int Rig::jointIndex(const std::string& name) const {
    for (size_t i = 0; i < joints_.size(); ++i) {
        if (joints_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Rig::hasTag(const std::string& tag) const {
    return std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) {
        return std::find(p.tags.begin(), p.tags.end(), tag) != p.tags.end();
    });
}

bool Rig::knowsName(const std::string& name) const {
    return hasTag(name) || std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) {
               return p.name == name || p.group == name;
           });
}

// A part answers to its own name, its group or any one of its tags. parse() uses the name as the
// group when none is given.
bool Part::matches(const std::set<std::string>& names) const {
    if (names.count(name) || names.count(group)) return true;
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& t) { return names.count(t) > 0; });
}

Rig Rig::parse(const JsonCursor& c, const Palette& palette, uint32_t seed) {
    Rig rig;
    // The root is always joint 0 and the only one without a parent. Adding it first lets other
    // joints default to it and makes a second "root" a duplicate.
    rig.joints_.push_back(Joint{"root", -1, 0, 0, 0});
    if (auto joints = c.find("joints")) {
        for (size_t i = 0; i < joints->size(); ++i) {
            auto jc = joints->at(i);
            Joint j;
            j.name = jc.at("name").string();
            if (rig.jointIndex(j.name) >= 0)
                jc.at("name").fail("joint \"" + j.name + "\" is defined twice");
            auto parent = jc.string("parent", "root");
            // Looked up before this joint is added, so a parent always has a smaller index than
            // its child. That rules out cycles, and a joint naming itself fails as unknown.
            j.parent = rig.jointIndex(parent);
            if (j.parent < 0)
                jc.at("parent").fail("unknown joint \"" + parent + "\" (parents come first)");
            auto at = jc.at("at").pair();
            j.x = at[0];
            j.y = at[1];
            j.angle = jc.number("angle", 0);
            jc.finish();
            rig.joints_.push_back(j);
        }
    }
    auto parts = c.at("parts");
    if (parts.size() == 0) parts.fail("a sprite needs at least one part");
    for (size_t i = 0; i < parts.size(); ++i) {
        auto pc = parts.at(i);
        Part part;
        part.name = pc.string("name", "part" + std::to_string(i));
        auto joint = pc.string("joint", "root");
        part.joint = rig.jointIndex(joint);
        if (part.joint < 0) pc.at("joint").fail("unknown joint \"" + joint + "\"");
        part.group = pc.string("group", part.name);
        // Seeds are spaced by part index, so the same pattern on two parts looks different. Copies
        // made by repeat share the parsed patterns and hence the seed.
        readPartKeys(pc, part, palette, seed + static_cast<uint32_t>(i) * 7919u);
        auto repeat = pc.find("repeat");
        int nx = 1, ny = 1;
        bool grid = false;  // [columns, rows] steps x along columns and y along rows
        double sx = 0, sy = 0, stagger = 0;
        std::vector<ColorRef> colors;
        if (repeat) {
            auto count = repeat->at("count");
            if (count.isArray()) {
                nx = count.at(0).integer(1, 4096);
                ny = count.at(1).integer(1, 4096);
                grid = true;
            } else {
                nx = count.integer(1, 4096);
            }
            if (auto step = repeat->find("step")) {
                auto s = step->pair();
                sx = s[0];
                sy = s[1];
            }
            stagger = repeat->number("stagger", 0);
            if (auto list = repeat->find("colors")) {
                for (size_t k = 0; k < list->size(); ++k)
                    colors.push_back(palette.resolve(list->at(k)));
                if (colors.empty()) list->fail("colors needs at least one colour");
            }
            repeat->finish();
        }
        pc.finish();
        int copy = 0;
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                Part p = part;
                if (grid) {
                    // Odd rows are pushed along x: with step [8, 4] and stagger 3, the copy in
                    // column 1, row 1 moves by (11, 4).
                    p.offsetX += x * sx + ((y & 1) ? stagger : 0);
                    p.offsetY += y * sy;
                } else {
                    // A plain count walks along the step vector: three copies with step [5, 2]
                    // move by (0, 0), (5, 2) and (10, 4).
                    p.offsetX += x * sx;
                    p.offsetY += x * sy;
                }
                if (!colors.empty()) {
                    // Colours cycle in the order copies are made, row by row: with three colours,
                    // copy 4 takes colors[1].
                    p.color = colors[static_cast<size_t>(copy) % colors.size()];
                    if (p.color.tone >= 0) p.shaded = false;
                }
                // Numbers run on across all parts and equal the position in parts_.
                p.order = static_cast<int>(rig.parts_.size());
                rig.parts_.push_back(std::move(p));
                ++copy;
            }
        }
    }
    if (auto poses = c.find("poses")) {
        // A pose may build on another by name; resolve in dependency order.
        auto members = poses->members();
        std::set<std::string> visiting;
        // Depth first: a base is finished and stored before the pose that builds on it, since
        // parsePose() looks it up in poses_. Names already stored return at once, so the order in
        // the file does not matter.
        std::function<void(const std::string&)> resolve = [&](const std::string& name) {
            if (rig.poses_.count(name)) return;
            auto it = std::find_if(members.begin(), members.end(),
                                   [&](auto& m) { return m.first == name; });
            // An unknown base is left for parsePose() to report, where the cursor of the "base"
            // key is at hand.
            if (it == members.end()) return;
            // visiting holds the names still in progress, so meeting one again means a loop, such
            // as a based on b based on a.
            if (!visiting.insert(name).second)
                it->second.fail("pose \"" + name + "\" is based on itself");
            if (auto base = it->second.find("base")) resolve(base->string());
            rig.poses_[name] = rig.parsePose(it->second, rig.restPose());
            it->second.finish();
            visiting.erase(name);
        };
        for (auto& [name, value] : members) resolve(name);
    }
    return rig;
}

// Starts from the pose named by "base", or from the one passed in when there is no such key, and
// replaces only what the JSON mentions.
Pose Rig::parsePose(const JsonCursor& c, const Pose& base) const {
    Pose pose = base;
    if (auto b = c.find("base")) {
        auto it = poses_.find(b->string());
        if (it == poses_.end()) b->fail("unknown pose \"" + b->string() + "\"");
        pose = it->second;
    }
    if (auto joints = c.find("joints")) {
        for (auto& [name, value] : joints->members()) {
            int j = jointIndex(name);
            if (j < 0) value.fail("unknown joint \"" + name + "\"");
            auto& jp = pose.joints[static_cast<size_t>(j)];
            // A bare number is short for the angle. Values replace inherited ones rather than
            // adding to them: 10 over a base of 30 gives 10.
            if (value.isNumber()) {
                jp.angle = value.number();
            } else {
                if (auto a = value.find("angle")) jp.angle = a->number();
                if (auto o = value.find("offset")) {
                    auto p = o->pair();
                    jp.dx = p[0];
                    jp.dy = p[1];
                }
                if (auto s = value.find("scale")) jp.scale = s->number(0, 100);
                value.finish();
            }
        }
    }
    // A missing key keeps the inherited names, while a given list replaces them, so an empty
    // "hide" list shows again what the base had hidden.
    auto readNames = [&](const char* key, std::set<std::string>& out) {
        auto list = c.find(key);
        if (!list) return;
        out.clear();
        for (size_t i = 0; i < list->size(); ++i) {
            auto name = list->at(i).string();
            // Catches misspelt names, which would otherwise match no part and have no effect.
            if (!knowsName(name)) list->at(i).fail("no part, group or tag \"" + name + "\"");
            out.insert(name);
        }
    };
    readNames("hide", pose.hidden);
    readNames("show", pose.shown);
    return pose;
}

}  // namespace assetgen
