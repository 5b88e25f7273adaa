#include "zombies/ZombiesContentCheck.hpp"

#include <map>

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
            continue;
        }
        // The frames of a set, or -1 (and an error) when the atlas lacks it.
        auto frames = [&](const std::string& key, const std::string& set) -> int {
            try {
                return static_cast<int>(a->frames(set).size());
            } catch (const eng::AssetError&) {
                errors.push_back(where + ": " + key + " names \"" + set + "\", which atlas \"" +
                                 z.atlas + "\" does not have");
                return -1;
            }
        };
        std::map<std::string, int> counts;
        for (const auto& [name, anim] : z.animations)
            counts[name] = frames("animations." + name, anim.sprites);
        frames("head.sprite", z.headSprite);
        frames("head.burst", z.headBurst);

        if (auto it = counts.find("attack"); it != counts.end()) {
            const int n = it->second;
            if (n >= 0 && z.frameDealingDamage > n)
                errors.push_back(where + ": frameDealingDamage " +
                                 std::to_string(z.frameDealingDamage) + " lies past the attack's " +
                                 std::to_string(n) + " frames");
        }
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

}  // namespace vastyn
