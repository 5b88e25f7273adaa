/*
 * Limits views per period with two saved values, the views left and the period's start. onStart()
 * works out the current state from them, ViewComplet() spends a view, and both end in available()
 * or wait(), which switch the button and the two field objects. Waiting starts the countdown,
 * which refills the counter at its end.
 */
#include "shop/CounterAds.hpp"

#include <algorithm>
#include <chrono>

#include "core/GameData.hpp"
#include "core/Utils.hpp"
#include "platform/clock/SystemUtcClock.hpp"

namespace vastyn {

void CounterAds::remapRefs(eng::RefRemap& remap) {
    remap(textCounter);
    remap(buttonView);
    remap(goFieldActive);
    remap(goFieldNotActive);
}

// A registered clock service takes precedence over the system clock.
eng::UtcTime CounterAds::now() const {
    if (auto* clock = engine().service<eng::UtcClock>()) return clock->now();
    return eng::SystemUtcClock().now();
}

long long CounterAds::elapsedSincePeriodStart() {
    const eng::UtcTime t = now();
    const eng::UtcTime start = Utils::GetDateTime(key, t);
    const long long elapsed = std::chrono::duration_cast<std::chrono::seconds>(t - start).count();
    if (elapsed >= 0) return elapsed;
    // The clock went back past the start (or the start was stored while it
    // ran far ahead): counting from there would hold the offer for longer
    // than a period.
    Utils::SetDateTime(key, t);
    return 0;
}

void CounterAds::onStart() {
    if (const int* saved = GameData::dictionaryCurrentView.find(key)) {
        _currentCountViews = *saved;
    } else {
        GameData::dictionaryCurrentView.add(key, maxCountViewAds);
        _currentCountViews = maxCountViewAds;
    }
    _setUp = true;
    const long long elapsed = elapsedSincePeriodStart();
    if (_currentCountViews >= maxCountViewAds) {
        _currentCountViews = maxCountViewAds;
        show(std::to_string(maxCountViewAds));
        available();
    } else if (elapsed < timeToUpdate) {
        if (_currentCountViews <= 0) {
            wait();
        } else {
            show(std::to_string(_currentCountViews));
            available();
        }
    } else {
        // The refill is not written to the saved count. The old period start stays too, so a later
        // set-up finds the period over and refills again.
        _currentCountViews = maxCountViewAds;
        show(std::to_string(maxCountViewAds));
        available();
    }
}

void CounterAds::ViewComplet() {
    // Has to come before the count drops, as only a view from a full counter opens a period: 3 to
    // 2 stores the time, 2 to 1 does not.
    if (_currentCountViews == maxCountViewAds) Utils::SetDateTime(key, now());
    // The inner max keeps the bounds in order for a negative limit; std::clamp is undefined when
    // the upper bound is below the lower.
    _currentCountViews = std::clamp(_currentCountViews - 1, 0, std::max(maxCountViewAds, 0));
    GameData::dictionaryCurrentView.set(key, _currentCountViews);
    GameData::_SaveDataViewAds();
    show(std::to_string(_currentCountViews));
    if (_currentCountViews == 0) wait();
}

void CounterAds::show(const std::string& text) {
    if (textCounter) textCounter->setText(text);
}

void CounterAds::available() {
    _waiting = false;
    if (goFieldActive) goFieldActive->setActive(true);
    if (goFieldNotActive) goFieldNotActive->setActive(false);
    if (buttonView) buttonView->setInteractable(true);
}

void CounterAds::wait() {
    _waiting = true;
    if (goFieldActive) goFieldActive->setActive(false);
    if (goFieldNotActive) goFieldNotActive->setActive(true);
    if (buttonView) buttonView->setInteractable(false);
    // One countdown at a time: a view counted while waiting starts it afresh.
    _countdown.stop();
    _countdown = startSequence(Countdown());
}

eng::Sequence CounterAds::Countdown() {
    // With 21590 of 21600 seconds gone, left is 10: the text starts at 00:00:09 and shows 00:00:00
    // for the last second before the refill.
    long long left = timeToUpdate - elapsedSincePeriodStart();
    while (left > 0) {
        --left;
        show(formatLeft(static_cast<int>(left)));
        co_await eng::WaitForSeconds{1.0};
    }
    _currentCountViews = maxCountViewAds;
    show(std::to_string(_currentCountViews));
    available();
}

// 5025 seconds give h = 1, m = 83 % 60 = 23 and s = 45, so "01:23:45". The leading zero is fixed,
// which suits periods under ten hours.
std::string CounterAds::formatLeft(int seconds) {
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return "0" + std::to_string(h) + (m < 10 ? ":0" : ":") + std::to_string(m) +
           (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace vastyn
