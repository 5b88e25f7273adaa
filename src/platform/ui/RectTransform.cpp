#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"

namespace eng {

RectTransform& RectTransform::of(GameObject& obj) {
    if (auto* r = obj.getComponent<RectTransform>()) return *r;
    RectTransform& r = obj.addComponent<RectTransform>();
    r.markDirty();  // the rects above learn of it before its hooks run
    return r;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

void RectTransform::markSubtree() {
    // Everything below a rect that is out of date is out of date too, so the
    // walk stops at one already marked.
    if (dirty_) return;
    dirty_ = true;
    dirtyBelow_ = true;
    GameObject& o = gameObject();
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = *o.child(i);
        if (auto* r = child.getComponent<RectTransform>()) r->markSubtree();
    }
}

void RectTransform::markDirty() {
    dirty_ = false;  // so that the walk below starts here
    markSubtree();
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        auto* r = p->getComponent<RectTransform>();
        if (!r) continue;
        if (r->dirtyBelow_) break;
        r->dirtyBelow_ = true;
    }
}

void RectTransform::layout() const {
    if (!dirty_) return;
    const RectTransform* p = parentRect();
    if (p) {
        Vec2 ps = p->size();  // brings the parent up to date first
        size_ = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    } else {
        size_ = sizeDelta_;
    }
    // A move made through the transform since the last placing is the new anchored position.
    Vec2 local = transform().localPosition().xy();
    if (!(local == lastLocal_)) anchored_ = local - lastReference_;
    dirty_ = false;
    place();
}

Vec2 RectTransform::size() const {
    layout();
    return size_;
}

RectTransform::Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const {
    layout();
    Vec2 local = transform().localPosition().xy();
    if (!(local == lastLocal_)) return local - lastReference_;
    return anchored_;
}

void RectTransform::place() const {
    Vec2 ref{};
    if (const RectTransform* p = parentRect()) {
        Vec2 ps = p->size();
        Vec2 pp = p->pivot();
        float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
        float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
        ref = {(ax - pp.x) * ps.x, (ay - pp.y) * ps.y};
    }
    // The transform is the result, not the rect's own state: placing it
    // changes nothing a caller could see through the rect.
    Transform& t = const_cast<Transform&>(transform());
    Vec3 local = t.localPosition();
    Vec2 want = ref + anchored_;
    if (!(want == local.xy())) t.setLocalPosition({want.x, want.y, local.z});
    lastLocal_ = want;
    lastReference_ = ref;
}

// A setter's change: this rect and those below it follow, this one at once.
void RectTransform::changed() {
    markDirty();
    layout();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    layout();
    anchored_ = p;
    // Only the place moves: what lies below sits in this rect's own space.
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
    changed();
}

void RectTransform::setPivot(Vec2 p) {
    anchored_ = anchoredPosition();
    pivot_ = p;
    changed();
}

void RectTransform::setSizeDelta(Vec2 s) {
    anchored_ = anchoredPosition();
    sizeDelta_ = s;
    changed();
}

void RectTransform::screenCorners(Vec3 (&out)[4]) const {
    Rect r = rect();  // places the transform too
    const Transform& t = transform();
    out[0] = t.transformPoint({r.x, r.y, 0});
    out[1] = t.transformPoint({r.x + r.w, r.y, 0});
    out[2] = t.transformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = t.transformPoint({r.x, r.y + r.h, 0});
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    layout();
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
