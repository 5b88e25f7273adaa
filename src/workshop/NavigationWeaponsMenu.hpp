#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Button;
class Image;
class Localization;
class Text;
}  // namespace eng

namespace vastyn {

class MenuInterfaceSounds;
class MenuWeaponsManager;

// The workshop's class tabs and the arrows through a class's weapon levels.
// The chosen tab stands out and takes no touches; every step shakes the
// weapon's panel one way and the background the other. Beside the manager.
class NavigationWeaponsMenu : public eng::Behaviour<NavigationWeaponsMenu> {
public:
    struct NavClassButton {
        eng::Ref<eng::GameObject> trButton;
        eng::Ref<eng::Image> imageButton;
        // Its touches: off while its class is shown.
        eng::Ref<eng::Button> button;
        eng::Vec3 standartPosition;
        eng::SpritePtr sprite0;  // not chosen
        eng::SpritePtr sprite1;  // chosen
        std::string keyLocalizatedNameClass;
    };

    static constexpr double kShakeHalf = 0.08;

    std::vector<NavClassButton> classButtons;
    eng::Ref<eng::Text> textClass;
    // The table of the class names; the engine's when unset.
    eng::Localization* stringTable = nullptr;
    eng::Ref<eng::GameObject> trInfoPanel;
    eng::Ref<eng::GameObject> trBackground;
    float offsetInfoPanel = 12;
    float offsetBackground = 8;
    eng::Vec3 offsetSelectClassWeaponPosition{0, 14, 0};

    int executionOrder() const override { return workshop::kOrderNavigation; }
    void onCreate() override;
    void onStart() override;
    // A shake stopped with the page would leave the panels aside.
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override;

    void NewSelectClass(int newSelectClass);
    void PreviousLevel();
    void NextLevel();

private:
    void choose(int numClass, bool chosen);
    void showClassName(int numClass);
    void playClick();
    eng::Sequence Shake(eng::Vec2 direction);

    eng::Ref<MenuWeaponsManager> _manager;
    eng::Ref<MenuInterfaceSounds> _sounds;
};

}  // namespace vastyn
