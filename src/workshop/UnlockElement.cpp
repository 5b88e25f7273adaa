/*
 * Throws one fragment outward while fading it, once per Boom. onCreate must run first, because it
 * turns direction from a point into the unit vector that Burst multiplies. A burst starts from
 * wherever the fragment is, and nothing here puts it back.
 */
#include "workshop/UnlockElement.hpp"

#include "platform/ui/Image.hpp"

namespace vastyn {

void UnlockElement::onCreate() {
    if (!image) image = gameObject().getComponent<eng::Image>();
    const eng::Vec3 way = direction - transform().localPosition();
    // From the origin, the point (3, 4, 0) becomes (0.6, 0.8, 0). A point closer than 1e-5 gives
    // zero instead of a division by almost nothing, and the fragment then fades in place.
    direction = way.sqrLength() < 1e-5f * 1e-5f ? eng::Vec3{} : way / way.length();
}

void UnlockElement::onDisable() {
    if (image) image->setColor({1, 1, 1, 0});
}

void UnlockElement::Boom(float duration) {
    startSequence(Burst(duration));
}

eng::Sequence UnlockElement::Burst(float duration) {
    eng::Engine& e = engine();
    const eng::Vec3 from = transform().localPosition();
    const eng::Vec3 to = from + direction * kDistance;
    const double start = e.time().time();
    float u = 0;
    while (u < 1) {
        // A duration of zero or less jumps straight to the end instead of dividing by it.
        u = duration > 0 ? static_cast<float>((e.time().time() - start) / duration) : 1;
        transform().setLocalPosition(eng::Vec3::lerp(from, to, u));
        if (image) image->setColor({1, 1, 1, 1 - u});
        co_await eng::NextFrame{};
    }
    transform().setLocalPosition(to);
    if (image) image->setColor({1, 1, 1, 0});
}

}  // namespace vastyn
