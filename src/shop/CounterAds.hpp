#pragma once

#include <string>

#include "platform/clock/UtcClock.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The view limit of one rewarded offer: so many views per period, counted
// across menu visits and restarts in the counters file (views left under
// `key`, the period's start through Utils). A period starts at the first view
// made with a full counter; when the views run out the offer waits, showing a
// countdown, and is refilled when the period is over. The countdown runs in
// game time and is worked out again from the UTC clock at each set-up. A
// period start that lies ahead of the clock (the clock set back past it)
// starts the period afresh, so no wait is ever longer than one period. Beside
// its offer on the shop page.
class CounterAds : public eng::Behaviour<CounterAds> {
public:
    // Authored settings.
    std::string key;
    int maxCountViewAds = 3;
    int timeToUpdate = 21600;
    eng::Ref<eng::Text> textCounter;
    eng::Ref<eng::Button> buttonView;
    eng::Ref<eng::GameObject> goFieldActive;
    eng::Ref<eng::GameObject> goFieldNotActive;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    // Counts one view of the offer (bound to its button).
    void ViewComplet();
    eng::Sequence Countdown();

    // "0H:MM:SS" as the countdown shows `seconds`.
    static std::string formatLeft(int seconds);

    int currentCountViews() const { return _currentCountViews; }
    bool setUp() const { return _setUp; }
    bool waiting() const { return _waiting; }

private:
    eng::UtcTime now() const;
    // Whole seconds since the period started; a start ahead of now begins the period now.
    long long elapsedSincePeriodStart();
    void show(const std::string& text);
    void available();
    void wait();

    int _currentCountViews = 0;
    bool _setUp = false;
    bool _waiting = false;
    eng::SequenceHandle _countdown;
};

}  // namespace vastyn
