/*
 * Feeds a script's entries into the engine while it runs. The engine calls processInput, which
 * walks the entries with the cursor _next and hands each due one to play. From there an entry goes
 * to the Input service or, for a quit, to the engine itself. The cursor only moves forward, so an
 * entry plays at most once.
 */
#include "devtools/InputScriptPlayer.hpp"

#include "platform/input/Input.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Canvas.hpp"

namespace vastyn {

InputScriptPlayer& InputScriptPlayer::install(eng::Engine& engine, InputScript script) {
    // The local pointer ends at return, so the system list and the returned reference rely on the
    // service registration to keep the player alive.
    auto player = std::make_shared<InputScriptPlayer>(engine, std::move(script));
    engine.setService<InputScriptPlayer>(player);
    engine.addSystem(player.get());
    return *player;
}

InputScriptPlayer::InputScriptPlayer(eng::Engine& engine, InputScript script)
    : _engine(engine), _script(std::move(script)) {}

void InputScriptPlayer::processInput() {
    // Half a microsecond of slack: frame times are sums of 1/60 s.
    const double now = _engine.time().unscaledTime() + 5e-7;
    // A long frame plays several entries at once, in order. The loop stops at the first entry not
    // yet due, so it needs the entries sorted by t.
    while (_next < _script.entries.size() && _script.entries[_next].t <= now)
        play(_script.entries[_next++]);
}

void InputScriptPlayer::play(const InputScript::Entry& e) {
    using Kind = InputScript::Entry::Kind;
    // Quitting needs no Input service, so it comes before the lookup. Without that service the
    // other entries are dropped, yet still count as played.
    if (e.kind == Kind::Quit) {
        _engine.requestQuit();
        return;
    }
    auto* input = _engine.service<eng::Input>();
    if (!input) return;
    switch (e.kind) {
        case Kind::Key:
            input->injectKey(e.key, e.down);
            break;
        case Kind::Button:
            input->injectGamepadButton(e.button, e.down);
            break;
        case Kind::Axis:
            input->injectGamepadAxis(e.axis, e.value);
            break;
        case Kind::Pointer: {
            // Reference pixels to this screen's, as the canvases scale them.
            const auto* world = _engine.service<eng::RenderWorld>();
            const float height =
                static_cast<float>(world ? world->screen().height : eng::Screen{}.height);
            // One factor, taken from the height, scales both axes. On a screen 720 high it is 720
            // / 1080, so (300, 210) becomes (200, 140).
            input->injectPointer(e.pointer, e.phase,
                                 e.position * (height / eng::Canvas::kReferenceResolution.y));
            break;
        }
        case Kind::Quit:
            break;
    }
}

}  // namespace vastyn
