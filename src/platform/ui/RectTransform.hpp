#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace eng {

class GameObject;

// A UI element's rectangle: anchors in its parent's rectangle (0..1), pivot in
// its own (0..1), size beyond what the anchors span, and the pivot's offset
// from the anchors. The object's transform carries the result, so its world
// position is in screen pixels and it turns and scales like any object;
// moving the transform directly (a joystick following a finger) is kept as a
// new anchored position.
class RectTransform : public Behaviour<RectTransform> {
public:
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size, around the pivot
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };

    // The rect of `obj`, added when it has none.
    static RectTransform& of(GameObject& obj);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Size in the parent's units: the parent's size times the anchors' span, plus sizeDelta.
    Vec2 size() const;
    Rect rect() const;
    // Lower-left, lower-right, upper-right, upper-left, in screen pixels.
    void screenCorners(Vec3 (&out)[4]) const;
    // A screen position in the rect's own units (around the pivot).
    Vec2 screenToLocal(Vec2 screen) const;
    // Inside the rect as drawn (turned and scaled); false while scaled to nothing.
    bool containsScreenPoint(Vec2 screen) const;

    RectTransform* parentRect() const;
    // Puts the transform where the anchors say; the UI system calls it every frame.
    void layout();

private:
    Vec2 anchorReference() const;
    void place();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    Vec2 anchored_{};
    // What was written last, to notice a move made through the transform.
    Vec2 lastLocal_{};
    Vec2 lastReference_{};
};

}  // namespace eng
