/*
 * Loads the saved state before touching the scene, so objects made here already find it in
 * GameData. The persistent objects come next, then the music, and the fade waits for onStart.
 */
#include "core/GameLaunch.hpp"

#include "core/GameData.hpp"
#include "core/LoadScreenController.hpp"
#include "core/SoundsController.hpp"

namespace vastyn {
namespace {

// An object already bearing the name is kept, so reopening the menu adds no second copy. The new
// instance is renamed because later lookups go by that name.
void makeIfMissing(eng::Engine& e, const char* name, const eng::Ref<eng::GameObject>& pref) {
    if (e.find(name)) return;
    if (!pref) {
        eng::Log::line(std::string("GameLaunch has no template for '") + name + "'");
        return;
    }
    e.instantiate(*pref).setName(name);
}

}  // namespace

void GameLaunch::onCreate() {
    GameData::_LoadGame();
    GameData::_LoadDataSettings();
    GameData::_LoadDataViewAds();
    eng::Engine& e = engine();
    makeIfMissing(e, "Data", prefData);
    makeIfMissing(e, "Sounds", prefSounds);
    if (auto* controller = e.componentAt<SoundsController>("Sounds")) controller->PlayMusic(clipMusicMenu);
}

void GameLaunch::onStart() {
    eng::GameObject* canvas = engine().find("Main_Canvas");
    if (auto* fader = canvas ? canvas->getComponent<LoadScreenController>() : nullptr)
        fader->FadeOut();
}

}  // namespace vastyn
