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
    // Higher draws later (on top); equal orders draw in creation order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    void onEnable() override;
    void onDisable() override;

    virtual void draw(SpriteBatch& batch, const Camera& camera) const = 0;

protected:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer& o)
        : Component(o), sortingOrder_(o.sortingOrder_), color_(o.color_) {}

private:
    RenderWorld* world_ = nullptr;
    int sortingOrder_ = 0;
    Color color_;
};

}  // namespace eng
