#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace eng {

RectTransform& RectTransform::of(GameObject& obj) {
    if (auto* r = obj.getComponent<RectTransform>()) return *r;
    return obj.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
    if (const RectTransform* p = parentRect()) {
        Vec2 ps = p->size();
        return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return sizeDelta_;
}

RectTransform::Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    Vec2 ps = p->size();
    Vec2 pp = p->pivot();
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {(ax - pp.x) * ps.x, (ay - pp.y) * ps.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 local = transform().localPosition().xy();
    if (!(local == lastLocal_)) return local - lastReference_;
    return anchored_;
}

void RectTransform::place() {
    Vec3 local = transform().localPosition();
    Vec2 ref = anchorReference();
    Vec2 want = ref + anchored_;
    if (!(want == local.xy())) transform().setLocalPosition({want.x, want.y, local.z});
    lastLocal_ = want;
    lastReference_ = ref;
}

void RectTransform::layout() {
    Vec2 local = transform().localPosition().xy();
    if (!(local == lastLocal_)) anchored_ = local - lastReference_;
    place();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    anchored_ = p;
    place();
}

void RectTransform::setAnchorMin(Vec2 a) {
    setAnchors(a, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 a) {
    setAnchors(anchorMin_, a);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchored_ = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    place();
}

void RectTransform::setPivot(Vec2 p) {
    anchored_ = anchoredPosition();
    pivot_ = p;
    place();
}

void RectTransform::setSizeDelta(Vec2 s) {
    anchored_ = anchoredPosition();
    sizeDelta_ = s;
    place();
}

void RectTransform::screenCorners(Vec3 (&out)[4]) const {
    Rect r = rect();
    const Transform& t = transform();
    out[0] = t.transformPoint({r.x, r.y, 0});
    out[1] = t.transformPoint({r.x + r.w, r.y, 0});
    out[2] = t.transformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = t.transformPoint({r.x, r.y + r.h, 0});
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    return transform().inverseTransformPoint({screen.x, screen.y, 0}).xy();
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec3 s = transform().lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    // Turned edge-on (a quarter turn about x or y) it has no area either.
    const Mat3& m = transform().rotation();
    if (std::fabs(m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]) < 1e-4f) return false;
    return rect().contains(screenToLocal(screen));
}

}  // namespace eng
