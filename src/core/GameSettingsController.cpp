/*
 * Keeps each volume slider, its check mark, GameData and the sound player in agreement. The slider
 * is the source: a check mark first moves its slider, then goes through the same method as a
 * slider change, which stores the value and passes it to the player.
 */
#include "core/GameSettingsController.hpp"

#include "core/GameData.hpp"

namespace vastyn {

void GameSettingsController::onStart() {
    _soundsController = engine().componentAt<SoundsController>("Sounds");
    // The players keep the volumes the menu gave them; only the controls follow the saved values.
    if (scrollBarrSettingVolumeGeneral)
        scrollBarrSettingVolumeGeneral->setValue(GameData::volumeGeneral);
    if (scrollBarrSettingVolumeMusic) scrollBarrSettingVolumeMusic->setValue(GameData::volumeMusic);
    // The mark is derived from the slider, not saved separately: 0 clears it and any other value,
    // even 0.01, sets it.
    if (toggleMusic && scrollBarrSettingVolumeMusic)
        toggleMusic->setIsOn(scrollBarrSettingVolumeMusic->value() != 0);
    if (toggleGeneral && scrollBarrSettingVolumeGeneral)
        toggleGeneral->setIsOn(scrollBarrSettingVolumeGeneral->value() != 0);
}

void GameSettingsController::SetValueVolumeMusic() {
    if (!scrollBarrSettingVolumeMusic) return;
    float value = scrollBarrSettingVolumeMusic->value();
    GameData::volumeMusic = value;
    // The value is already in GameData, so a missing player does not lose the setting.
    if (_soundsController) _soundsController->SetValueVolumeMusic(value);
    if (toggleMusic) toggleMusic->setIsOn(value != 0);
}

void GameSettingsController::SetValueVolumeGeneral() {
    if (!scrollBarrSettingVolumeGeneral) return;
    float value = scrollBarrSettingVolumeGeneral->value();
    GameData::volumeGeneral = value;
    if (_soundsController) _soundsController->SetValueVolumeGeneral(value);
    if (toggleGeneral) toggleGeneral->setIsOn(value != 0);
}

void GameSettingsController::CheckMarkMusic() {
    if (!scrollBarrSettingVolumeMusic || !toggleMusic) return;
    // The earlier volume is not remembered: a slider at 0.3 goes to 0 when unticked and to 1 when
    // ticked again.
    scrollBarrSettingVolumeMusic->setValue(toggleMusic->isOn() ? 1.0f : 0.0f);
    SetValueVolumeMusic();
}

void GameSettingsController::CheckMarkGeneral() {
    if (!scrollBarrSettingVolumeGeneral || !toggleGeneral) return;
    scrollBarrSettingVolumeGeneral->setValue(toggleGeneral->isOn() ? 1.0f : 0.0f);
    SetValueVolumeGeneral();
}

}  // namespace vastyn
