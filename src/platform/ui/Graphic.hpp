#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"

namespace eng {

class Canvas;
class RectTransform;
class SpriteBatch;

// Base of what a canvas draws (images, texts): a colour, and whether it is a
// touch target that takes pointers and blocks what lies below it. Drawn in
// hierarchy order, later ones on top. Concrete classes derive from
// Behaviour<Self, Graphic>.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // A multiplier of the colour set by the selectable that uses this graphic
    // (pressed, disabled), kept apart so that the authored colour reads back as set.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // The alpha of the canvas groups above it, set by the UI system as it draws.
    float groupAlpha() const { return groupAlpha_; }
    void setGroupAlpha(float a) { groupAlpha_ = a; }

    RectTransform& rectTransform();
    const RectTransform* rectTransformIfAny() const;
    // Whether a screen position hits this graphic.
    virtual bool hitTest(Vec2 screenPosition) const;
    virtual void populate(SpriteBatch& batch, const Canvas& canvas) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& o) : Component(o), color_(o.color_), raycastTarget_(o.raycastTarget_) {}
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    // The colour drawn: colour times tint, faded by the groups above.
    Color drawColor() const {
        Color c = color_ * tint_;
        c.a *= groupAlpha_;
        return c;
    }

private:
    Color color_;
    Color tint_;
    float groupAlpha_ = 1;
    bool raycastTarget_ = true;
};

}  // namespace eng
