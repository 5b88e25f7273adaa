/*
 * Reads one sprite entry from JSON, checks it and builds a recipe with one ready pose per frame.
 * The rig is settled first, because layer tags and poses are resolved against it. Keys become
 * frames either as they stand or by sampling between timed keys with easing. A bad value is
 * reported through fail on a cursor, usually that of the value itself, and finish is called once
 * the accepted keys have been read.
 */
#include "assetgen/SpriteRecipe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// ease shapes the stretch from this key to the next one, and t counts only when the keys are
// timed.
struct Key {
    double t = 0;
    std::string ease;
    Pose pose;
};

// Maps 0..1 onto 0..1 with both ends fixed. At u = 0.25, "in" gives 0.0625, "out" 0.4375 and
// "smooth" 0.15625. Any other name is linear; readFrames has already rejected unknown ones.
double ease(const std::string& kind, double u) {
    if (kind == "in") return u * u;
    if (kind == "out") return 1 - (1 - u) * (1 - u);
    if (kind == "smooth") return u * u * (3 - 2 * u);
    return u;
}

// The frames of a sprite: keys with "t" are keyframes sampled at `frames` even steps
// (a loop never repeats its first frame at the end); keys without "t" are frames as
// they stand.
std::vector<Pose> readFrames(const JsonCursor& c, const Rig& rig) {
    auto keysCursor = c.find("keys");
    auto framesCursor = c.find("frames");
    bool loop = c.boolean("loop", false);
    // Each key is parsed on top of this base and not on the key before it, so changes do not build
    // up from key to key.
    auto base = rig.restPose();
    if (auto basePose = c.find("pose")) {
        base = rig.parsePose(*basePose, base);
        basePose->finish();
    }
    // Without keys the sprite is still: the base pose repeated "frames" times, or once.
    if (!keysCursor) {
        int count = framesCursor ? framesCursor->integer(1, 256) : 1;
        return std::vector<Pose>(static_cast<size_t>(count), base);
    }
    std::vector<Key> keys;
    bool timed = false;
    for (size_t i = 0; i < keysCursor->size(); ++i) {
        auto kc = keysCursor->at(i);
        Key key;
        if (auto t = kc.find("t")) {
            if (i > 0 && !timed) t->fail("either every key has \"t\" or none has");
            timed = true;
            key.t = t->number(0, 1);
            // Strictly rising times also keep the division by b.t - a.t below away from zero.
            if (i > 0 && key.t <= keys.back().t) t->fail("key times must increase");
        } else if (timed) {
            kc.fail("either every key has \"t\" or none has");
        }
        key.ease = kc.string("ease", "linear");
        if (key.ease != "linear" && key.ease != "in" && key.ease != "out" && key.ease != "smooth") {
            kc.at("ease").fail("ease is linear, in, out or smooth");
        }
        key.pose = rig.parsePose(kc, base);
        kc.finish();
        keys.push_back(std::move(key));
    }
    if (keys.empty()) keysCursor->fail("needs at least one key");
    if (!timed) {
        // For untimed keys "frames" is optional, but if given it must agree with the number of
        // keys.
        if (framesCursor && static_cast<size_t>(framesCursor->integer()) != keys.size()) {
            framesCursor->fail("frames is " + std::to_string(framesCursor->integer()) +
                               " but there are " + std::to_string(keys.size()) +
                               " keys without \"t\"");
        }
        std::vector<Pose> out;
        for (auto& k : keys) out.push_back(k.pose);
        return out;
    }
    if (!framesCursor) c.fail("keys with \"t\" need \"frames\", the number of frames to sample");
    int count = framesCursor->integer(1, 256);
    std::vector<Pose> out;
    for (int i = 0; i < count; ++i) {
        // With 4 frames a loop samples 0, 0.25, 0.5 and 0.75, while a plain run samples 0, 1/3,
        // 2/3 and 1. A single frame is taken at 0, which avoids dividing by count - 1.
        double t = loop ? static_cast<double>(i) / count
                        : (count == 1 ? 0.0 : static_cast<double>(i) / (count - 1));
        if (t <= keys.front().t && !loop) {
            out.push_back(keys.front().pose);
            continue;
        }
        // Ends on the last key at or before t, or on the first key when t precedes them all.
        size_t k = 0;
        while (k + 1 < keys.size() && keys[k + 1].t <= t) ++k;
        const Key& a = keys[k];
        if (t < a.t) {
            // Before the first key of a loop: come in from the last key.
            const Key& last = keys.back();
            // The gap across the loop's seam. With keys at 0.2 and 0.8 it is 0.4 long, so t = 0
            // lies 0.2 past the last key, at fraction 0.5. A lone key has a span of 1 and blends
            // with itself.
            double span = a.t + 1.0 - last.t;
            out.push_back(
                Pose::blend(last.pose, a.pose, ease(last.ease, (t + 1.0 - last.t) / span)));
        } else if (k + 1 < keys.size()) {
            const Key& b = keys[k + 1];
            out.push_back(Pose::blend(a.pose, b.pose, ease(a.ease, (t - a.t) / (b.t - a.t))));
        } else if (loop) {
            const Key& b = keys.front();
            // The same gap seen from its other side: with keys at 0.2 and 0.8, t = 0.9 lies at
            // fraction 0.25.
            double span = b.t + 1.0 - a.t;
            out.push_back(Pose::blend(a.pose, b.pose, ease(a.ease, (t - a.t) / span)));
        } else {
            out.push_back(a.pose);
        }
    }
    return out;
}

}  // namespace

