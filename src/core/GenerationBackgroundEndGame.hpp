#pragma once

#include <vector>

#include "platform/core/Core.hpp"

namespace vastyn {

// The results' backdrop drifting slowly behind the panels: each frame the
// first of its elements moves by direction x speedSprites x the frame's game
// time. Its tiles repeat every `repeatEvery` units along the way, so once it
// has drifted that far it steps back by as much, which looks the same, and
// the backdrop never runs out however long the screen stays (0: no step).
class GenerationBackgroundEndGame : public eng::Behaviour<GenerationBackgroundEndGame> {
public:
    float speedSprites = 0;
    eng::Vec2 direction{-1, 0};
    std::vector<eng::Ref<eng::GameObject>> firstBackgroundElements;
    float repeatEvery = 0;

    void onUpdate() override;
    void remapRefs(eng::RefRemap& remap) override {
        for (auto& r : firstBackgroundElements) remap(r);
    }

private:
    eng::Vec2 _drifted{};
};

}  // namespace vastyn
