/*
 * Shows the slides with nested coroutines. StartTutorial copies the picture template under the
 * loading canvas and starts ViewScreenshots, which waits for a fade in, a hold and a fade out per
 * sprite, then calls StartGame on the game manager. Picture and caption fade together through
 * setAlpha.
 */
#include "core/TutorialScreenShots.hpp"

#include "core/GameManager.hpp"

namespace vastyn {

void TutorialScreenShots::remapRefs(eng::RefRemap& remap) {
    remap(prefImage);
    remap(image);
    remap(_caption);
    remap(_gameManager);
}

void TutorialScreenShots::StartTutorial() {
    eng::Engine& e = engine();
    _gameManager = e.componentAt<GameManager>("_Game");
    eng::GameObject* canvas = e.find(kCanvasPath);
    if (prefImage && canvas) {
        eng::GameObject& copy = e.instantiate(*prefImage, canvas);
        copy.setActive(true);
        image = copy.getComponent<eng::Image>();
        if (eng::GameObject* caption = copy.findChild(kCaptionName))
            _caption = caption->getComponent<eng::Text>();
        setAlpha(0);
    } else {
        eng::Log::line(std::string("TutorialScreenShots: no picture template or no '") +
                       kCanvasPath + "'; the run starts without the slides");
    }
    // Set before the sequence starts: with no slides to show, the sequence has nothing to wait for
    // before it clears the flag.
    _running = true;
    startSequence(ViewScreenshots());
}

void TutorialScreenShots::setAlpha(float a) {
    // The picture is tinted plain white, while the caption keeps its own colour and changes only
    // in alpha.
    if (image) image->setColor({1, 1, 1, a});
    if (_caption) {
        eng::Color c = _caption->color();
        c.a = a;
        _caption->setColor(c);
    }
}

eng::Sequence TutorialScreenShots::Fade(float from, float to) {
    const double start = engine().time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>(engine().time().time() - start) / kFadeSeconds;
        setAlpha(from + (to - from) * u);
        co_await eng::NextFrame{};
    }
    // The last step can overshoot (0.51 s into a 0.5 s fade u is 1.02), so the exact end value is
    // set here.
    setAlpha(to);
}

eng::Sequence TutorialScreenShots::ViewScreenshots() {
    // Without a picture to show them on, the slides are skipped, not waited through.
    const size_t count = image ? spritesTutorial.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        _slide = static_cast<int>(i);
        if (image) image->setSprite(spritesTutorial[i]);
        if (_caption) _caption->setText(i < captionsTutorial.size() ? captionsTutorial[i] : "");
        setAlpha(0);
        co_await startSequence(Fade(0, 1));
        // With the default interval a slide takes about 0.5 + 2.5 + 0.5 = 3.5 seconds.
        co_await eng::WaitForSeconds{interval};
        co_await startSequence(Fade(1, 0));
    }
    _running = false;
    if (GameManager* game = _gameManager.get())
        game->StartGame();
    else
        eng::Log::line("TutorialScreenShots: no GameManager on '_Game'; the run cannot start");
}

}  // namespace vastyn
