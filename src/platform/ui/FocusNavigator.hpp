#pragma once

#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/InputAction.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/RenderOverlay.hpp"

namespace eng {

class FocusScope;
class Input;
class Selectable;
class UiSystem;

// Keyboard and controller navigation of the UI. The arrows, the d-pad or the
// left stick move a visible focus (a gold frame) to the nearest control that
// way among the shown scopes (see FocusScope); Enter or controller A presses
// it as a finger would (down while held, so press-and-hold works); left and
// right step a focused slider instead; Escape or controller B goes to the
// topmost scope that listens. A mouse or touch press hides the frame until
// the next key. Where no scope is shown (a level running) it does nothing, so
// the same keys can drive the game. A service and a system, after the UI;
// whoever sets it up adds it to the render world's overlays.
class FocusNavigator : public EngineSystem, public RenderOverlay {
public:
    // The pointer a press of Enter or A makes; apart from fingers, the mouse
    // and the pointers of on-screen controls.
    static constexpr int kPointerId = 900;
    static constexpr float kStickThreshold = 0.5f;
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatInterval = 0.12;
    static constexpr float kSliderStep = 0.05f;

    explicit FocusNavigator(Engine& engine);
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    void processInput() override;
    void sceneUnloading() override;
    void drawOverlay(SpriteBatch& batch) override;

    // The control the focus is on, or null.
    GameObject* focused() const { return focus_.get(); }
    // Whether the frame shows (no mouse or touch press since the last key).
    bool visible() const { return visible_; }
    // Puts the focus on `target` when it can take it; true if it did.
    bool setFocus(GameObject* target);
    // Whether the control on `obj` could take the focus now: shown,
    // interactable, navigable, inside a shown scope and not covered where a
    // finger would press it.
    bool canFocus(const GameObject& obj);

    Color frameColor = {1.0f, 0.824f, 0.29f, 1.0f};
    // Frame width in reference units (scaled with the canvas).
    float frameWidth = 6;

    void addScope(FocusScope* scope);
    void removeScope(FocusScope* scope);

private:
    enum class Dir { None, Up, Down, Left, Right };

    void collectScopes();
    void collectCandidates();
    FocusScope* topmostScope() const;
    FocusScope* scopeOf(const GameObject& obj) const;
    bool inRegion(const GameObject& obj) const;
    Selectable* selectableOn(const GameObject& obj) const;
    void refocus();
    void focusOn(GameObject* obj);
    Dir pressedDirection(Input& input);
    void move(Dir dir);
    void back();
    void releasePress(bool cancel);

    Engine& engine_;
    std::vector<FocusScope*> scopes_;      // registered (enabled)
    std::vector<FocusScope*> shown_;       // scratch: this frame's, topmost last
    std::vector<GameObject*> candidates_;  // scratch
    std::vector<GameObject*> walk_;        // scratch
    Ref<GameObject> focus_;
    Vec2 lastCentre_;
    bool hasLastCentre_ = false;
    bool visible_ = true;
    // The press Enter or A is holding.
    Ref<GameObject> pressed_;
    Vec2 pressedAt_;
    bool pressing_ = false;
    // Key repeat of a held direction, in real time.
    Dir held_ = Dir::None;
    double nextRepeat_ = 0;
};

}  // namespace eng
