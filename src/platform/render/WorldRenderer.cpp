/*
 * Keeps a renderer listed in the render world while it is enabled, and marks that world unsorted
 * when its order or band changes.
 */
#include "platform/render/WorldRenderer.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"

namespace eng {

void WorldRenderer::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (world_) world_->markUnsorted();
}

void WorldRenderer::setSortingBand(SortingBand band) {
    // Without the banded_ test, a first band of {0, 0} would equal the default and never be
    // recorded.
    if (banded_ && band == band_) return;
    band_ = band;
    banded_ = true;
    if (world_) world_->markUnsorted();
}

void WorldRenderer::onEnable() {
    world_ = engine().service<RenderWorld>();
    if (world_) world_->add(this);
}

void WorldRenderer::onDisable() {
    if (world_) world_->remove(this);
    world_ = nullptr;
}

}  // namespace eng
