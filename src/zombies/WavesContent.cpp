/*
 * Turns the text of a waves file into a WavesContent and gathers each problem found as a line in
 * the caller's error list, so one pass can report many. load reads the file and hands its text to
 * parse, which reads the types first because the pools and the waves are checked against them. Bad
 * types, pools, waves and entries leave a placeholder behind, which keeps the indices of the later
 * ones as they are in the file. checkRules compares the parts with each other, and only when
 * reading them added no error. The content is returned either way, so a caller has to look at the
 * error list before using it.
 */
#include "zombies/WavesContent.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"
#include "zombies/JsonFields.hpp"
#include "zombies/ZombiesContent.hpp"

namespace vastyn {
namespace {

using nlohmann::json;

constexpr int kMostPerPool = 200;
constexpr int kMostPerEntry = 1000;
constexpr float kLongest = 600;  // seconds: longer than any level runs
constexpr int kMostMedKits = 100;

// Waves are counted from 0 in error texts, as their index in the file: the first is "wave 0".
std::string waveName(size_t w) {
    return "wave " + std::to_string(w);
}

// Without `zombies` a name is only checked for being a string that is not empty; with it, the name
// must also belong to a template that is not a boss.
void readTypes(JsonFields& top, const ZombiesContent* zombies, WavesContent& out) {
    const json* list = top.array("types");
    if (!list) return;
    if (list->empty()) top.wrong("types", "a list of at least one zombie type");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string at = top.where() + ": types[" + std::to_string(i) + "]";
        if (!t.is_string() || t.get<std::string>().empty()) {
            top.errors().push_back(at + " must be the name of a zombie of zombies.json");
            // An empty name holds the place. In ["a", 5, "b"] the last name stays at index 2, so
            // an entry of type 2 is not reported as out of range on top of the real error.
            out.types.emplace_back();
            continue;
        }
        const std::string name = t.get<std::string>();
        const ZombiesContent::Zombie* z = zombies ? zombies->find(name) : nullptr;
        if (zombies && !z)
            top.errors().push_back(at + " names \"" + name +
                                   "\", which zombies.json does not have");
        else if (z && z->body == ZombiesContent::Body::Boss)
            top.errors().push_back(
                at + " names \"" + name +
                "\", a boss: a boss comes as the file's \"boss\", not as a type");
        // A name that was just reported is kept too, for the same reason: the list stays as long
        // as the one in the file.
        out.types.push_back(name);
    }
}

void readPools(JsonFields& top, WavesContent& out) {
    const json* list = top.array("pools");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        // The range is tested as long long before the value is narrowed to int: 4294967297 could
        // otherwise turn into 1 and pass. A number written as 2.0 is a floating-point value to the
        // JSON library and is refused.
        if (!p.is_number_integer() || p.get<long long>() < 0 || p.get<long long>() > kMostPerPool) {
            top.errors().push_back(top.where() + ": pools[" + std::to_string(i) +
                                   "] must be a whole number from 0 to " +
                                   std::to_string(kMostPerPool));
            // The 0 keeps the later pools beside their types. A file may also hold 0 itself;
            // checkRules objects only when an entry spawns that type.
            out.pools.push_back(0);
        } else {
            out.pools.push_back(p.get<int>());
        }
    }
    // Compared only when there are types, so a missing or empty type list does not bring a second
    // error about the pools.
    if (!out.types.empty() && out.pools.size() != out.types.size())
        top.wrong("pools", "one pool size per type (" + std::to_string(out.types.size()) + ")");
}

