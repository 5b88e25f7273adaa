/*
 * Turns the zombies' JSON text into checked values. Loading reads the file and hands its text to
 * the parser, which reads the shared head settings and then each zombie through small readers, one
 * per group of keys. They all add to one error list and carry on after a mistake, so a single run
 * reports as many as it can. The body is read before the animations, clips and tuning, because it
 * decides which of those keys are read. A zombie joins the result only if reading it added no
 * error.
 */
#include "zombies/ZombiesContent.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/JsonFile.hpp"
#include "zombies/JsonFields.hpp"

namespace vastyn {
namespace {

using nlohmann::json;

using Fields = JsonFields;

constexpr float kLength = 4;  // the most an offset inside a zombie reaches

// %g drops trailing zeros, so 2.5 reads "2.5 s" and 3 reads "3 s".
std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
    return text;
}

void readCircle(Fields& parent, const std::string& key, ZombiesContent::Circle& out) {
    const json* v = parent.object(key);
    // Without an object under the key, the circle keeps the defaults it came with.
    if (!v) return;
    Fields f(*v, parent.where(), parent.at(key), parent.errors());
    f.number("radius", out.radius, 0.05f, 2);
    f.point("center", out.center, kLength);
}

// Takes the value and its finished path, not a key, because a pose may also be an element of a
// list. That is why it checks for an object itself.
void readPose(Fields& parent, const std::string& path, const json& v, ZombiesContent::Pose& out) {
    if (!v.is_object()) {
        parent.errors().push_back(parent.where() + ": " + path + " must be an object");
        return;
    }
    Fields f(v, parent.where(), path, parent.errors());
    f.point("position", out.position, kLength);
    f.angles("rotation", out.rotation);
}

void readHitAreas(Fields& z, ZombiesContent::Zombie& out) {
    const json* list = z.array("hitAreas");
    if (!list) return;
    if (list->empty()) z.wrong("hitAreas", "a list of at least one area");
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = z.at("hitAreas[" + std::to_string(i) + "]");
        if (!(*list)[i].is_object()) {
            z.errors().push_back(z.where() + ": " + path + " must be an object");
            // A wrong element is reported and skipped, so the areas after it are still checked in
            // the same run.
            continue;
        }
        Fields f((*list)[i], z.where(), path, z.errors());
        ZombiesContent::HitArea a;
        f.name("name", a.name);
        f.boolean("head", a.head);
        f.atLeast("coefDamage", a.coefDamage, 0, 10);
        f.integer("bulletDamage", a.bulletDamage, 1, 10000);
        f.point("size", a.size, kLength);
        // Zero and negative sizes are refused here. An area whose size was not read still has its
        // default of 0.5 by 0.5 and passes, so it gets no second error.
        if (a.size.x <= 0 || a.size.y <= 0) f.wrong("size", "a size [width, height] above 0");
        f.point("center", a.center, kLength);
        // insert reports false in second when the name is already in the set. Empty names are left
        // out, or two unnamed areas would also be called duplicates.
        if (!a.name.empty() && !names.insert(a.name).second)
            f.wrong("name", "a name no other area of the zombie has");
        // Kept even when a key was wrong: the error makes readZombie drop the whole zombie, so a
        // half-read area never gets out.
        out.hitAreas.push_back(a);
    }
}

void readAnimations(Fields& z, ZombiesContent::Zombie& out) {
    const json* v = z.object("animations");
    if (!v) return;
    Fields all(*v, z.where(), z.at("animations"), z.errors());
    // Walks the names the body needs and not the keys present, so out.body must be set by now. One
    // that is absent gets no entry, and animation() then returns null for it.
    for (const std::string& name : ZombiesContent::animationNames(out.body)) {
        const json* a = all.object(name);
        if (!a) continue;
        Fields f(*a, z.where(), all.at(name), z.errors());
        ZombiesContent::Animation anim;
        f.name("sprites", anim.sprites);
        // The duration of "fly" stays at the default of 1, which says nothing about how long it
        // plays.
        if (name != "fly") f.number("duration", anim.duration, 0, 30);
        out.animations[name] = anim;
    }
}

