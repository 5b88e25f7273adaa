/*
 * Turns presses, drags and key steps into a value within a range and mirrors it onto the anchors
 * of two optional rects. Pointer positions enter through userSet and key steps through step; both
 * stop when the control is disabled or not interactable, and raise the event only if the clamped
 * value differs from the stored one.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

float Slider::clampValue(float v) const {
    // std::clamp needs its low end first, and setRange stores a reversed range as given.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::setValue(float v) {
    value_ = clampValue(v);
    showValue();
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Pulls the old value into the new range: 8 becomes 5 when the range shrinks to 0..5.
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    setValue(value_);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    showValue();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (std::fabs(max_ - min_) < 1e-9f) return 0;
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = r;
    showValue();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = r;
    showValue();
}

void Slider::showValue() {
    float t = normalizedValue();
    bool across = direction_ == Direction::LeftToRight;
    if (RectTransform* f = fill_.get()) f->setAnchors({0, 0}, across ? Vec2{t, 1} : Vec2{1, t});
    if (RectTransform* h = handle_.get())
        h->setAnchors(across ? Vec2{t, 0} : Vec2{0, t}, across ? Vec2{t, 1} : Vec2{1, t});
}

void Slider::userSet(Vec2 screen) {
    if (!interactable() || !isActiveAndEnabled()) return;
    RectTransform& r = RectTransform::of(gameObject());
    RectTransform::Rect box = r.rect();
    Vec2 local = r.screenToLocal(screen);
    // A box 200 wide starting at x = -100 turns local x 50 into 0.75; a box without extent gives
    // 0.
    float t = direction_ == Direction::LeftToRight ? (box.w > 0 ? (local.x - box.x) / box.w : 0)
                                                   : (box.h > 0 ? (local.y - box.y) / box.h : 0);
    float v = clampValue(min_ + clamp01(t) * (max_ - min_));
    if (v == value_) return;
    value_ = v;
    showValue();
    onValueChanged.raise(value_);
}

void Slider::step(float fraction) {
    if (!interactable() || !isActiveAndEnabled()) return;
    // A fraction of 0.1 moves a 0..10 slider by 1.
    float v = clampValue(value_ + fraction * (max_ - min_));
    if (v == value_) return;
    value_ = v;
    showValue();
    onValueChanged.raise(value_);
}

void Slider::onPointerDown(const PointerEventData& data) {
    Selectable::onPointerDown(data);
    userSet(data.position);
}

void Slider::onDrag(const PointerEventData& data) {
    userSet(data.position);
}

void Slider::onEnable() {
    Selectable::onEnable();
    showValue();
}

void Slider::remapRefs(RefRemap& remap) {
    Selectable::remapRefs(remap);
    remap(fill_);
    remap(handle_);
}

}  // namespace eng
