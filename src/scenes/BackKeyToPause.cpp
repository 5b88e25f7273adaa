/*
 * Registers a Back button with the input while enabled and removes it on disable. Its anchor
 * yields the centre of the pause button if that can be hit, else that of the play button, else no
 * position.
 */
#include "scenes/BackKeyToPause.hpp"

#include <optional>

#include "hud/UiHit.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn {
namespace {

// The centre of a shown button that nothing covers (the fader, the pause panel).
std::optional<eng::Vec2> centreOf(const eng::Ref<eng::GameObject>& o) {
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    auto* rect = o->getComponent<eng::RectTransform>();
    if (!rect) return std::nullopt;
    eng::Vec3 c[4];
    rect->screenCorners(c);
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even of a rotated
    // rect.
    eng::Vec2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    if (!ui::hitsWithin(o->engine(), at, *o)) return std::nullopt;
    return at;
}

}  // namespace

void BackKeyToPause::onEnable() {
    auto* input = engine().service<eng::Input>();
    if (!input) return;
    eng::Ref<eng::GameObject> pause = engine().find("Canvases/CanvasPanel/Pause");
    eng::Ref<eng::GameObject> play = engine().find("Canvases/CanvasPause/Play");
    eng::VirtualButton button;
    button.action = eng::InputAction::Back;
    // Captures the refs by copy, since the function outlives this call.
    button.anchor = [pause, play]() -> std::optional<eng::Vec2> {
        if (auto p = centreOf(pause)) return p;
        return centreOf(play);
    };
    _control = input->addButton(std::move(button));
}

void BackKeyToPause::onDisable() {
    // Zero stands for no control registered.
    if (_control == 0) return;
    if (auto* input = engine().service<eng::Input>()) input->removeControl(_control);
    _control = 0;
}

}  // namespace vastyn
