#pragma once

#include <string>

#include "platform/core/Core.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The level timer on "Canvases/CanvasInfoPanel/Field/Time": from the start of
// the run it counts a second of game time at a time and shows the count
// before the tick as mm:ss (00:00 a second in), up to 59:59, where it stops
// with an hour counted. Its seconds are the run's time in the results.
class UITimerController : public eng::Behaviour<UITimerController> {
public:
    // The count stops here (an hour).
    static constexpr int kMaxMinutes = 60;

    // Authored.
    eng::Ref<eng::Text> textTimer;
    float timeSeconds = 0;

    float time() const { return timeSeconds; }

    // Subscribes StartTimer to the start of the run on "_Game".
    void onCreate() override;

    void StartTimer();
    // The timer is counting.
    bool running() const { return _timer.running(); }

    // "mm:ss".
    static std::string format(int minutes, int seconds);

    void remapRefs(eng::RefRemap& remap) override { remap(textTimer); }

private:
    eng::Sequence CoroutineTimer();

    eng::SequenceHandle _timer;
};

}  // namespace vastyn
