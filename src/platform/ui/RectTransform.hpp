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
//
// Laid out only when something changed: a change to a rect marks it and every
// rect below it as out of date (their sizes and places follow from it) and
// tells the rects above that one below them needs work, so the UI system's
// pass each frame walks only down those paths. Reading a size or a corner
// brings the rect (and those above it) up to date first, so nothing reads a
// stale value. A rect's object being enabled marks it too; a moved parent
// needs nothing (children sit in its local space). Moving an object under
// another parent with setParent is not noticed: call markDirty() after it.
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
    // Brings the rect up to date: size from the parent's, transform where the anchors say.
    void layout() const;
    // This rect and all below it need laying out (see the class comment).
    void markDirty();
    bool dirty() const { return dirty_; }
    // Whether some rect below needs laying out; the UI system clears it as it passes.
    bool dirtyBelow() const { return dirtyBelow_; }
    void clearDirtyBelow() { dirtyBelow_ = false; }

    void onCreate() override { markDirty(); }
    void onEnable() override { markDirty(); }

private:
    void place() const;
    void changed();
    void markSubtree();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    // The layout's results, brought up to date on demand.
    mutable Vec2 anchored_{};
    mutable Vec2 size_{100, 100};
    // What was written last, to notice a move made through the transform.
    mutable Vec2 lastLocal_{};
    mutable Vec2 lastReference_{};
    // Out of date itself (and so everything below it), and something below is.
    mutable bool dirty_ = true;
    bool dirtyBelow_ = true;
};

}  // namespace eng
