#pragma once

#include <string>
#include <vector>

#include "core/IControllableTutorial.hpp"
#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

class GameManager;

// The level's first-play slide show: each picture fades in over the black
// load screen, holds, and fades out; after the last the run starts as usual.
// A picture's caption is a text child of the picture ("Caption") that fades
// with it. On `_Game`.
class TutorialScreenShots : public eng::Behaviour<TutorialScreenShots>,
                            public IControllableTutorial {
public:
    static constexpr const char* kCanvasPath = "Canvases/CanvasScreenLoading";
    static constexpr const char* kCaptionName = "Caption";
    // Seconds of each fade.
    static constexpr float kFadeSeconds = 0.5f;

    // Authored: a full-screen picture with its caption child.
    eng::Ref<eng::GameObject> prefImage;
    std::vector<eng::SpritePtr> spritesTutorial;
    // The caption of each picture, in the player's language; missing ones are empty.
    std::vector<std::string> captionsTutorial;
    // Seconds each picture holds fully visible.
    float interval = 2.5f;
    eng::Ref<eng::Image> image;

    void StartTutorial() override;
    eng::Sequence ViewScreenshots();

    void remapRefs(eng::RefRemap& remap) override;

    // For the state report: whether the slides still run, which one (-1
    // before the first) and its alpha.
    bool running() const { return _running; }
    int slide() const { return _slide; }
    float alpha() const { return image ? image->color().a : 0.0f; }

private:
    void setAlpha(float a);
    eng::Sequence Fade(float from, float to);

    eng::Ref<GameManager> _gameManager;
    eng::Ref<eng::Text> _caption;
    bool _running = false;
    int _slide = -1;
};

}  // namespace vastyn
