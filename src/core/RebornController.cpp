/*
 * Runs the revival offer as a small state machine driven by the hero's death event. A death either
 * opens the panel and starts its sequences or, after an earlier revival, goes straight to defeat.
 * The offer then ends once, through Reborn or through giveUp, and both stop every running sequence
 * so that no late timeout can decide the run again.
 */
#include "core/RebornController.hpp"

#include <string>

#include "core/GameInterfaceSounds.hpp"
#include "core/GameManager.hpp"
#include "core/IAdsManager.hpp"
#include "core/IPlayerDeath.hpp"
#include "platform/ui/FocusNavigator.hpp"

namespace vastyn {

const char* RebornController::stateName(State state) {
    switch (state) {
        case State::Hidden:
            return "hidden";
        case State::Offering:
            return "offering";
        case State::Revived:
            return "revived";
        case State::Defeated:
            return "defeated";
    }
    return "hidden";
}

void RebornController::remapRefs(eng::RefRemap& remap) {
    remap(gameManager);
    remap(imageTimerBarr);
    remap(textTimer);
    remap(buttonAdvertising);
    for (auto* o : {&goButtonAdvertising, &trButtonAdvertising, &goButtonSkip, &trButtonSkip,
                    &goTimer, &trTimer, &trHeaderText})
        remap(*o);
    remap(_gameInterfaceSounds);
}

void RebornController::onStart() {
    _gameInterfaceSounds = engine().componentAt<GameInterfaceSounds>("_Game");
    // Subscribes before the panel hides itself below; the callback is what later makes it active
    // again.
    if (auto* death = engine().componentAt<IPlayerDeath>("_Player"))
        death->deathEvent().subscribe(this, [this] { ViewRebornPanel(); });
    else
        eng::Log::line("RebornController: no hero's health on '_Player'; no revival is offered");
    gameObject().setActive(false);
}

// Without a manager the run counts as still going, so the panel still works and only the calls to
// the manager are skipped.
bool RebornController::runEnded() const {
    const GameManager* manager = gameManager.get();
    return manager && manager->ended();
}

void RebornController::ViewRebornPanel() {
    // A hero killed after the run was decided (won in the same moment) is
    // offered nothing.
    if (runEnded()) return;
    GameManager* manager = gameManager.get();
    // The flag is never cleared here, so one revival per instance is the limit.
    if (_reborn) {
        _state = State::Defeated;
        if (manager) manager->Defeat();
        return;
    }
    _state = State::Offering;
    gameObject().setActive(true);
    startSequence(CoroutineViewRebornPanel());
}

// Acts only on an open offer, so a completion that comes after a skip, a timeout or an earlier
// revival changes nothing.
void RebornController::Reborn() {
    // The offer ran out, or the player gave up, while the advertisement showed.
    if (runEnded() || _reborn || _state != State::Offering) return;
    _reborn = true;
    _state = State::Revived;
    if (GameManager* manager = gameManager.get()) manager->Reborn();
    // Also stops the panel's own sequence, whose last step would otherwise turn the revival into a
    // defeat.
    stopAllSequences();
    gameObject().setActive(false);
}

// The state test makes a second press do nothing, since giveUp leaves Offering at once.
void RebornController::Skip() {
    if (_state != State::Offering) return;
    if (GameInterfaceSounds* sounds = _gameInterfaceSounds.get())
        if (SoundsController* s = sounds->soundsController()) s->PlayOneShot(sounds->clipTimer, 1);
    giveUp();
}

// Reached both from the button and from the end of the panel's sequence.
void RebornController::giveUp() {
    _state = State::Defeated;
    // The whole panel stops, not only the countdown: its own ending would
    // otherwise call Defeat again 13 s after the death.
    stopAllSequences();
    // A pop stopped halfway would leave its element enlarged, say at 1.1, so the scales are put
    // back.
    for (auto* t : {&trHeaderText, &trButtonAdvertising, &trTimer, &trButtonSkip})
        if (eng::GameObject* o = t->get()) o->transform().setLocalScale({1, 1, 1});
    if (auto* ads = engine().componentAt<IAdsManager>("AdsManager"))
        ads->RemoveShowAdButton(buttonAdvertising.get());
    else if (eng::Button* b = buttonAdvertising.get())
        b->setInteractable(false);
    if (eng::GameObject* skip = goButtonSkip.get())
        if (auto* b = skip->getComponent<eng::Button>()) b->setInteractable(false);
    if (GameManager* manager = gameManager.get()) manager->Defeat();
}

eng::Sequence RebornController::CoroutineViewRebornPanel() {
    pop(trHeaderText);
    co_await eng::WaitForSecondsRealtime{kHeaderLead};
    if (goTimer) goTimer->setActive(true);
    if (goButtonAdvertising) goButtonAdvertising->setActive(true);
    pop(trButtonAdvertising);
    pop(trTimer);
    if (buttonAdvertising && buttonAdvertising->interactable()) focus(goButtonAdvertising);
    // The countdown starts 1 s after the death and takes 10 s, so it reaches zero at 11 s, two
    // seconds before the offer ends.
    _timer = startSequence(Timer());
    co_await eng::WaitForSecondsRealtime{kSkipDelay};
    if (goButtonSkip) goButtonSkip->setActive(true);
    pop(trButtonSkip);
    // Focus moves to the give-up button unless the player already stands on the revive button,
    // which keeps it.
    auto* nav = engine().service<eng::FocusNavigator>();
    if (nav && !(goButtonAdvertising && nav->focused() == goButtonAdvertising.get()))
        focus(goButtonSkip);
    co_await eng::WaitForSecondsRealtime{kOfferLeft};
    giveUp();
}

void RebornController::pop(const eng::Ref<eng::GameObject>& target) {
    if (target) startSequence(CoroutineViewElement(target));
}

void RebornController::focus(const eng::Ref<eng::GameObject>& target) {
    if (auto* nav = engine().service<eng::FocusNavigator>()) nav->setFocus(target.get());
}

// Takes the reference by value, because the coroutine outlives the call that started it. The scale
// goes from 1 to 1.2 and back, 0.2 s each way.
eng::Sequence RebornController::CoroutineViewElement(eng::Ref<eng::GameObject> target) {
    for (const float to : {kPopScale, 1.0f}) {
        const float from = to == 1.0f ? kPopScale : 1.0f;
        const double start = engine().time().unscaledTime();
        for (;;) {
            const double u = (engine().time().unscaledTime() - start) / kPopSeconds;
            if (u >= 1) break;
            const float s = from + (to - from) * static_cast<float>(u);
            if (eng::GameObject* o = target.get()) o->transform().setLocalScale({s, s, 1});
            co_await eng::WaitForSecondsRealtime{kPopStep};
        }
        // The loop leaves before writing the end value, so it is set exactly here.
        if (eng::GameObject* o = target.get()) o->transform().setLocalScale({to, to, 1});
    }
}

// Each tick comes after its second has passed: the first shows 9 with the bar at 0.9, the last
// clears the text and empties the bar.
eng::Sequence RebornController::Timer() {
    int t = kTimerSeconds;
    while (t > 0) {
        co_await eng::WaitForSecondsRealtime{1.0};
        if (GameInterfaceSounds* sounds = _gameInterfaceSounds.get())
            if (SoundsController* s = sounds->soundsController())
                s->PlayOneShot(sounds->clipTimer, 1);
        --t;
        if (textTimer) textTimer->setText(t > 0 ? std::to_string(t) : std::string());
        if (imageTimerBarr)
            imageTimerBarr->setFillAmount(static_cast<float>(t) /
                                          static_cast<float>(kTimerSeconds));
    }
}

}  // namespace vastyn
