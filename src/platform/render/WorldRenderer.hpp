#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/Color.hpp"

namespace eng {

class Camera;
class SpriteBatch;
class RenderWorld;

// Base of the components that draw in the world (sprites, lines): colour,
// sorting order, and their place in the render world while enabled. Concrete
// classes derive from Behaviour<Self, WorldRenderer>.
class WorldRenderer : public Component {
public:
    // Where a renderer's orders land among everything drawn when its owner
    // keeps orders of its own scale: orders below 0 draw at `below` + order,
    // the rest at `above` + order.
    struct SortingBand {
        int below = 0;
        int above = 0;
        constexpr bool operator==(const SortingBand&) const = default;
    };

    // Higher draws later (on top); equal orders draw in creation order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    // The order the renderer is drawn at: the sorting order, moved by its band.
    int drawOrder() const {
        if (!banded_) return sortingOrder_;
        return sortingOrder_ + (sortingOrder_ < 0 ? band_.below : band_.above);
    }
    void setSortingBand(SortingBand band);
    bool hasSortingBand() const { return banded_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    void onEnable() override;
    void onDisable() override;

    virtual void draw(SpriteBatch& batch, const Camera& camera) const = 0;

protected:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer& o)
        : Component(o),
          sortingOrder_(o.sortingOrder_),
          color_(o.color_),
          band_(o.band_),
          banded_(o.banded_) {}

private:
    RenderWorld* world_ = nullptr;
    int sortingOrder_ = 0;
    Color color_;
    SortingBand band_;
    bool banded_ = false;
};

}  // namespace eng
