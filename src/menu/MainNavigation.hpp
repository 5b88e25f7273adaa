#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

class MenuInterfaceSounds;
class MenuSettingController;

// The row of navigation buttons that switches the menu's pages (the main
// page, the workshop, the shop). The shown page's button cannot be pressed;
// its background and icon grow to mark it.
class MainNavigation : public eng::Behaviour<MainNavigation> {
public:
    struct Menu {
        eng::Ref<eng::Button> buttonsNav;
        eng::Ref<eng::GameObject> goMenu;
        eng::Ref<eng::Image> imageField;
        eng::Ref<eng::GameObject> transformImageTarger;
        eng::Ref<eng::GameObject> transformImageField;
    };

    eng::SpritePtr spriteSelectMenu;
    eng::SpritePtr spriteUnSelectMenu;
    // One per page, in the order of the buttons; entry 0 shows when the menu opens.
    std::vector<Menu> menu;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void SelectNewMenu(int number);
    int selectMenu() const { return _selectMenu; }

private:
    void show(int number, bool selected);

    int _selectMenu = 0;
    eng::Ref<MenuInterfaceSounds> _sounds;
    eng::Ref<MenuSettingController> _settings;
};

}  // namespace vastyn
