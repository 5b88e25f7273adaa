#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace eng {

// Fades a part of a canvas as one: every picture and text on its object and
// below is drawn with its alpha times the group's (nested groups multiply).
// Faded out, the parts still take touches, so keys and controllers that press
// on-screen controls through fingers keep working.
class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clamp01(a); }

    // The product of the groups on `obj` and above it.
    static float alphaAt(const GameObject& obj);

private:
    float alpha_ = 1;
};

}  // namespace eng
