#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Localization;
}

namespace vastyn {

// One weapon of the workshop's catalogue: its place (class and weapon level),
// its price and the hero level it needs, what the player owns of it, its four
// stats and its modules, and the template a level copies. It registers with
// the manager when created; on its first frame `baseStats` becomes the
// current values (each owned module added once).
class WeaponInfo : public eng::Behaviour<WeaponInfo> {
public:
    // Stats by index: damage, shots per minute, spread in hundredths, magazine.
    static constexpr int kStats = 4;
    static constexpr const char* kStatNameKeys[kStats] = {"WeaponStatDamage", "WeaponStatFireRate",
                                                          "WeaponStatSpread", "WeaponStatAmmo"};

    // The table of the stat names; the engine's when unset.
    eng::Localization* stringTable = nullptr;
    int intIdentifier = 0;
    eng::Ref<eng::GameObject> prefWeapon;
    int numClass = 0;
    int level = 0;
    // At rest, then the two frames of a shot.
    std::array<eng::SpritePtr, 3> bigSpriteWeapon{};
    int price = 0;
    bool buyWeapon = false;
    bool selectWeapon = false;
    bool locked = true;
    int availabilityLevel = 1;
    // Module k upgrades stat k. Once reconciled this is the saved record's own
    // array, so flipping a flag here changes the record.
    std::shared_ptr<std::vector<bool>> moduls = std::make_shared<std::vector<bool>>();
    bool eliteStatus = false;
    std::vector<int> priceModuls;
    std::vector<int> modulsUpgradeValue;
    std::vector<std::string> infoModuls;
    std::vector<eng::Vec2> posModuls;
    // The authored base values; from the first frame on, the current ones.
    std::array<int, kStats> baseStats{};
    std::string descriptionEliteStatus;
    eng::AudioClipPtr clipShot;
    // The name the workshop shows.
    std::string nameWeapon;

    int executionOrder() const override { return workshop::kOrderWeaponInfo; }
    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override { remap(prefWeapon); }

    // The modules the catalogue gives this weapon (a longer saved array keeps
    // its extra flags, which buy nothing).
    int moduleCount() const { return static_cast<int>(modulsUpgradeValue.size()); }
    bool modulOwned(int k) const;
    // Every module owned.
    bool allModulsOwned() const;
    // Stat k now: the base value, plus module k's value when it is owned.
    int currentStat(int k) const;
    // Module `numMod` owned; its stat (stats 0 to 3 only) raised here and on
    // the template.
    void SetUpdateModul(int numMod);
    // The elite flag and the four current stats onto the template.
    void ApplyToTemplate() const;
    // As authored, before the save overwrote it: the class's chosen weapon of
    // a first launch.
    bool authoredSelectWeapon() const { return _authoredSelectWeapon; }

private:
    // Adds the owned modules to baseStats once (the first frame, or a module
    // bought before it).
    void makeStatsCurrent();

    bool _statsCurrent = false;
    bool _authoredSelectWeapon = false;
};

}  // namespace vastyn
