#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace vastyn {

class WeaponInfo;

// The elite status of the shown weapon: a crystal (clear until every module
// is owned, then solid with a turning star) and a question mark that opens a
// panel telling what the elite shot does. Earning it plays out in the same
// step as the last module. On `.../Showcase/EliteStatus`.
class EliteStatusInfoController : public eng::Behaviour<EliteStatusInfoController> {
public:
    static constexpr double kPanelSeconds = 0.2;
    static constexpr float kClearCrystal = 0.5f;

    eng::Ref<eng::Image> imageCrystal;
    eng::Ref<eng::GameObject> trCrystal;
    eng::Ref<eng::GameObject> goStar;
    eng::Ref<eng::GameObject> trStar;
    eng::Ref<eng::Button> buttonQestionMark;
    eng::Ref<eng::Image> imageQestionMark;
    eng::Ref<eng::GameObject> goBlackBackground;
    eng::Ref<eng::Image> imageBlackBackground;
    eng::Ref<eng::GameObject> goTextField;
    eng::Ref<eng::Image> imageTextField;
    std::vector<eng::Ref<eng::Text>> textInfo;
    eng::Ref<eng::GameObject> goButtonExit;
    eng::Ref<eng::Image> imageButtonExit;

    eng::Event<> eventGettingEliteStatus;

    int executionOrder() const override { return workshop::kOrderElite; }
    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override;

    void SetNewWeaponOnScreen(WeaponInfo* weaponInfo, int numClass, int numLevel);
    void UpgradeStats(int number);
    void ViewInfo();
    void UnViewInfo();

    // The information panel is up (or on its way up or down).
    bool panelShown() const { return goBlackBackground && goBlackBackground->activeSelf(); }

private:
    eng::Sequence Open();
    eng::Sequence Close();
    // The panel's end state when closed, at once.
    void closed();
    bool elite() const;

    eng::Ref<WeaponInfo> _weapon;
};

}  // namespace vastyn
