/*
 * Switches between menu pages so that one is marked as selected at a time. Each button's click
 * leads to SelectNewMenu, which checks the number, plays the sound, closes the settings panel and
 * then calls show twice, for the old page and the new. _selectMenu remembers the current page
 * between calls and is what the next change switches off.
 */
#include "menu/MainNavigation.hpp"

#include <string>

#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuPaths.hpp"
#include "menu/MenuSettingController.hpp"

namespace vastyn {

void MainNavigation::remapRefs(eng::RefRemap& remap) {
    for (Menu& m : menu) {
        remap(m.buttonsNav);
        remap(m.goMenu);
        remap(m.imageField);
        remap(m.transformImageTarger);
        remap(m.transformImageField);
    }
    remap(_sounds);
    remap(_settings);
}

void MainNavigation::onStart() {
    _sounds = engine().componentAt<MenuInterfaceSounds>(menu::kGeneral);
    _settings = engine().componentAt<MenuSettingController>(menu::kMainCanvas);
    if (menu.empty()) return;
    if (menu[0].buttonsNav) menu[0].buttonsNav->setInteractable(false);
    if (menu[0].goMenu) menu[0].goMenu->setActive(true);
    for (size_t i = 0; i < menu.size(); ++i) {
        // Captured by value, so each button keeps its own page number after the loop has moved on.
        const int number = static_cast<int>(i);
        if (menu[i].buttonsNav)
            menu[i].buttonsNav->onClick.subscribe(this, [this, number] { SelectNewMenu(number); });
        if (i != 0 && menu[i].goMenu) menu[i].goMenu->setActive(false);
    }
}

// Indexes the list unchecked. SelectNewMenu is the caller and passes either a number it has just
// checked or _selectMenu, which starts at 0 and takes only checked numbers.
void MainNavigation::show(int number, bool selected) {
    Menu& m = menu[static_cast<size_t>(number)];
    if (m.buttonsNav) m.buttonsNav->setInteractable(!selected);
    if (m.goMenu) m.goMenu->setActive(selected);
    if (m.imageField) m.imageField->setSprite(selected ? spriteSelectMenu : spriteUnSelectMenu);
    if (m.transformImageTarger)
        m.transformImageTarger->transform().setLocalScale(selected ? eng::Vec3{1.4f, 1.4f, 1}
                                                                   : eng::Vec3{1, 1, 1});
    if (m.transformImageField)
        m.transformImageField->transform().setLocalScale(selected ? eng::Vec3{1.25f, 1, 1}
                                                                  : eng::Vec3{1, 1, 1});
}

void MainNavigation::SelectNewMenu(int number) {
    if (number < 0 || static_cast<size_t>(number) >= menu.size()) {
        eng::Log::line("MainNavigation: no page " + std::to_string(number));
        return;
    }
    if (MenuInterfaceSounds* s = _sounds.get()) s->Play(s->clipClickNavigation);
    // Every page change closes the settings panel and writes the settings file.
    if (MenuSettingController* settings = _settings.get()) settings->CloseSettingPanel();
    // The old page goes off before the new one comes on. Selecting the current page again
    // therefore ends with it shown; the reverse order would hide it.
    show(_selectMenu, false);
    _selectMenu = number;
    show(_selectMenu, true);
}

}  // namespace vastyn
