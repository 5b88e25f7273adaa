#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The HUD's kill and headshot counters on
// "Canvases/CanvasInfoPanel/Field/Statistics". They count every death and
// killing headshot of the zombie manager on "LevelData" from the first on,
// including those after the run is decided.
class UIStatisticsController : public eng::Behaviour<UIStatisticsController> {
public:
    // Authored.
    eng::Ref<eng::Text> textKills;
    eng::Ref<eng::Text> textHeadshots;

    // Subscribes to the zombie manager.
    void onCreate() override;

    void Kill();
    void Headshot();

    int kills() const { return _kills; }
    int headshots() const { return _headshots; }

    void remapRefs(eng::RefRemap& remap) override {
        remap(textKills);
        remap(textHeadshots);
    }

private:
    int _kills = 0;
    int _headshots = 0;
};

}  // namespace vastyn
