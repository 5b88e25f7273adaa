#pragma once

#include <vector>

#include "platform/render/Screen.hpp"

namespace eng {

class Camera;
class WorldRenderer;
class RenderOverlay;

// What there is to draw, kept up to date by the components as they are enabled
// and disabled, and the screen they are drawn on. A service with no SDL in it,
// so that logic tests can convert between the world and the screen.
class RenderWorld {
public:
    const Screen& screen() const { return screen_; }
    void setScreen(const Screen& s) { screen_ = s; }

    // The enabled camera tagged "MainCamera", else the first enabled one.
    Camera* mainCamera() const;
    void addCamera(Camera* c);
    void removeCamera(Camera* c);

    void add(WorldRenderer* r);
    void remove(WorldRenderer* r);
    // A renderer's sorting order changed.
    void markUnsorted() { sorted_ = false; }
    // By draw order (the sorting order, moved by any band), then creation order.
    const std::vector<WorldRenderer*>& renderers();

    void addOverlay(RenderOverlay* o);
    void removeOverlay(RenderOverlay* o);
    const std::vector<RenderOverlay*>& overlays() const { return overlays_; }

private:
    Screen screen_;
    std::vector<Camera*> cameras_;
    std::vector<WorldRenderer*> renderers_;
    std::vector<RenderOverlay*> overlays_;
    bool sorted_ = true;
};

}  // namespace eng