void readTints(JsonFields& top, WavesContent& out) {
    const json* list = top.array("colorSortingOrder");
    if (!list) return;
    // A list of the wrong length is reported, but its colours are still read, so a bad one among
    // them is reported in the same pass.
    if (list->size() != WavesContent::kTints)
        top.wrong("colorSortingOrder",
                  "a list of " + std::to_string(WavesContent::kTints) + " colours [r, g, b, a]");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        bool ok = c.is_array() && c.size() == 4;
        // `ok` is tested before each part, so c[k] is reached only in an array of four, and the
        // loop ends at the first bad part.
        for (size_t k = 0; ok && k < 4; ++k)
            ok = c[k].is_number() && c[k].get<float>() >= 0 && c[k].get<float>() <= 1;
        if (!ok) {
            top.errors().push_back(top.where() + ": colorSortingOrder[" + std::to_string(i) +
                                   "] must be a colour [r, g, b, a] with each part from 0 to 1");
            // A bad colour is left out rather than replaced, so the tints after it move down by
            // one index.
            continue;
        }
        out.colorSortingOrder.push_back(
            {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
    }
}

// A typeCount of 0 means that no types were read. The check against the type list is then skipped,
// or each entry would repeat an error that belongs to the list.
void readWave(const json& v, const std::string& where, std::vector<std::string>& errors,
              size_t typeCount, WavesContent::Wave& out) {
    JsonFields f(v, where, "", errors);
    f.atLeast("ammoChance", out.ammoChance, 0, 100);
    const json* list = f.array("zombies");
    if (!list) return;
    if (list->empty()) f.wrong("zombies", "a list of at least one entry");
    for (size_t k = 0; k < list->size(); ++k) {
        const std::string at = where + ", entry " + std::to_string(k);
        // Starts with the defaults of Entry and is added below even when the element is not an
        // object, so "entry 2" in an error text is index 2 in the file.
        WavesContent::Entry e;
        if (!(*list)[k].is_object()) {
            errors.push_back(at + " must be an object");
        } else {
            JsonFields g((*list)[k], at, "", errors);
            g.integer("type", e.type, 0, 1000);
            // The limit of 1000 above is only a coarse one; the real one is the number of types.
            // With 3 types, type 3 passes the first check and is refused here with "0 to 2".
            if (typeCount > 0 && e.type >= static_cast<int>(typeCount)) {
                g.wrong("type", "the index of one of the file's types, 0 to " +
                                    std::to_string(typeCount - 1));
                e.type = 0;
            }
            g.integer("count", e.count, 1, kMostPerEntry);
            g.atLeast("interval", e.interval, 0, kLongest);
            g.atLeast("delay", e.delay, 0, kLongest);
        }
        out.zombies.push_back(e);
    }
}

void readBoss(JsonFields& top, const ZombiesContent* zombies, WavesContent& out) {
    const json* v = top.get("boss");
    // A null boss is a level without one: out.boss stays empty and checkRules skips the rules
    // about him.
    if (!v || v->is_null()) return;
    if (!v->is_object()) return top.wrong("boss", "null or an object");
    WavesContent::Boss boss;
    JsonFields f(*v, top.where(), "boss", top.errors());
    f.name("zombie", boss.zombie);
    // z is null without a template list, for an empty name and for an unknown one, so the body is
    // checked only for a template that was found.
    const ZombiesContent::Zombie* z =
        zombies && !boss.zombie.empty() ? zombies->find(boss.zombie) : nullptr;
    if (zombies && !boss.zombie.empty() && !z)
        f.wrong("zombie", "the name of a zombie of zombies.json, not \"" + boss.zombie + "\"");
    else if (z && z->body != ZombiesContent::Body::Boss)
        f.wrong("zombie", "a zombie whose body is \"boss\", not \"" + boss.zombie + "\" (\"" +
                              ZombiesContent::bodyName(z->body) + "\")");
    // Only a coarse limit, as the boss is read without looking at the waves; checkRules compares
    // his wave with those the file has.
    f.integer("wave", boss.wave, 0, 1000);
    f.name("door", boss.door);
    f.atLeast("delay", boss.delay, 0, kLongest);
    out.boss = boss;
}

// What the level's zombies drop; every value above 0.
void readDrops(JsonFields& top, WavesContent& out) {
    top.number("ammoLifeTime", out.ammoLifeTime, 0, kLongest);
    const json* v = top.object("medKits");
    // Without the object the med kits keep the defaults of WavesContent::MedKits.
    if (!v) return;
    JsonFields f(*v, top.where(), "medKits", top.errors());
    f.integer("pool", out.medKits.pool, 1, kMostMedKits);
    f.number("timeLife", out.medKits.timeLife, 0, kLongest);
    f.number("chance", out.medKits.chance, 0, 100);
}

// The rules that keep a level winnable:
// - A spawner still waiting out its last interval when its wave ends goes on
//   with the entry of the same index in the next wave, from the count it
//   reached: so an entry never asks for more than the same entry of the wave
//   before, or that spawner spawns again and the zombies it adds were never
//   counted into the wave (grow waves by appending entries).
// - The boss counts as a zombie of type 0 and goes back to pool 0 when it
//   dies, where a spawner of type 0 would take it up as an ordinary zombie: so
//   its wave is the last, and spawns none of type 0.
// - A type an entry spawns needs a pool to spawn from.
void checkRules(const std::string& file, const WavesContent& c, std::vector<std::string>& errors) {
    // Begins at 1 because the first wave has none before it. After counts 10 and 5, a wave with 8,
    // 6 and 20 is refused for entry 1 alone: 8 is not above 10, and entry 2 has no counterpart, so
    // its count is free.
    for (size_t w = 1; w < c.waves.size(); ++w) {
        const auto& now = c.waves[w].zombies;
        const auto& before = c.waves[w - 1].zombies;
        for (size_t k = 0; k < now.size() && k < before.size(); ++k)
            if (now[k].count > before[k].count)
                errors.push_back(file + ": " + waveName(w) + ", entry " + std::to_string(k) +
                                 ": count " + std::to_string(now[k].count) + " is more than " +
                                 std::to_string(before[k].count) + " of the same entry in " +
                                 waveName(w - 1) +
                                 "; its spawner carried over would spawn zombies the wave never "
                                 "counts (add an entry at the end instead)");
    }
    if (c.boss) {
        // With four waves `last` is 3: a boss in wave 4 has no wave to come with, one in wave 2
        // comes too early, and only one in wave 3 gets as far as the check of the entries.
        const int last = static_cast<int>(c.waves.size()) - 1;
        if (c.boss->wave > last) {
            errors.push_back(file + ": boss: wave " + std::to_string(c.boss->wave) +
                             " does not exist (the waves run from 0 to " + std::to_string(last) +
                             ")");
        } else if (c.boss->wave != last) {
            errors.push_back(file + ": boss: wave " + std::to_string(c.boss->wave) +
                             " must be the last wave (" + std::to_string(last) +
                             "): the boss goes back to pool 0 when he dies");
        } else {
            const auto& entries = c.waves[static_cast<size_t>(last)].zombies;
            for (size_t k = 0; k < entries.size(); ++k)
                if (entries[k].type == 0)
                    errors.push_back(file + ": " + waveName(static_cast<size_t>(last)) +
                                     ", entry " + std::to_string(k) +
                                     ": type 0 in the boss's wave; the boss goes back to pool 0 "
                                     "and a spawner of type 0 would send him out again");
        }
    }
    for (size_t w = 0; w < c.waves.size(); ++w)
        for (size_t k = 0; k < c.waves[w].zombies.size(); ++k) {
            const int t = c.waves[w].zombies[k].type;
            // The comparison with the size keeps the lookup inside the list. A type whose pool is
            // 0 passes as long as no entry uses it.
            if (t < static_cast<int>(c.pools.size()) && c.pools[static_cast<size_t>(t)] == 0)
                errors.push_back(file + ": " + waveName(w) + ", entry " + std::to_string(k) +
                                 ": type " + std::to_string(t) +
                                 " has a pool of 0, so none of it can ever come");
        }
}

}  // namespace