void readHead(Fields& z, ZombiesContent::Zombie& out) {
    const json* v = z.object("head");
    if (!v) return;
    Fields f(*v, z.where(), z.at("head"), z.errors());
    f.name("sprite", out.headSprite);
    f.name("burst", out.headBurst);
    f.point("from", out.headFrom, kLength);
    f.point("fromFallingFly", out.headFromFallingFly, kLength);
    f.point("fromFallingClimb", out.headFromFallingClimb, kLength);
}

void readPoses(Fields& z, ZombiesContent::Zombie& out) {
    const json* v = z.object("poses");
    if (!v) return;
    Fields f(*v, z.where(), z.at("poses"), z.errors());
    // Pairs each key with the member it fills, so the single poses share one loop. The plain get
    // is enough, as readPose checks the kind of value.
    const std::pair<const char*, ZombiesContent::Pose*> single[] = {
        {"fallingFly", &out.poseFallingFly},
        {"fallingClimbStart", &out.poseFallingClimbStart},
        {"fallingClimbEnd", &out.poseFallingClimbEnd}};
    for (auto& [key, pose] : single)
        if (const json* p = f.get(key)) readPose(f, f.at(key), *p, *pose);
    if (const json* list = f.array("bookcase"))
        for (size_t i = 0; i < list->size(); ++i) {
            // Added before it is read, so a wrong element still takes its place and pose i stays
            // with frame i.
            out.posesBookcase.emplace_back();
            readPose(f, f.at("bookcase[" + std::to_string(i) + "]"), (*list)[i],
                     out.posesBookcase.back());
        }
}

// A list of frame numbers, each from 0 to `most`, in rising order.
void readFrames(Fields& z, const std::string& key, std::vector<int>& out, const std::string& what) {
    // The upper limit is fixed at 1000. The list passed in must start empty, as the rising-order
    // test compares with its last element.
    const json* list = z.array(key);
    if (!list) return;
    bool ok = !list->empty();
    for (const json& f : *list) {
        // The order of the tests matters: get would throw on a text value, and the range is
        // checked as long long before narrowing to int. Once ok is false it stays so. For [3, 7,
        // 7], 3 and 7 are taken, the second 7 is not above the last, and the whole list is dropped
        // with one error.
        ok = ok && f.is_number_integer() && f.get<long long>() >= 0 && f.get<long long>() <= 1000 &&
             (out.empty() || f.get<int>() > out.back());
        if (ok) out.push_back(f.get<int>());
    }
    if (!ok) {
        out.clear();
        z.wrong(key, "a list of " + what + ", whole numbers in rising order");
    }
}

void readClips(Fields& z, ZombiesContent::Zombie& out) {
    const json* v = z.object("clips");
    if (!v) return;
    Fields f(*v, z.where(), z.at("clips"), z.errors());
    if (const json* list = f.array("death")) {
        for (const json& c : *list)
            if (c.is_string() && !c.get<std::string>().empty())
                out.clipsDeath.push_back(c.get<std::string>());
        // Bad names were skipped above, so a shorter result shows there were some: ["a", 5] leaves
        // one name for two elements.
        if (list->empty() || out.clipsDeath.size() != list->size())
            f.wrong("death", "a list of one or more sound names");
    }
    using Body = ZombiesContent::Body;
    // Each body is asked only for the sounds it has: the standard zombie stops after this one, the
    // fat one adds two, and the boss has a set of its own.
    if (out.body != Body::Boss) f.name("bodyDrop", out.clipBodyDrop);
    if (out.body == Body::Fat) {
        f.name("roar", out.clipRoar);
        f.name("attack", out.clipAttack);
    }
    if (out.body == Body::Boss) {
        f.name("growl", out.clipGrowl);
        f.name("footstep", out.clipFootstep);
        f.name("breath", out.clipBreath);
        f.name("hit", out.clipHit);
        f.name("presentation", out.clipPresentation);
        f.name("music", out.clipMusic);
    }
}

