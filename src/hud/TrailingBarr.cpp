/*
 * Drives the fills of a bar and of the trailing image behind it. A loss sets the bar at once and
 * hands the trailing image to a sequence, which pauses and then eases it to the new fill; a gain
 * writes both images directly. The sequence handle and the active flag link one loss to the next,
 * so a new loss replaces the animation still running.
 */
#include "hud/TrailingBarr.hpp"

namespace vastyn {
namespace {

// Waits end within this of their time too: the frame that reaches the end of
// the curve within rounding places the target exactly.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

float TrailingBarr::fill(int full, int current) {
    if (full <= 0) return 0.0f;
    // The casts keep the fraction: 30 of 100 gives 0.3, where integer division would give 0.
    return static_cast<float>(current) / static_cast<float>(full);
}

void TrailingBarr::loss(eng::Component& owner, eng::Image* bar, const eng::Ref<eng::Image>& effect,
                        int full, int current) {
    const float f = fill(full, current);
    if (bar) bar->setFillAmount(f);
    if (_effect) owner.stopSequence(_effect);
    // A stopped sequence never reaches the line that clears the flag, so it is cleared here before
    // a new one sets it.
    _activeEffect = false;
    if (effect) _effect = owner.startSequence(Effect(owner.engine(), effect, f));
}

void TrailingBarr::gain(eng::Image* bar, eng::Image* effect, int full, int current) {
    const float f = fill(full, current);
    if (bar) bar->setFillAmount(f);
    if (effect) effect->setFillAmount(f);
}

eng::Sequence TrailingBarr::Effect(eng::Engine& engine, eng::Ref<eng::Image> effect, float target) {
    _activeEffect = true;
    co_await eng::WaitForSeconds{kPause};
    if (!effect) co_return;
    // Read after the pause, so the curve starts from the fill the image has by then, including one
    // set by a gain meanwhile.
    const float a0 = effect->fillAmount();
    const double t0 = engine.time().time();
    for (;;) {
        const double elapsed = engine.time().time() - t0;
        if (elapsed + kTimeEpsilon >= kDuration) break;
        const float u = static_cast<float>(elapsed / kDuration);
        // The fourth power starts slowly: halfway through, u4 is 0.0625, so a fall from 1 to 0.5
        // has only reached about 0.97.
        const float u4 = u * u * u * u;
        if (eng::Image* image = effect.get()) image->setFillAmount(a0 * (1 - u4) + target * u4);
        co_await eng::NextFrame{};
        if (!effect) co_return;
    }
    effect->setFillAmount(target);
    _activeEffect = false;
}

}  // namespace vastyn
