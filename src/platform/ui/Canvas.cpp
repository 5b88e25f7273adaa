/*
 * Fits a canvas to the screen and keeps it registered with the UI system from onEnable to
 * onDisable.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

void Canvas::setSortingOrder(int order) {
    sortingOrder_ = order;
    if (ui_) ui_->canvasOrderChanged();
}

void Canvas::fit(const Screen& screen) {
    // Height alone sets the scale: a 1280 by 720 screen gives 720 / 1080 = 0.667 and a size of
    // 1920 by 1080 units.
    scale_ = static_cast<float>(screen.height) / kReferenceResolution.y;
    if (!rect_) rect_ = &RectTransform::of(gameObject());
    RectTransform& r = *rect_;
    Vec2 size{screen.width / scale_, screen.height / scale_};
    // Each setter below runs only when its value differs, so fitting to an unchanged screen every
    // frame doesn't keep rewriting the rect.
    if (!(r.anchorMin() == Vec2{}) || !(r.anchorMax() == Vec2{})) r.setAnchors({}, {});
    if (!(r.pivot() == Vec2{0.5f, 0.5f})) r.setPivot({0.5f, 0.5f});
    if (!(r.sizeDelta() == size)) r.setSizeDelta(size);
    Transform& t = transform();
    Vec3 centre{screen.width * 0.5f, screen.height * 0.5f, 0};
    if (!(t.position() == centre)) t.setPosition(centre);
    if (!(t.localScale() == Vec3{scale_, scale_, 1})) t.setLocalScale({scale_, scale_, 1});
}

void Canvas::onCreate() {
    RectTransform::of(gameObject());
    if (auto* w = engine().service<RenderWorld>())
        fit(w->screen());
    else
        fit(Screen{});
    // Lay out the children now, since components created after this one read their rects.
    UiSystem::layoutTree(gameObject());
}

void Canvas::onEnable() {
    ui_ = engine().service<UiSystem>();
    if (ui_) ui_->addCanvas(this);
}

void Canvas::onDisable() {
    if (ui_) ui_->removeCanvas(this);
    ui_ = nullptr;
}

}  // namespace eng
