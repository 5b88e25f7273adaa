/*
 * Counts wave starts and writes the number to a text. The subscription is made on creation;
 * without a wave source a line is logged instead.
 */
#include "hud/UIValueWaveController.hpp"

#include <string>

#include "hud/IWaveEvents.hpp"

namespace vastyn {

void UIValueWaveController::onCreate() {
    auto* waves = engine().componentAt<IWaveEvents>("LevelData");
    if (!waves) {
        eng::Log::line(
            "UIValueWaveController: no wave controller on 'LevelData'; the counter stays");
        return;
    }
    waves->startWaveEvent().subscribe(this, [this] { StartWave(); });
}

void UIValueWaveController::StartWave() {
    // Raised before it is shown, so from 0 the first wave reads 1.
    ++currentWave;
    if (textValueWave) textValueWave->setText(std::to_string(currentWave));
}

}  // namespace vastyn
