/*
 * Finds a graphic's RectTransform and tests screen points against it; a graphic without a rect is
 * not hit.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

RectTransform& Graphic::rectTransform() {
    return RectTransform::of(gameObject());
}

const RectTransform* Graphic::rectTransformIfAny() const {
    return gameObject().getComponent<RectTransform>();
}

bool Graphic::hitTest(Vec2 p) const {
    const RectTransform* r = rectTransformIfAny();
    return r && r->containsScreenPoint(p);
}

}  // namespace eng