// On false, out.body is still Standard, so the caller must go by the result to tell an unknown
// body from a real standard one.
bool readBody(Fields& z, ZombiesContent::Zombie& out) {
    std::string body;
    z.name("body", body);
    if (body.empty()) return false;
    using Body = ZombiesContent::Body;
    // Compares with bodyName(), so the file's words and the names the code gives out cannot drift
    // apart.
    for (Body b : {Body::Standard, Body::Fat, Body::Boss})
        if (body == ZombiesContent::bodyName(b)) {
            out.body = b;
            return true;
        }
    z.wrong("body", "the kind of body, \"standard\", \"fat\" or \"boss\"");
    return false;
}

// What the standard and the fat zombie share: the chase's reach, the attack,
// the climb over a bookcase, the flying head and the hit areas' poses.
void readWalker(Fields& f, ZombiesContent::Zombie& z) {
    f.number("distanceAttack", z.distanceAttack, 0, 10);
    f.number("distanceDealingDamage", z.distanceDealingDamage, 0, 10);
    // The same key has two shapes: a list such as [4, 9] for the fat zombie, a single number such
    // as 4 for the standard one.
    if (z.body == ZombiesContent::Body::Fat)
        readFrames(f, "frameDealingDamage", z.framesDealingDamage, "the attack's damage frames");
    else
        f.integer("frameDealingDamage", z.frameDealingDamage, 1, 1000);
    f.atLeast("distanceOffsetOnBookcase", z.distanceOffsetOnBookcase, 0, 10);
    readHead(f, z);
    readPoses(f, z);
}

void readBoss(Fields& f, ZombiesContent::Zombie& z) {
    f.number("speedInAttack", z.speedInAttack, 0, 30);
    f.integer("countDyspnea", z.countDyspnea, 0, 100);
    readFrames(f, "footstepFrames", z.footstepFrames, "frames of the run");
}

void readZombie(const json& v, const std::string& where, std::vector<std::string>& errors,
                ZombiesContent& content) {
    ZombiesContent::Zombie z;
    // The list is shared by the whole file, so only its growth tells whether this zombie failed.
    // If earlier zombies left 2 errors and it is still 2 at the end, this one is taken.
    size_t before = errors.size();
    {
        Fields f(v, where, "", errors);
        f.name("type", z.type);
        if (!z.type.empty()) {
            // find sees only zombies already taken in, so one that was left out does not hold its
            // name against a later one.
            if (content.find(z.type)) f.wrong("type", "a name no other zombie has");
        }
        const bool bodyKnown = readBody(f, z);
        f.name("atlas", z.atlas);
        f.integer("health", z.health, 1, 100000);
        f.number("speed", z.speed, 0, 20);
        f.integer("damage", z.damage, 0, 10000);
        f.integer("xpPerKill", z.xpPerKill, 0, 100000);
        f.number("standartGravityScale", z.standartGravityScale, 0, 50);
        f.number("mass", z.mass, 0, 100);
        readCircle(f, "legs", z.legs);
        readCircle(f, "contact", z.contact);
        readHitAreas(f, z);
        if (bodyKnown) {
            readAnimations(f, z);
            if (z.body == ZombiesContent::Body::Boss)
                readBoss(f, z);
            else
                readWalker(f, z);
            readClips(f, z);
        } else {
            // Which keys belong depends on the body: only its own error is told.
            for (const auto& item : v.items()) f.get(item.key());
        }
        // Null when the animation was not read, which skips the check. The limit itself is
        // refused: 2.5 is an error and 2.6 passes. An unknown body is still Standard here, so it
        // cannot set this off.
        const ZombiesContent::Animation* death = z.animation("death");
        if (z.body == ZombiesContent::Body::Fat && death &&
            death->duration <= ZombiesContent::kFatLeastDeath)
            f.wrong("animations.death.duration",
                    "above " + seconds(ZombiesContent::kFatLeastDeath) +
                        ": the corpse stays that long, and the slow-down a hit gave it must be "
                        "over before it goes back to its pool");
    }
    // The block above has ended f's life by now, so anything it reports on the way out is counted
    // as well.
    if (errors.size() == before) content.zombies.push_back(std::move(z));
}

}  // namespace

std::string ZombiesContent::Zombie::where(const std::string& file) const {
    return file + ": zombie \"" + type + "\"";
}

// Uses find because operator[] would insert a missing name. The pointer leads into the zombie's
// own map and lasts only as long as that zombie stays in place.
const ZombiesContent::Animation* ZombiesContent::Zombie::animation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

