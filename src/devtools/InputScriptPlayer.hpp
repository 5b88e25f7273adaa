#pragma once

#include <memory>

#include "devtools/InputScript.hpp"
#include "platform/core/Engine.hpp"

namespace vastyn {

// Plays an input script into the input layer as if a player made it: each
// entry goes to the Input service once the engine's real time reaches its t.
// Installed before the input layer, an entry takes effect in the frame it is
// due; installed after, one frame later. Either way the same script gives the
// same run with the same frame step and seed.
class InputScriptPlayer final : public eng::EngineSystem {
public:
    // Creates the player, registers it as a service and a system, and returns it.
    static InputScriptPlayer& install(eng::Engine& engine, InputScript script);

    InputScriptPlayer(eng::Engine& engine, InputScript script);

    void processInput() override;

    // Every entry has been played.
    bool finished() const { return _next >= _script.entries.size(); }
    size_t played() const { return _next; }

private:
    void play(const InputScript::Entry& e);

    eng::Engine& _engine;
    InputScript _script;
    size_t _next = 0;
};

}  // namespace vastyn
