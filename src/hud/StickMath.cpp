/*
 * Places a joystick's base and knob in screen pixels and converts ranges authored in world units.
 * A touch begins with jumpTo, is followed by placeKnob and ends with returnToRest. Nothing is
 * remembered here: the joysticks keep the range, the rest position and the screen height
 * themselves.
 */
#include "hud/StickMath.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn::stick {

namespace {

// The main camera; while a scene is being built it is not enabled yet, so
// look for it by its tag.
const eng::Camera* mainCamera(const eng::Engine& engine) {
    if (const eng::Camera* c = eng::Camera::main(engine)) return c;
    const eng::Camera* any = nullptr;
    for (const eng::Camera* c : engine.findComponents<eng::Camera>()) {
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Kept as the last resort: the first camera found serves when none has the tag. With no
        // camera at all the result is null.
        if (!any) any = c;
    }
    return any;
}

}  // namespace

float worldToScreenDistance(const eng::Engine& engine, float worldUnits) {
    const eng::Camera* camera = mainCamera(engine);
    if (!camera) return worldUnits;
    // Subtracting the projected origin leaves only the length: points at x = 1060 and 960 give 100
    // pixels.
    return camera->worldToScreenPoint({worldUnits, 0, 0}).x -
           camera->worldToScreenPoint({0, 0, 0}).x;
}

float screenHeight(const eng::Engine& engine) {
    const auto* world = engine.service<eng::RenderWorld>();
    return static_cast<float>(world ? world->screen().height : eng::Screen{}.height);
}

eng::Vec2 placeKnob(eng::Transform& base, eng::Transform& knob, eng::Vec2 pointer,
                    float maxDistance) {
    const eng::Vec3 b = base.position();
    eng::Vec2 offset = pointer - b.xy();
    // With a limit of 100, an offset of (300, 400) has length 500 and becomes (60, 80); a shorter
    // pull stays as it is.
    if (offset.sqrLength() > maxDistance * maxDistance) offset = offset.normalized() * maxDistance;
    knob.setPosition({b.x + offset.x, b.y + offset.y, b.z});
    return offset;
}

void jumpTo(eng::Transform& base, eng::Transform& knob, eng::Vec2 pointer) {
    base.setPosition({pointer.x, pointer.y, 0});
    knob.setPosition(base.position());
}

void returnToRest(eng::RectTransform& base, eng::Transform& knob, eng::Vec2 restAnchored) {
    base.setAnchoredPosition(restAnchored);
    knob.setPosition(base.transform().position());
}

eng::Vec2 restScreenPosition(const eng::RectTransform& base, eng::Vec2 restAnchored) {
    const eng::Transform& t = base.transform();
    const eng::Vec3 local = t.localPosition();
    // Works out the rest without moving the base: if it is now at x = 500 and rests at 320, the
    // local position shifts by -180, and the parent maps the result to the screen.
    const eng::Vec2 shift = restAnchored - base.anchoredPosition();
    const eng::Vec3 rest{local.x + shift.x, local.y + shift.y, local.z};
    const eng::Transform* parent = t.parent();
    return (parent ? parent->transformPoint(rest) : rest).xy();
}

eng::Vec2 normalizedOrZero(eng::Vec2 v) {
    const float l = v.length();
    return l > 0.00001f ? v / l : eng::Vec2{};
}

}  // namespace vastyn::stick
