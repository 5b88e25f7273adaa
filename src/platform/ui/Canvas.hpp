#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace eng {

struct Screen;
class UiSystem;
class RectTransform;

// The root of a UI tree, drawn over the world in screen pixels. Its rect is
// the screen in reference units: the reference height (1080) always fits the
// screen's height, the width follows the screen's shape. Canvases draw in
// sorting order (then creation order), the highest on top.
class Canvas : public Behaviour<Canvas> {
public:
    static constexpr Vec2 kReferenceResolution{1920, 1080};

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    // Screen pixels per reference unit.
    float scaleFactor() const { return scale_; }

    // Sizes and places the canvas for `screen` (the UI system does this every frame).
    void fit(const Screen& screen);
    // The canvas's own rect (null before it is created).
    RectTransform* rectTransform() const { return rect_.get(); }

    // Before the other components of a scene, so that they see laid-out rects when created.
    int executionOrder() const override { return -1000; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    int sortingOrder_ = 0;
    float scale_ = 1;
    UiSystem* ui_ = nullptr;
    Ref<RectTransform> rect_;
};

}  // namespace eng