WavesContent WavesContent::parse(const std::string& text, const std::string& file,
                                 const ZombiesContent* zombies, std::vector<std::string>& errors) {
    WavesContent content;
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
    // The list may already hold errors from elsewhere, so what counts below is whether it grew,
    // not whether it is empty.
    const size_t before = errors.size();
    {
        // `top` ends with this block, before the error count is compared, so a line added as late
        // as its destruction still keeps checkRules from running.
        JsonFields top(doc, file, "", errors);
        readTypes(top, zombies, content);
        readPools(top, content);
        top.number("coeffXpPerKill", content.coeffXpPerKill, 0, 100);
        readTints(top, content);
        if (const json* list = top.array("waves")) {
            if (list->empty()) top.wrong("waves", "a list of at least one wave");
            for (size_t w = 0; w < list->size(); ++w) {
                // Added before the element is checked, so a wave that is not an object still takes
                // up its index and the later ones keep theirs.
                content.waves.emplace_back();
                if (!(*list)[w].is_object()) {
                    errors.push_back(file + ": " + waveName(w) + " must be an object");
                    continue;
                }
                readWave((*list)[w], file + ": " + waveName(w), errors, content.types.size(),
                         content.waves.back());
            }
        }
        readBoss(top, zombies, content);
        readDrops(top, content);
    }
    // Placeholders would set off false follow-up errors: a pool that was unreadable and became 0
    // would be reported again as a pool of 0 for each entry of its type.
    if (errors.size() == before) checkRules(file, content, errors);
    return content;
}

WavesContent WavesContent::load(const std::filesystem::path& path, const std::string& file,
                                const ZombiesContent* zombies, std::vector<std::string>& errors) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        errors.push_back(file + ": cannot be read (" + reason + ")");
        // An unreadable file gives a single error and a content with nothing but defaults; parse
        // is not reached.
        return {};
    }
    return parse(text, file, zombies, errors);
}

}  // namespace vastyn
