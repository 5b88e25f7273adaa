#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Image.hpp"

namespace vastyn {

// The full-screen black fader of a scene's canvas. Every scene opens behind it
// (opaque black) until its first fade out.
class LoadScreenController : public eng::Behaviour<LoadScreenController> {
public:
    // Authored: the template of a full-screen image. Replaced by its copy when created.
    eng::Ref<eng::GameObject> prefLoadScreen;
    eng::Ref<eng::Image> imageLoadScreen;

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override {
        remap(prefLoadScreen);
        remap(imageLoadScreen);
    }

    // Clear to black.
    void FadeIn();
    // Black to clear.
    void FadeOut();
    // One second of game time from alpha a0 to a1; at a1 = 0 the image is
    // deactivated, so it stops taking touches.
    eng::Sequence FadeAnimation(float a0, float a1);
};

}  // namespace vastyn
