#pragma once

#include "core/SoundsController.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

namespace vastyn {

// The volume panel of the pause panel: two sliders and two check marks that
// follow each other. Nothing here writes a file; leaving the pause panel does.
class GameSettingsController : public eng::Behaviour<GameSettingsController> {
public:
    eng::Ref<eng::Slider> scrollBarrSettingVolumeMusic;
    eng::Ref<eng::Slider> scrollBarrSettingVolumeGeneral;
    eng::Ref<eng::Toggle> toggleMusic;
    eng::Ref<eng::Toggle> toggleGeneral;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override {
        remap(scrollBarrSettingVolumeMusic);
        remap(scrollBarrSettingVolumeGeneral);
        remap(toggleMusic);
        remap(toggleGeneral);
    }

    void SetValueVolumeMusic();
    void SetValueVolumeGeneral();
    void CheckMarkMusic();
    void CheckMarkGeneral();

private:
    eng::Ref<SoundsController> _soundsController;
};

}  // namespace vastyn
