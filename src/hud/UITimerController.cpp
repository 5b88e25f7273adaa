/*
 * Runs a level clock as a sequence that begins when the level's start event fires. Each tick adds
 * to the total seconds and writes the text from separate minute and second counters.
 */
#include "hud/UITimerController.hpp"

#include <cstdio>

#include "hud/ILevelStart.hpp"

namespace vastyn {

void UITimerController::onCreate() {
    auto* level = engine().componentAt<ILevelStart>("_Game");
    if (!level) {
        eng::Log::line("UITimerController: no level controller on '_Game'; the timer stays");
        return;
    }
    level->startGameEvent().subscribe(this, [this] { StartTimer(); });
}

void UITimerController::StartTimer() {
    _timer = startSequence(CoroutineTimer());
}

std::string UITimerController::format(int minutes, int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

eng::Sequence UITimerController::CoroutineTimer() {
    int minutes = 0;
    int seconds = 0;
    for (;;) {
        co_await eng::WaitForSeconds{1.0};
        timeSeconds += 1;
        // The count before this tick: a second in it reads 00:00.
        if (textTimer) textTimer->setText(format(minutes, seconds));
        if (++seconds < 60) continue;
        seconds = 0;
        // The 3600th tick shows 59:59 and then carries minutes to 60, which ends the sequence with
        // timeSeconds at 3600.
        if (++minutes == kMaxMinutes) {
            if (textTimer) textTimer->setText(format(kMaxMinutes - 1, 59));
            co_return;
        }
    }
}

}  // namespace vastyn
