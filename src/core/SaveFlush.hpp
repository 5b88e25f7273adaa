#pragma once

#include "platform/core/Engine.hpp"

namespace vastyn {

// Waits for the save writer whenever a scene is about to be torn down, so a
// change of scene leaves every save on disk (a service and a system).
class SaveFlush : public eng::EngineSystem {
public:
    void sceneUnloading() override;
    // Adds one to the engine unless it has one.
    static void install(eng::Engine& engine);
};

}  // namespace vastyn
