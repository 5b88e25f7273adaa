#pragma once

#include <string>

#include "platform/core/Core.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// A pop-up note: it tilts and grows in, types its text one character at a
// time, and shrinks away tilting back. The note's text is taken when it is
// enabled and typed anew each time.
class AnimAnnotations : public eng::Behaviour<AnimAnnotations> {
public:
    static constexpr double kAnimationSeconds = 0.4;
    static constexpr double kCharacterSeconds = 0.06;

    // The tilt while hidden, in degrees.
    eng::Vec3 animRotation{0, 0, 0};
    eng::Ref<eng::Text> text;

    void onCreate() override;
    void onEnable() override;
    void remapRefs(eng::RefRemap& remap) override { remap(text); }

    void AnimationIn();
    void CloseAnnotation();
    eng::Sequence CoroutineAnimationIn();
    eng::Sequence CoroutineAnimationText();
    eng::Sequence CoroutineAnimationOut();

    const std::string& fullText() const { return _string; }

private:
    eng::GameObject* _animTransform = nullptr;
    std::string _string;
};

}  // namespace vastyn
