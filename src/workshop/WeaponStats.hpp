#pragma once

#include <array>
#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Sprite.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace vastyn {

class MenuWeaponsManager;
class UpgradeElementsController;
class WeaponInfo;

// The shown weapon's four stats. A chosen module marker highlights its stat
// (it steps out and shows the module's value); the panel drifts slowly
// around its place. On `.../Showcase/Stats`.
class WeaponStats : public eng::Behaviour<WeaponStats> {
public:
    struct CharacteristicsField {
        eng::Ref<eng::GameObject> thisRectTransform;
        eng::Vec3 standartPosition;  // taken on the panel's first frame
        eng::Ref<eng::Image> imageBackground;
        eng::Ref<eng::Text> textValue;
        eng::Ref<eng::Text> textUpgradeValue;
    };

    // Up to this far each way from its place, at this speed (units a second).
    static constexpr float kDriftRange = 80;
    static constexpr float kDriftSpeed = 8;

    std::array<CharacteristicsField, 4> characteristicsField;
    eng::SpritePtr spriteNotBuy;
    std::vector<eng::SpritePtr> spritesBuy;     // one per class
    std::vector<eng::SpritePtr> spritesSelect;  // one per class
    eng::Color colorTextNotBuy;
    eng::Color colorsBuy;
    eng::Vec2 offSetSelectWeaponStat{0, 10};

    int executionOrder() const override { return workshop::kOrderStats; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void remapRefs(eng::RefRemap& remap) override;

    void NewWeaponOnScreen(WeaponInfo* weaponInfo, int numClass, int numLevel);
    void SelectWeaponStat(int number);
    void UnSelectWeaponStat(int number);
    void UpdateStat(int number);

    // The highlighted stat, or -1.
    int highlighted() const { return _highlight ? _selectStat : -1; }
    // Class and weapon level of the last owned weapon shown, whose colours the fields wear.
    int classOwned() const { return _classOwned; }
    int levelOwned() const { return _levelOwned; }

private:
    CharacteristicsField* field(int n);
    eng::SpritePtr spriteOf(const std::vector<eng::SpritePtr>& sprites) const;

    eng::Vec3 _rest;
    eng::Vec3 _target;
    bool _newTarget = true;
    int _selectStat = 0;
    bool _highlight = false;
    // Class and weapon level of the last owned weapon shown.
    int _classOwned = 0;
    int _levelOwned = 0;
    eng::Ref<MenuWeaponsManager> _manager;
};

}  // namespace vastyn
