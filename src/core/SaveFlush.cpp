/*
 * Makes scene teardown wait for GameData's saves, through a single object registered as both
 * service and system.
 */
#include "core/SaveFlush.hpp"

#include <memory>

#include "core/GameData.hpp"

namespace vastyn {

void SaveFlush::sceneUnloading() {
    GameData::flushSaves();
}

void SaveFlush::install(eng::Engine& engine) {
    if (engine.service<SaveFlush>()) return;
    engine.addSystem(&engine.setService(std::make_shared<SaveFlush>()));
}

}  // namespace vastyn
