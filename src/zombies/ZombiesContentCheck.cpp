/*
 * Holds the zombies' content against the art and the sounds, and appends one message to the
 * caller's list for each mismatch instead of stopping at the first. The art check looks up a
 * zombie's atlas, records how many frames each of its animations has, and only then judges the
 * frame numbers and poses against those counts. The sound check gathers the clip names with their
 * keys and puts each to the caller's test. Neither returns a verdict, so a caller learns the
 * result from what was added to the list.
 */
#include "zombies/ZombiesContentCheck.hpp"

#include <map>
#include <utility>

#include "platform/render/AssetError.hpp"
#include "platform/render/Atlas.hpp"

namespace vastyn {

void checkZombieArt(const ZombiesContent& content, const std::string& file,
                    const std::function<const eng::Atlas*(std::string_view)>& atlas,
                    std::vector<std::string>& errors) {
    for (const ZombiesContent::Zombie& z : content.zombies) {
        const std::string where = z.where(file);
        const eng::Atlas* a = atlas(z.atlas);
        if (!a) {
            errors.push_back(where + ": atlas \"" + z.atlas + "\" is not in the built art");
            // With no atlas, every set the zombie names would be reported as missing too; one
            // message stands for them all.
            continue;
        }
        // The frames of a set, or -1 (and an error) when the atlas lacks it.
        auto frames = [&](const std::string& key, const std::string& set) -> int {
            // Only AssetError is turned into a message, so one missing set does not end the check
            // of the rest.
            try {
                return static_cast<int>(a->frames(set).size());
            } catch (const eng::AssetError&) {
                errors.push_back(where + ": " + key + " names \"" + set + "\", which atlas \"" +
                                 z.atlas + "\" does not have");
                return -1;
            }
        };
        // Keeps the -1 of a missing set, so the number checks below can tell it from a real count
        // and stay quiet about a set already reported.
        std::map<std::string, int> counts;
        for (const auto& [name, anim] : z.animations)
            counts[name] = frames("animations." + name, anim.sprites);
        // No head flies off the boss.
        if (z.body != ZombiesContent::Body::Boss) {
            // The counts are not used here; the calls are made for the errors they add.
            frames("head.sprite", z.headSprite);
            frames("head.burst", z.headBurst);
        }
        // Frame numbers of an animation that must lie within its frames.
        auto within = [&](const std::string& key, int frame, const char* anim, int first) {
            auto it = counts.find(anim);
            if (it == counts.end() || it->second < 0) return;
            // `first` also sets the upper end. With 6 frames, counting from 0 allows 0 to 5, while
            // counting from 1 allows 1 to 6.
            if (frame < first || frame > it->second - (first == 0 ? 1 : 0))
                errors.push_back(where + ": " + key + " " + std::to_string(frame) +
                                 " lies past the " + anim + "'s " + std::to_string(it->second) +
                                 " frames");
        };

        if (z.body == ZombiesContent::Body::Standard) {
            auto it = counts.find("attack");
            // The last frame itself passes: with 6 frames, 6 is accepted and 7 is reported.
            if (it != counts.end() && it->second >= 0 && z.frameDealingDamage > it->second)
                errors.push_back(where + ": frameDealingDamage " +
                                 std::to_string(z.frameDealingDamage) + " lies past the attack's " +
                                 std::to_string(it->second) + " frames");
        }
        // A fat zombie's damage moment at the attack's last frame still comes
        // before the attack ends; one past it never would.
        for (int f : z.framesDealingDamage) within("frameDealingDamage", f, "attack", 1);
        // The run's footsteps sound as a frame is shown: frames count from 0.
        for (int f : z.footstepFrames) within("footstepFrames", f, "run", 0);
        // A zombie without a bookcase animation needs no poses, so their number is not looked at
        // then.
        if (auto it = counts.find("bookcase"); it != counts.end()) {
            const int n = it->second;
            if (n >= 0 && static_cast<int>(z.posesBookcase.size()) != n)
                errors.push_back(where + ": poses.bookcase has " +
                                 std::to_string(z.posesBookcase.size()) +
                                 " poses for the bookcase animation's " + std::to_string(n) +
                                 " frames; it needs one a frame");
        }
    }
}

void checkZombieSounds(const ZombiesContent& content, const std::string& file,
                       const std::function<bool(const std::string&)>& soundExists,
                       std::vector<std::string>& errors) {
    for (const ZombiesContent::Zombie& z : content.zombies) {
        // A list of pairs and not a map, since "clips.death" comes once for each death clip and a
        // map would keep just one of them.
        std::vector<std::pair<std::string, std::string>> clips;
        for (const std::string& c : z.clipsDeath) clips.emplace_back("clips.death", c);
        // Points into `z`, which outlives the table, so names are copied only when they go into
        // `clips`.
        const std::pair<const char*, const std::string*> named[] = {
            {"clips.bodyDrop", &z.clipBodyDrop}, {"clips.roar", &z.clipRoar},
            {"clips.attack", &z.clipAttack},     {"clips.growl", &z.clipGrowl},
            {"clips.footstep", &z.clipFootstep}, {"clips.breath", &z.clipBreath},
            {"clips.hit", &z.clipHit},           {"clips.presentation", &z.clipPresentation},
            {"clips.music", &z.clipMusic}};
        // An empty name means the zombie has no such sound, which is no error.
        for (const auto& [key, name] : named)
            if (!name->empty()) clips.emplace_back(key, *name);
        for (const auto& [key, name] : clips)
            if (!soundExists(name))
                errors.push_back(z.where(file) + ": " + key + " names the sound \"" + name +
                                 "\", which the build does not make");
    }
}

}  // namespace vastyn
