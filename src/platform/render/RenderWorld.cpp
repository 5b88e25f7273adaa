/*
 * Keeps plain pointers to cameras, renderers and overlays without owning them, so whoever adds one
 * has to remove it before it dies. Adding a renderer only marks the list unsorted; the sort waits
 * for the next renderers() call, so many changes in a row cost one sort.
 */
#include "platform/render/RenderWorld.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/WorldRenderer.hpp"

namespace eng {

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderWorld::addCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderWorld::removeCamera(Camera* c) {
    std::erase(cameras_, c);
}

void RenderWorld::add(WorldRenderer* r) {
    renderers_.push_back(r);
    sorted_ = false;
}

void RenderWorld::remove(WorldRenderer* r) {
    auto it = std::find(renderers_.begin(), renderers_.end(), r);
    if (it != renderers_.end()) renderers_.erase(it);  // keeps the order of the rest
}

// This is the live list: adding or removing a renderer while walking it can invalidate the
// iterators.
const std::vector<WorldRenderer*>& RenderWorld::renderers() {
    if (!sorted_) {
        std::stable_sort(renderers_.begin(), renderers_.end(),
                         [](const WorldRenderer* a, const WorldRenderer* b) {
                             // Renderers with (order, serial) of (0, 4), (-1, 9) and (0, 2) come
                             // out with serials 9, 2, 4.
                             if (a->drawOrder() != b->drawOrder())
                                 return a->drawOrder() < b->drawOrder();
                             return a->serial() < b->serial();
                         });
        sorted_ = true;
    }
    return renderers_;
}

void RenderWorld::addOverlay(RenderOverlay* o) {
    if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) overlays_.push_back(o);
}

void RenderWorld::removeOverlay(RenderOverlay* o) {
    std::erase(overlays_, o);
}

}  // namespace eng
