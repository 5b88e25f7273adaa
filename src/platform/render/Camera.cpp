/*
 * Converts between world units and screen pixels through one scale, with the camera's position at
 * the centre of the screen. Enabling registers the camera with the render world and disabling
 * takes it out again.
 */
#include "platform/render/Camera.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/RenderWorld.hpp"

namespace eng {
namespace {
const Screen kDefaultScreen{};
}

// While not enabled, the camera asks the engine for the render world; if there is none, the
// default screen keeps the conversions working.
const Screen& Camera::screen() const {
    const RenderWorld* w = world_ ? world_ : engine().service<RenderWorld>();
    return w ? w->screen() : kDefaultScreen;
}

float Camera::pixelsPerUnit() const {
    // A screen 720 pixels high and a size of 5 show ten units, so this gives 72.
    return static_cast<float>(screen().height) / (2.0f * orthographicSize_);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Screen& s = screen();
    Vec3 c = transform().position();
    float k = pixelsPerUnit();
    return {(world.x - c.x) * k + s.width * 0.5f, (world.y - c.y) * k + s.height * 0.5f,
            world.z - c.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 p) const {
    const Screen& s = screen();
    Vec3 c = transform().position();
    float k = pixelsPerUnit();
    return {c.x + (p.x - s.width * 0.5f) / k, c.y + (p.y - s.height * 0.5f) / k, c.z + p.z};
}

Camera* Camera::main(const Engine& engine) {
    auto* w = engine.service<RenderWorld>();
    return w ? w->mainCamera() : nullptr;
}

void Camera::onEnable() {
    world_ = engine().service<RenderWorld>();
    if (world_) world_->addCamera(this);
}

void Camera::onDisable() {
    if (world_) world_->removeCamera(this);
    world_ = nullptr;
}

}  // namespace eng
