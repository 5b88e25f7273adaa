#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Button;
class Image;
class Localization;
class Text;
}  // namespace eng

namespace vastyn {

class MenuWeaponsManager;
class UnlockElement;
class WeaponInfo;

// What the shown weapon asks of the player: a higher hero level (the picture
// dark, the padlock closed, the buy button faded), its unlock the first time
// the level is reached (the padlock swings, opens and bursts, once for good),
// its price, or, once owned, the select button (faded while it is the chosen
// one). Beside the manager.
class WeaponMenuAvailabilityController : public eng::Behaviour<WeaponMenuAvailabilityController> {
public:
    static constexpr int kSwings = 10;
    static constexpr double kSwingSeconds = 0.1;
    static constexpr float kSwingAngle = 15;
    static constexpr float kBurstSeconds = 0.45f;

    eng::Ref<eng::Button> buttonBuyWeapon;
    eng::Ref<eng::Button> buttonSelectWeapon;
    eng::Ref<eng::GameObject> goButtonBuyWeapon;
    eng::Ref<eng::GameObject> goButtonSelectWeapon;
    eng::Ref<eng::Image> imageButtonBuyWeapon;
    eng::Ref<eng::Image> imageButtonSelectWeapon;
    eng::Ref<eng::Text> textButtonBuyWeapon;
    eng::Ref<eng::GameObject> goLockObject;
    eng::Ref<eng::GameObject> goLock;
    eng::Ref<eng::GameObject> goUnlock;
    eng::Ref<eng::GameObject> trLock;
    eng::Ref<eng::Image> imageLockField;
    eng::Ref<eng::Text> textLock;
    std::vector<eng::Ref<UnlockElement>> unlockElements;
    eng::Ref<eng::Image> imageBigWeapon;
    eng::Ref<eng::Text> textDescriptionEliteStatus;
    // The weapon's name over its picture.
    eng::Ref<eng::Text> textNameWeapon;
    // The table of "NeedLvl"; the engine's when unset.
    eng::Localization* stringTable = nullptr;

    // The padlock has opened for the weapon of this class.
    eng::Event<int> eventUnlockWeapon;

    int executionOrder() const override { return workshop::kOrderAvailability; }
    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    void SetNewWeaponOnScreen(WeaponInfo* weaponInfo, int numClass, int numLevel);
    // The unlock animation is playing.
    bool unlocking() const { return _unlock.running(); }

private:
    eng::Sequence Unlock(int numClass);
    std::string needText(const WeaponInfo& w);

    eng::SequenceHandle _unlock;
    eng::Ref<MenuWeaponsManager> _manager;
};

}  // namespace vastyn
