#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace vastyn {

class Bank;
class MenuWeaponsManager;
class WeaponInfo;

// The module markers over an owned weapon's picture: a plus for a module to
// buy, a mark for one owned. Choosing a marker shows what the module does and
// its price in details, and highlights its stat; the upgrade button buys it.
// The backdrop (pressable only while a marker is chosen) lets it go. On
// `.../Showcase/Upgrade`.
class UpgradeElementsController : public eng::Behaviour<UpgradeElementsController> {
public:
    struct UpgradeElement {
        eng::Ref<eng::GameObject> trElement;  // the marker's "Element"
        eng::Ref<eng::GameObject> goElement;
        eng::Ref<eng::Image> image;
        eng::Ref<eng::Button> button;
        bool upgrade = false;  // its module is owned
    };

    static constexpr int kMarkersMade = 5;
    static constexpr double kResizeSeconds = 0.2;

    eng::Ref<eng::GameObject> prefUpgradeElement;
    eng::SpritePtr spritePlus;
    eng::SpritePtr spriteMark;
    eng::Ref<eng::GameObject> goInfoUpgradeElement;
    eng::Ref<eng::Text> textInfoUpgradeElement;
    eng::Ref<eng::GameObject> goButtonUpgrade;
    eng::Ref<eng::Text> textButtonUpgrade;
    eng::Ref<eng::Button> buttonUnSelectUpgradeElement;

    eng::Event<int> eventSelectUpgradeElement;
    eng::Event<int> eventUnSelectUpgradeElement;
    eng::Event<int> eventUpgradeStat;

    int executionOrder() const override { return workshop::kOrderUpgrade; }
    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    void SetNewWeaponOnScreen(WeaponInfo* weaponInfo, int numClass, int numLevel);
    void SelectUpgradeElement(int numberElement);
    void UnSelectUpgradeElement();
    void UpgradeStat();
    void QuantityCheckUpgradeElements(int count);
    // The marker's place; the first position is not used.
    void PlacingUpgradeElements(eng::Vec2 posBlueCircle, eng::Vec2 posPlus, int number,
                                bool upgrade);

    // A marker is chosen (the backdrop takes presses).
    bool choosing() const;
    int numberSelectElement() const { return _numberSelectElement; }
    const std::vector<UpgradeElement>& elements() const { return _elements; }

private:
    void addMarker();
    // The backdrop takes presses, or is away.
    void backdrop(bool on);
    eng::Sequence Resize(eng::Ref<eng::GameObject> element, float size);
    void resize(int number, float size);

    eng::Ref<WeaponInfo> _weapon;
    std::vector<UpgradeElement> _elements;
    int _numberSelectElement = 0;
    eng::Ref<Bank> _bank;
};

}  // namespace vastyn
