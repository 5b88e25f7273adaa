#pragma once

#include "house/HouseTuning.hpp"
#include "pickups/PickupsTuning.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "zombies/WavesContent.hpp"

namespace vastyn {

// The pictures and the sound the pickups need, looked up by the caller.
struct PickupsArt {
    eng::SpritePtr smallMedKit;
    eng::AudioClipPtr clipPickedUpAmmo;
};

// Builds the pickups into the scenes: the box and small kit templates, the two
// drop controllers of a level, the level's med-kit button and the main menu's
// med-kit counter and first bonus.
class PickupsBuilder {
public:
    // Pickups draw over the corpses they jump out of, under the hero.
    static constexpr int kSortingOrder = 44;

    // Once for the process; later calls return them. A box shows its weapon's
    // ammunition, set when it drops. Both are triggers on the pickup layer
    // that only the hero reaches.
    static eng::GameObject& buildAmmoTemplate(eng::Engine& engine, const PickupsTuning& tuning,
                                              const HouseTuning& house);
    static eng::GameObject& buildMedKitTemplate(eng::Engine& engine, const PickupsTuning& tuning,
                                                const HouseTuning& house, const PickupsArt& art);

    // The ammunition drops and the small kits of a level, from its waves file,
    // on its layout's root beside the waves and the zombie manager.
    static void addDrops(eng::Engine& engine, eng::GameObject& levelData, const WavesContent& waves,
                         const PickupsTuning& tuning, const HouseTuning& house,
                         const PickupsArt& art);

    // "Canvases/CanvasPanel/ButtonMedKit" shown, spending the saved stock of
    // standard kits on the hero, its counter on it. Call it once the level's
    // controls and the hero are built.
    static void addMedKitButton(eng::Engine& engine, const PickupsTuning& tuning);

    // On "Main_Canvas/MainMenu": the stock's counter ("MedKits/Value") and the
    // first bonus with the bonuses' manager.
    static void addToMenu(eng::Engine& engine, const PickupsTuning& tuning);
};

}  // namespace vastyn
