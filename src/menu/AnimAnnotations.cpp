#include "menu/AnimAnnotations.hpp"

#include <algorithm>

namespace vastyn {
namespace {

// The length of the UTF-8 sequence starting with byte `b` (1 for a stray
// continuation byte or an invalid lead, so a broken text still advances).
size_t codePointLength(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

}  // namespace

void AnimAnnotations::onCreate() {
    _animTransform = &gameObject();
}

void AnimAnnotations::onEnable() {
    if (!text) return;
    _string = text->text();
    text->setText("");
}

void AnimAnnotations::AnimationIn() {
    startSequence(CoroutineAnimationIn());
}

void AnimAnnotations::CloseAnnotation() {
    _animTransform->transform().setLocalEulerAngles(animRotation);
    _animTransform->transform().setLocalScale({0, 0, 0});
}

eng::Sequence AnimAnnotations::CoroutineAnimationIn() {
    eng::Transform& t = _animTransform->transform();
    t.setLocalEulerAngles(animRotation);
    t.setLocalScale({0, 0, 0});
    const double start = engine().time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>((engine().time().time() - start) / kAnimationSeconds);
        t.setLocalScale({u, u, u});
        t.setLocalEulerAngles(animRotation * (1 - u));
        co_await eng::NextFrame{};
    }
    t.setLocalEulerAngles({0, 0, 0});
    t.setLocalScale({1, 1, 1});
}

eng::Sequence AnimAnnotations::CoroutineAnimationText() {
    // Whole characters only: a Russian letter is two bytes, and half of one
    // would show as a broken glyph.
    for (size_t i = 0; i < _string.size();) {
        const size_t n =
            std::min(codePointLength(static_cast<unsigned char>(_string[i])), _string.size() - i);
        if (text) text->setText(text->text() + _string.substr(i, n));
        i += n;
        co_await eng::WaitForSeconds{kCharacterSeconds};
    }
}

eng::Sequence AnimAnnotations::CoroutineAnimationOut() {
    eng::Transform& t = _animTransform->transform();
    const eng::Vec3 current = t.localEulerAngles();
    const double start = engine().time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>((engine().time().time() - start) / kAnimationSeconds);
        t.setLocalScale({1 - u, 1 - u, 1 - u});
        t.setLocalEulerAngles(current * (1 - u) + animRotation * u);
        co_await eng::NextFrame{};
    }
    t.setLocalEulerAngles(animRotation);
    t.setLocalScale({0, 0, 0});
}

}  // namespace vastyn
