#include "zombies/ZombiesContent.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/JsonFile.hpp"

namespace vastyn {
namespace {

using nlohmann::json;

// Reads the keys of one JSON object, each once, and reports what is missing,
// unknown or of the wrong kind, naming `where` and the key.
class Fields {
public:
    // `where` names the file and the zombie; `path` the object inside it ("legs").
    Fields(const json& object, std::string where, std::string path,
           std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), path_(std::move(path)), errors_(errors) {}
    ~Fields() {
        for (auto& [key, value] : object_.items())
            if (!used_.count(key))
                errors_.push_back(where_ + ": " + (path_.empty() ? "" : path_ + ": ") +
                                  "unknown key \"" + key + "\"");
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    const std::string& where() const { return where_; }
    // The path of a key or element of this object.
    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    std::vector<std::string>& errors() { return errors_; }
    bool failed() const { return errors_.size() != before_; }

    // The value, or null (and an error) when it is missing.
    const json* get(const std::string& key) {
        used_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) {
            errors_.push_back(where_ + ": missing key \"" + at(key) + "\"");
            return nullptr;
        }
        return &*it;
    }
    void wrong(const std::string& key, const std::string& wants) {
        errors_.push_back(where_ + ": " + at(key) + " must be " + wants);
    }

    void number(const std::string& key, float& out, float min, float max) {
        const json* v = get(key);
        if (!v) return;
        if (!v->is_number() || !(v->get<float>() > min) || v->get<float>() > max)
            return wrong(key, "a number above " + show(min) + " and at most " + show(max));
        out = v->get<float>();
    }
    void atLeast(const std::string& key, float& out, float min, float max) {
        const json* v = get(key);
        if (!v) return;
        if (!v->is_number() || v->get<float>() < min || v->get<float>() > max)
            return wrong(key, "a number from " + show(min) + " to " + show(max));
        out = v->get<float>();
    }
    void integer(const std::string& key, int& out, int min, int max) {
        const json* v = get(key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            return wrong(
                key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = v->get<int>();
    }
    void boolean(const std::string& key, bool& out) {
        const json* v = get(key);
        if (!v) return;
        if (!v->is_boolean()) return wrong(key, "true or false");
        out = v->get<bool>();
    }
    void name(const std::string& key, std::string& out) {
        const json* v = get(key);
        if (!v) return;
        if (!v->is_string() || v->get<std::string>().empty()) return wrong(key, "a name");
        out = v->get<std::string>();
    }
    // A point [x, y] (or [x, y, z]) with each part within `limit`.
    template <size_t N>
    bool vector(const std::string& key, float (&out)[N], float limit) {
        const json* v = get(key);
        if (!v) return false;
        bool ok = v->is_array() && v->size() == N;
        for (size_t i = 0; ok && i < N; ++i)
            ok = (*v)[i].is_number() && std::fabs((*v)[i].get<float>()) <= limit;
        if (!ok) {
            wrong(key, "[" + std::string(N == 2 ? "x, y" : "x, y, z") + "] with each within " +
                           show(limit));
            return false;
        }
        for (size_t i = 0; i < N; ++i) out[i] = (*v)[i].get<float>();
        return true;
    }
    void point(const std::string& key, eng::Vec2& out, float limit) {
        float p[2];
        if (vector(key, p, limit)) out = {p[0], p[1]};
    }
    void angles(const std::string& key, eng::Vec3& out) {
        float p[3];
        if (vector(key, p, 360)) out = {p[0], p[1], p[2]};
    }
    // A nested object, or null (and an error) when it is not one.
    const json* object(const std::string& key) {
        const json* v = get(key);
        if (v && !v->is_object()) {
            wrong(key, "an object");
            return nullptr;
        }
        return v;
    }
    const json* array(const std::string& key) {
        const json* v = get(key);
        if (v && !v->is_array()) {
            wrong(key, "a list");
            return nullptr;
        }
        return v;
    }

private:
    static std::string show(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const json& object_;
    std::string where_;
    std::string path_;
    std::vector<std::string>& errors_;
    size_t before_ = errors_.size();
    std::set<std::string> used_;
};

constexpr float kLength = 4;  // the most an offset inside a zombie reaches

void readCircle(Fields& parent, const std::string& key, ZombiesContent::Circle& out) {
    const json* v = parent.object(key);
    if (!v) return;
    Fields f(*v, parent.where(), parent.at(key), parent.errors());
    f.number("radius", out.radius, 0.05f, 2);
    f.point("center", out.center, kLength);
}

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
            continue;
        }
        Fields f((*list)[i], z.where(), path, z.errors());
        ZombiesContent::HitArea a;
        f.name("name", a.name);
        f.boolean("head", a.head);
        f.atLeast("coefDamage", a.coefDamage, 0, 10);
        f.integer("bulletDamage", a.bulletDamage, 1, 10000);
        f.point("size", a.size, kLength);
        if (a.size.x <= 0 || a.size.y <= 0) f.wrong("size", "a size [width, height] above 0");
        f.point("center", a.center, kLength);
        if (!a.name.empty() && !names.insert(a.name).second)
            f.wrong("name", "a name no other area of the zombie has");
        out.hitAreas.push_back(a);
    }
}

void readAnimations(Fields& z, ZombiesContent::Zombie& out) {
    const json* v = z.object("animations");
    if (!v) return;
    Fields all(*v, z.where(), z.at("animations"), z.errors());
    for (const std::string& name : ZombiesContent::animationNames(out.body)) {
        const json* a = all.object(name);
        if (!a) continue;
        Fields f(*a, z.where(), all.at(name), z.errors());
        ZombiesContent::Animation anim;
        f.name("sprites", anim.sprites);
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
    const std::pair<const char*, ZombiesContent::Pose*> single[] = {
        {"fallingFly", &out.poseFallingFly},
        {"fallingClimbStart", &out.poseFallingClimbStart},
        {"fallingClimbEnd", &out.poseFallingClimbEnd}};
    for (auto& [key, pose] : single)
        if (const json* p = f.get(key)) readPose(f, f.at(key), *p, *pose);
    if (const json* list = f.array("bookcase"))
        for (size_t i = 0; i < list->size(); ++i) {
            out.posesBookcase.emplace_back();
            readPose(f, f.at("bookcase[" + std::to_string(i) + "]"), (*list)[i],
                     out.posesBookcase.back());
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
        if (list->empty() || out.clipsDeath.size() != list->size())
            f.wrong("death", "a list of one or more sound names");
    }
    f.name("bodyDrop", out.clipBodyDrop);
}

bool readBody(Fields& z, ZombiesContent::Zombie& out) {
    std::string body;
    z.name("body", body);
    if (body.empty()) return false;
    if (body == ZombiesContent::bodyName(ZombiesContent::Body::Standard)) {
        out.body = ZombiesContent::Body::Standard;
        return true;
    }
    z.wrong("body", "the kind of body, \"standard\"");
    return false;
}

void readZombie(const json& v, const std::string& where, std::vector<std::string>& errors,
                ZombiesContent& content) {
    ZombiesContent::Zombie z;
    size_t before = errors.size();
    {
        Fields f(v, where, "", errors);
        f.name("type", z.type);
        if (!z.type.empty()) {
            if (content.find(z.type)) f.wrong("type", "a name no other zombie has");
        }
        const bool bodyKnown = readBody(f, z);
        f.name("atlas", z.atlas);
        f.integer("health", z.health, 1, 100000);
        f.number("speed", z.speed, 0, 20);
        f.integer("damage", z.damage, 0, 10000);
        f.number("distanceAttack", z.distanceAttack, 0, 10);
        f.number("distanceDealingDamage", z.distanceDealingDamage, 0, 10);
        f.integer("frameDealingDamage", z.frameDealingDamage, 1, 1000);
        f.integer("xpPerKill", z.xpPerKill, 0, 100000);
        f.number("standartGravityScale", z.standartGravityScale, 0, 50);
        f.atLeast("distanceOffsetOnBookcase", z.distanceOffsetOnBookcase, 0, 10);
        f.number("mass", z.mass, 0, 100);
        readCircle(f, "legs", z.legs);
        readCircle(f, "contact", z.contact);
        readHitAreas(f, z);
        if (bodyKnown)
            readAnimations(f, z);
        else
            f.get("animations");
        readHead(f, z);
        readPoses(f, z);
        readClips(f, z);
    }
    if (errors.size() == before) content.zombies.push_back(std::move(z));
}

}  // namespace

std::string ZombiesContent::Zombie::where(const std::string& file) const {
    return file + ": zombie \"" + type + "\"";
}

const ZombiesContent::Animation* ZombiesContent::Zombie::animation(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

const std::vector<std::string>& ZombiesContent::animationNames(Body) {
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
    return standard;
}

const char* ZombiesContent::bodyName(Body) {
    return "standard";
}

const ZombiesContent::Zombie* ZombiesContent::find(const std::string& type) const {
    for (const Zombie& z : zombies)
        if (z.type == type) return &z;
    return nullptr;
}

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