// The lists are built on the first call and live until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& ZombiesContent::animationNames(Body body) {
    static const std::vector<std::string> standard = {"move",
                                                      "hitting",
                                                      "death",
                                                      "deathHeadshot",
                                                      "deathFallingFly",
                                                      "deathHeadshotFallingFly",
                                                      "deathFallingClimb",
                                                      "deathHeadshotFallingClimb",
                                                      "attack",
                                                      "fall",
                                                      "fly",
                                                      "fallClimb",
                                                      "bookcase"};
    // Hits slow it down instead of pushing it; after an attack it roars or pants.
    static const std::vector<std::string> fat = {"move",
                                                 "death",
                                                 "deathHeadshot",
                                                 "deathFallingFly",
                                                 "deathHeadshotFallingFly",
                                                 "deathFallingClimb",
                                                 "deathHeadshotFallingClimb",
                                                 "attack",
                                                 "roar",
                                                 "dyspnea",
                                                 "fall",
                                                 "fly",
                                                 "fallClimb",
                                                 "bookcase"};
    static const std::vector<std::string> boss = {"move", "run", "startDyspnea", "dyspnea",
                                                  "death"};
    // With no default case, compilers can warn when a body is added to the enum and not handled
    // here.
    switch (body) {
        case Body::Fat:
            return fat;
        case Body::Boss:
            return boss;
        case Body::Standard:
            break;
    }
    return standard;
}

// These words are also what readBody accepts, so changing one changes what the content file must
// say.
const char* ZombiesContent::bodyName(Body body) {
    switch (body) {
        case Body::Fat:
            return "fat";
        case Body::Boss:
            return "boss";
        case Body::Standard:
            break;
    }
    return "standard";
}

// The pointer leads into the zombies vector, so adding a zombie can make it invalid; look it up
// again instead of keeping it.
const ZombiesContent::Zombie* ZombiesContent::find(const std::string& type) const {
    for (const Zombie& z : zombies)
        if (z.type == type) return &z;
    return nullptr;
}

// Adds to errors without clearing it, and returns what could be read even when something was
// wrong. A text that cannot be parsed gives the default head and no zombies, so the caller must
// look at the errors.
ZombiesContent ZombiesContent::parse(const std::string& text, const std::string& file,
                                     std::vector<std::string>& errors) {
    ZombiesContent content;
    json doc;
    std::string why;
    if (!eng::parseJson(text, doc, why)) {
        errors.push_back(file + ": not valid JSON (" + why + ")");
        return content;
    }
    if (!doc.is_object()) {
        errors.push_back(file + ": must hold a JSON object, not " + std::string(doc.type_name()));
        return content;
    }
    Fields top(doc, file, "", errors);
    if (const json* h = top.object("head")) {
        Fields f(*h, file, "head", errors);
        f.number("radius", content.head.radius, 0.02f, 2);
        f.number("mass", content.head.mass, 0, 100);
        f.atLeast("gravityScale", content.head.gravityScale, 0, 50);
    }
    if (const json* list = top.array("zombies")) {
        if (list->empty()) errors.push_back(file + ": zombies must list at least one zombie");
        for (size_t i = 0; i < list->size(); ++i) {
            const json& z = (*list)[i];
            std::string where = file + ": zombies[" + std::to_string(i) + "]";
            // Names the zombie by its type when it has one and by its place otherwise, as in
            // "zombies[2]". The object and contains tests come first because a const lookup of a
            // missing key is not allowed.
            if (z.is_object() && z.contains("type") && z["type"].is_string())
                where = file + ": zombie \"" + z["type"].get<std::string>() + "\"";
            if (!z.is_object()) {
                errors.push_back(where + " must be an object");
                continue;
            }
            readZombie(z, where, errors, content);
        }
    }
    return content;
}

// path is what gets opened; file is only the name used in messages. An unreadable file gives the
// defaults and one error, without going on to the parser.
ZombiesContent ZombiesContent::load(const std::filesystem::path& path, const std::string& file,
                                    std::vector<std::string>& errors) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(file + ": cannot be read (" + reason + ")");
        return {};
    }
    return parse(text, file, errors);
}

}  // namespace vastyn
