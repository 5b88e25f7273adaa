#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Screen.hpp"

namespace eng {

class Engine;
class RenderWorld;

// An orthographic side-view camera looking along +z from its object's
// position. Screen positions are pixels of the game area, y up from the
// bottom-left corner; the camera's rotation is not used.
class Camera : public Behaviour<Camera> {
public:
    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // x, y in screen pixels; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    const Screen& screen() const;

    // The main camera of the engine's render world, or null.
    static Camera* main(const Engine& engine);

    void onEnable() override;
    void onDisable() override;

private:
    float orthographicSize_ = 5;
    Color background_ = Color::hex(0x1b1d24);
    RenderWorld* world_ = nullptr;
};

}  // namespace eng
