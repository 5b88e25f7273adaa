#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The HUD's wave counter on "Canvases/CanvasInfoPanel/Field/Wave": each
// start of a wave of the wave controller on "LevelData" counts one more.
class UIValueWaveController : public eng::Behaviour<UIValueWaveController> {
public:
    // Authored.
    eng::Ref<eng::Text> textValueWave;
    int currentWave = 0;

    // Subscribes to the wave controller.
    void onCreate() override;

    void StartWave();

    void remapRefs(eng::RefRemap& remap) override { remap(textValueWave); }
};

}  // namespace vastyn
