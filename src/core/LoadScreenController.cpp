/*
 * Clones the authored image once under its own object and then animates only that copy's alpha;
 * until creation has filled the image reference, both fades end at once.
 */
#include "core/LoadScreenController.hpp"

namespace vastyn {

void LoadScreenController::onCreate() {
    if (!prefLoadScreen) {
        eng::Log::line("LoadScreenController on '" + gameObject().path() +
                       "' has no prefLoadScreen");
        return;
    }
    eng::GameObject& copy = engine().instantiate(*prefLoadScreen, &gameObject());
    prefLoadScreen = &copy;
    imageLoadScreen = copy.getComponent<eng::Image>();
    if (imageLoadScreen) imageLoadScreen->setColor({0, 0, 0, 1});
}

void LoadScreenController::FadeIn() {
    if (!imageLoadScreen) return;
    // A finished fade to clear leaves the image inactive, so it is switched on again first.
    imageLoadScreen->gameObject().setActive(true);
    startSequence(FadeAnimation(0, 1));
}

void LoadScreenController::FadeOut() {
    startSequence(FadeAnimation(1, 0));
}

eng::Sequence LoadScreenController::FadeAnimation(float a0, float a1) {
    eng::Ref<eng::Image> image = imageLoadScreen;
    if (!image) co_return;
    eng::Engine& e = engine();
    const double start = e.time().time();
    float u = 0;
    while (u < 1) {
        // Not clamped: a frame at 1.02 s of a fade out gives alpha -0.02, and the write after the
        // loop then sets exactly a1.
        u = static_cast<float>(e.time().time() - start);
        float alpha = (1 - u) * a0 + u * a1;
        image->setColor({0, 0, 0, alpha});
        co_await eng::NextFrame{};
        if (!image) co_return;
    }
    image->setColor({0, 0, 0, a1});
    if (a1 == 0) image->gameObject().setActive(false);
}

}  // namespace vastyn