// "walk" with three frames gives walk_0, walk_1 and walk_2; with one frame it stays "walk".
std::string SpriteRecipe::frameName(size_t frame) const {
    return frames.size() == 1 ? name : name + "_" + std::to_string(frame);
}

SpriteRecipe SpriteRecipe::parse(const JsonCursor& c, const Palette& palette,
                                 const std::map<std::string, std::shared_ptr<const Rig>>& rigs,
                                 uint32_t seed) {
    SpriteRecipe s;
    s.name = c.at("name").string();
    if (s.name.empty() ||
        s.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        c.at("name").fail("a sprite name uses a-z, 0-9 and _ only");
    }
    // A named rig is shared by pointer between sprites. An inline rig is parsed from this same
    // entry, and only then is the seed used.
    if (auto rigName = c.find("rig")) {
        auto it = rigs.find(rigName->string());
        if (it == rigs.end()) rigName->fail("unknown rig \"" + rigName->string() + "\"");
        s.rig = it->second;
    } else {
        s.rig = std::make_shared<Rig>(Rig::parse(c, palette, seed));
    }
    if (auto layers = c.find("layers")) {
        for (size_t i = 0; i < layers->size(); ++i) {
            auto tag = layers->at(i).string();
            // A misspelt tag fails here instead of quietly leaving parts out of the drawing.
            if (!s.rig->hasTag(tag)) layers->at(i).fail("no part has the tag \"" + tag + "\"");
            s.layers.insert(tag);
        }
    }
    auto size = c.at("size");
    s.width = size.at(0).integer(1, 4096);
    s.height = size.at(1).integer(1, 4096);
    // Parts are drawn in canvas pixels unless the rig's root is placed elsewhere; the pivot
    // follows the root, or sits at the bottom centre.
    s.pivotX = s.width / 2.0;
    s.pivotY = 0;
    // Must run before "pivot" is read: the origin moves the pivot along, and an explicit pivot
    // then replaces it. Points on the canvas edge are allowed.
    if (auto origin = c.find("origin")) {
        auto o = origin->pair();
        s.originX = s.pivotX = o[0];
        s.originY = s.pivotY = o[1];
    }
    if (auto pivot = c.find("pivot")) {
        auto p = pivot->pair();
        if (p[0] < 0 || p[1] < 0 || p[0] > s.width || p[1] > s.height)
            pivot->fail("the pivot lies outside the canvas");
        s.pivotX = p[0];
        s.pivotY = p[1];
    }
    s.frames = readFrames(c, *s.rig);
    s.trim = c.boolean("trim", false);
    // A missing key or true takes the palette's "outline" colour, false leaves the outline off,
    // and anything else is resolved as a colour of its own.
    if (auto outline = c.find("outline")) {
        if (!outline->isBoolean()) {
            s.outline = palette.resolve(*outline);
        } else if (outline->boolean()) {
            s.outline = palette.resolve("outline", *outline);
        }
    } else {
        s.outline = palette.resolve("outline", c);
    }
    s.lines = c.boolean("lines", true);
    if (auto glow = c.find("glow")) {
        s.glow = palette.resolve(glow->at("color"));
        s.glowWidth = glow->integer("width", 1);
        glow->finish();
    }
    if (auto light = c.find("light")) {
        auto l = light->pair();
        // Reduced to length 1, as the rasterizer multiplies it by widths in pixels: (3, 4) becomes
        // (0.6, 0.8).
        double len = std::hypot(l[0], l[1]);
        if (len == 0) light->fail("the light needs a direction");
        s.lightX = l[0] / len;
        s.lightY = l[1] / len;
    }
    if (auto border = c.find("border")) {
        auto b = border->quad();
        std::array<int, 4> px{};
        for (size_t i = 0; i < 4; ++i) px[i] = static_cast<int>(b[i]);
        // Values are cut to whole pixels before the check. On a width of 16, left 8 and right 8
        // fail, while 8 and 7 leave a one-pixel middle.
        if (px[0] < 0 || px[1] < 0 || px[2] < 0 || px[3] < 0 || px[0] + px[2] >= s.width ||
            px[1] + px[3] >= s.height) {
            border->fail("9-slice borders [left, bottom, right, top] must leave a middle");
        }
        if (s.trim) border->fail("a 9-slice sprite cannot be trimmed");
        s.border = px;
    }
    // The remaining keys belong to the inline rig; a rig reference leaves none.
    for (const char* key : {"joints", "parts", "poses"}) {
        if (c.has(key) && c.has("rig"))
            c.at(key).fail("a sprite uses either \"rig\" or its own parts");
    }
    c.finish();
    return s;
}

}  // namespace assetgen
