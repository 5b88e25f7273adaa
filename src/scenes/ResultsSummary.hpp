#pragma once

#include <string>

#include "platform/core/Core.hpp"

namespace vastyn {

// The results screen until the full one arrives: victory or defeat, kills,
// headshots and time of the last run, and a button back to the menu.
class ResultsSummary : public eng::Behaviour<ResultsSummary> {
public:
    static constexpr double kLoadDelay = 1.0;

    void onStart() override;
    void MainMenu();

    // Minutes and seconds, "2:05".
    static std::string formatTime(float seconds);

private:
    eng::Sequence DelayMainMenu();

    bool _leaving = false;
};

}  // namespace vastyn
