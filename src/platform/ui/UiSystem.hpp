#pragma once

#include <array>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/render/RenderOverlay.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace eng {

class Canvas;
class Graphic;

// Lays out, draws and routes pointers for every enabled canvas. A pointer
// going down is taken by the topmost touch target under it, which blocks what
// lies below; each kind of event goes to the nearest object up from there that
// handles it. Drags and the release go to whoever took the press, wherever the
// pointer is by then; a click needs the release over the same element. Every
// pointer is routed on its own, so two fingers work two controls at once.
// A service and a system (after Input); whoever sets it up adds it to the
// render world's overlays (both live as long as the engine).
class UiSystem : public EngineSystem, public RenderOverlay {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Lays the canvases out and routes this frame's pointer events from Input.
    void processInput() override;
    void drawOverlay(SpriteBatch& batch) override;

    // Routes one pointer event now.
    void route(const PointerEvent& e);
    // The object of the topmost touch target under a screen position, or null.
    GameObject* raycast(Vec2 screenPosition);
    // Fits every canvas to the screen and lays out their rects.
    void layout();
    static void layoutTree(GameObject& root);

    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    void canvasOrderChanged() { sorted_ = false; }

private:
    struct PointerState {
        int id = 0;
        bool used = false;
        Ref<GameObject> down, up, drag, click;
        Vec2 pressPosition, last;
    };
    const std::vector<Canvas*>& sortedCanvases();
    void collect(Canvas& canvas);
    PointerState* state(int id, bool create);
    PointerEventData data(const PointerState& s, Vec2 position) const;
    void release(PointerState& s, Vec2 position, bool click);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    bool sorted_ = true;
    std::vector<Graphic*> graphics_;  // scratch: one canvas's graphics in drawing order
    // Scratch: objects still to visit, with the alpha of the groups above them.
    std::vector<std::pair<GameObject*, float>> walk_;
    std::array<PointerState, 24> pointers_{};
};

}  // namespace eng
