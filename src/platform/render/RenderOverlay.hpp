#pragma once

namespace eng {

class SpriteBatch;

// Something drawn over the world after it, such as the UI's canvases.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void drawOverlay(SpriteBatch& batch) = 0;
};

}  // namespace eng
