#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The experience earned in this run, on the HUD's counter
// "Canvases/CanvasInfoPanel/Field/Statistics/EXP": each killed zombie's worth,
// and for a killing headshot that worth times coeffKillHeadshot in all.
class ExperienceController : public eng::Behaviour<ExperienceController> {
public:
    // Authored settings.
    eng::Ref<eng::Text> textExperience;
    float coeffKillHeadshot = 1.4f;

    int earnedExperience() const { return _earnedExperience; }

    // Subscribes to the zombie manager on "LevelData".
    void onCreate() override;

    void DeathZombie(int xpPerKill);
    // What a headshot adds on top of the kill.
    void HeadshotZombie(int xpPerKill);
    void SetEarnedExperience(int value);

    // A headshot kill's worth in all: coeff x xpPerKill in single precision,
    // cut towards zero (14 for a zombie worth 10 at 1.4).
    static int headshotKillExperience(float coeffKillHeadshot, int xpPerKill);

    void remapRefs(eng::RefRemap& remap) override { remap(textExperience); }

private:
    int _earnedExperience = 0;
};

}  // namespace vastyn
