#pragma once

#include <vector>

#include "hud/IHudWeapons.hpp"
#include "hud/IUIWeaponsController.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The weapon bar on "Canvases/CanvasPanel/Weapons": one element per carried
// weapon (index = weapon class) with its total bullets, the current one
// highlighted (its own picture, raised, larger, its number in gold), and a
// weapon with nothing left dimmed.
class UIWeaponsController : public eng::Behaviour<UIWeaponsController>,
                            public IUIWeaponsController {
public:
    // Scale of the highlighted element.
    static constexpr float kSelectScale = 1.25f;

    struct UIWeaponElement {
        eng::Ref<eng::Image> image;
        eng::SpritePtr spriteElement;        // normal
        eng::SpritePtr spriteSelectElement;  // highlighted
        eng::Ref<eng::GameObject> tr;        // the element, moved and scaled
        eng::Ref<eng::Text> textAmmoInfo;
    };

    // Authored settings.
    eng::Color colorNotAmmo{0.35f, 0.35f, 0.35f, 1};
    eng::Color colorTextSelectWeapon{1, 0.85f, 0.2f, 1};
    eng::Vec3 offsetSelectPosition{0, 12, 0};
    std::vector<UIWeaponElement> uiWeaponsElements;

    // Finds the weapons ("STATIC/Player/Weapon"), highlights element 0 and
    // follows every change of weapon.
    void onCreate() override;

    void SwitchWeapon();
    // IUIWeaponsController: element `numberWeapon` shows that weapon's total.
    void UpdateAmmoInfo(int numberWeapon) override;

    int selectWeapon() const { return _selectWeapon; }

    void remapRefs(eng::RefRemap& remap) override;

private:
    bool inRange(int index, const char* what);
    void highlight(int index);
    void unhighlight(int index);

    eng::Ref<IHudWeapons> _managerWeapons;
    int _selectWeapon = 0;
    // The highlighted element's place before it was raised.
    eng::Vec3 _lastPosition{};
    // Indexes already said to be outside the bar, so that a weapon firing
    // through them says it once.
    std::vector<int> _reported;
};

}  // namespace vastyn
