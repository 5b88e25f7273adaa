/*
 * Opens and closes the settings panel and carries the two volumes between sliders, sound players
 * and GameData. At start the saved values go into the sliders and from there to the players. Later
 * the SetValue methods take them the other way, from slider to GameData and player. The file is
 * written only when the panel is closed, from what GameData holds by then.
 */
#include "menu/MenuSettingController.hpp"

#include "core/GameData.hpp"
#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuPaths.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {
namespace {

// Gives null when the parent, the child or its Button is missing. The log names the place, and
// onStart then skips only that subscription.
eng::Button* childButton(const eng::Ref<eng::GameObject>& parent, const char* name) {
    eng::GameObject* o = parent ? parent->findChild(name) : nullptr;
    eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
    if (!b)
        eng::Log::line(std::string("MenuSettingController: no button '") + name + "' under '" +
                       (parent ? parent->path() : std::string("?")) + "'");
    return b;
}

}  // namespace

void MenuSettingController::remapRefs(eng::RefRemap& remap) {
    remap(goSettingsPanel);
    remap(goMainMenu);
    remap(scrollBarrSettingVolumeMusic);
    remap(scrollBarrSettingVolumeGeneral);
    remap(_sounds);
}

void MenuSettingController::onStart() {
    _sounds = engine().componentAt<MenuInterfaceSounds>(menu::kGeneral);
    if (eng::Button* exit = childButton(goSettingsPanel, "Exit"))
        exit->onClick.subscribe(this, [this] { ExitSetting(); });
    if (eng::Button* open = childButton(goMainMenu, "Settings"))
        open->onClick.subscribe(this, [this] { OpenSetting(); });
    // Reached through MenuInterfaceSounds, which finds the controller in its onCreate. Without it
    // the sliders are still filled.
    SoundsController* sounds = _sounds ? _sounds->soundsController() : nullptr;
    if (eng::Slider* general = scrollBarrSettingVolumeGeneral.get()) {
        general->setValue(GameData::volumeGeneral);
        // The value is read back from the slider, so the player gets exactly what the slider
        // holds.
        if (sounds) sounds->SetValueVolumeGeneral(general->value());
    }
    if (eng::Slider* music = scrollBarrSettingVolumeMusic.get()) {
        music->setValue(GameData::volumeMusic);
        if (sounds) sounds->SetValueVolumeMusic(music->value());
    }
}

void MenuSettingController::click() {
    if (MenuInterfaceSounds* s = _sounds.get()) s->PlayClickSounds();
}

void MenuSettingController::OpenSetting() {
    click();
    if (goSettingsPanel) goSettingsPanel->setActive(true);
    if (goMainMenu) goMainMenu->setActive(false);
}

void MenuSettingController::ExitSetting() {
    click();
    if (goSettingsPanel) goSettingsPanel->setActive(false);
    if (goMainMenu) goMainMenu->setActive(true);
    GameData::_SaveDataSettings();
}

// Makes no click, since SelectNewMenu plays the navigation sound before calling it. It does not
// ask whether the panel was open, so every accepted page change writes the file.
void MenuSettingController::CloseSettingPanel() {
    if (goSettingsPanel) goSettingsPanel->setActive(false);
    GameData::_SaveDataSettings();
}

void MenuSettingController::SetValueVolumeMusic() {
    if (!scrollBarrSettingVolumeMusic) return;
    // Stored before the player is looked up, so the setting is kept for the next save even when
    // there is no sound controller.
    GameData::volumeMusic = scrollBarrSettingVolumeMusic->value();
    SoundsController* sounds = _sounds ? _sounds->soundsController() : nullptr;
    if (sounds) sounds->SetValueVolumeMusic(GameData::volumeMusic);
}

void MenuSettingController::SetValueVolumeGeneral() {
    if (!scrollBarrSettingVolumeGeneral) return;
    GameData::volumeGeneral = scrollBarrSettingVolumeGeneral->value();
    SoundsController* sounds = _sounds ? _sounds->soundsController() : nullptr;
    if (sounds) sounds->SetValueVolumeGeneral(GameData::volumeGeneral);
}

}  // namespace vastyn
