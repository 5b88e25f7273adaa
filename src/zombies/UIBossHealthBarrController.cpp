/*
 * Follows StartBoss's two events: the start of the fight runs the filling, the boss's death stops
 * it and hides both images. The frame image comes on when the filling is over, and shown() uses
 * that to tell a finished bar from one still filling.
 */
#include "zombies/UIBossHealthBarrController.hpp"

#include "platform/ui/Image.hpp"
#include "zombies/StartBoss.hpp"

namespace vastyn {

void UIBossHealthBarrController::onCreate() {
    if (imageHealthBarr) imageHealthBarr->setEnabled(false);
    if (imageField) imageField->setEnabled(false);
    StartBoss* boss = engine().componentAt<StartBoss>("LevelData");
    if (!boss) return;
    // Lets code that holds the StartBoss reach this bar.
    boss->setUiBossHealthBarrController(this);
    boss->eventStartBoss.subscribe(this, [this] { ActivateHealthBarr(); });
    boss->eventDeathBoss.subscribe(this, [this] { DeathBoss(); });
}

void UIBossHealthBarrController::remapRefs(eng::RefRemap& remap) {
    remap(imageHealthBarr);
    remap(imageField);
}

void UIBossHealthBarrController::ActivateHealthBarr() {
    // Two fillings at once would both write the fill amount.
    stopSequence(_fill);
    _fill = startSequence(CoroutineFill());
}

eng::Sequence UIBossHealthBarrController::CoroutineFill() {
    if (imageHealthBarr) {
        imageHealthBarr->setEnabled(true);
        imageHealthBarr->setFillAmount(0);
    }
    const double start = engine().time().unscaledTime();
    for (;;) {
        // The share of the filling time gone by in real time: 0.6 s of 1.2 s gives 0.5. It is
        // written before the test for the end, so the bar gets its full value before the loop
        // stops.
        const double u = (engine().time().unscaledTime() - start) / kFillSeconds;
        if (imageHealthBarr) imageHealthBarr->setFillAmount(static_cast<float>(u));
        if (u >= 1) break;
        co_await eng::WaitForSecondsRealtime{kFillStep};
    }
    if (imageField) imageField->setEnabled(true);
}

void UIBossHealthBarrController::DeathBoss() {
    // Otherwise a filling still under way would switch the frame on again after the bar was
    // hidden.
    stopSequence(_fill);
    if (imageHealthBarr) imageHealthBarr->setEnabled(false);
    if (imageField) imageField->setEnabled(false);
}

// While the filling runs, its next step overwrites this value.
void UIBossHealthBarrController::UpdateFillAmountValue(float value) {
    if (imageHealthBarr) imageHealthBarr->setFillAmount(value);
}

bool UIBossHealthBarrController::visible() const {
    return imageHealthBarr && imageHealthBarr->enabled();
}

bool UIBossHealthBarrController::shown() const {
    return imageHealthBarr && imageHealthBarr->enabled() && imageField && imageField->enabled() &&
           !_fill.running();
}

float UIBossHealthBarrController::fill() const {
    return imageHealthBarr ? imageHealthBarr->fillAmount() : 0;
}

}  // namespace vastyn
