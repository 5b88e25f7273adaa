/*
 * Starts the selected level when the play button is pressed. PlaySelectLevel checks that a level
 * and a place to hand it to exist, copies goals and rewards into DataEndGame, raises the event and
 * starts the delayed load. The event comes after the copy and before the wait, so subscribers can
 * add their share, such as music and tutorial, before the scene changes.
 */
#include "menu/PlayLevel.hpp"

#include <string>

#include "core/DataEndGame.hpp"
#include "core/LoadScreenController.hpp"
#include "core/SoundsController.hpp"
#include "menu/MenuLevelsManager.hpp"
#include "menu/MenuPaths.hpp"
#include "platform/ui/Button.hpp"

namespace vastyn {

void PlayLevel::remapRefs(eng::RefRemap& remap) {
    remap(levelsManager);
}

void PlayLevel::onStart() {
    if (auto* button = engine().componentAt<eng::Button>(menu::kPlayLevelButton))
        button->onClick.subscribe(this, [this] { PlaySelectLevel(); });
    else
        eng::Log::line(std::string("PlayLevel: no button '") + menu::kPlayLevelButton + "'");
}

void PlayLevel::PlaySelectLevel() {
    // A second press while the menu fades would raise the event again (and
    // lose the tutorial), restart the music fade from a half-faded volume and
    // load twice.
    if (_starting) return;
    MenuLevelsManager* manager = levelsManager.get();
    // Without a manager, -1 stands for no level, and the log below shows it.
    const int sel = manager ? manager->selectLevel : -1;
    if (!manager || sel < 0 || static_cast<size_t>(sel) >= manager->dataLevels.size()) {
        eng::Log::line("PlayLevel: no level " + std::to_string(sel) + " to start");
        return;
    }
    DataEndGame* end = engine().componentAt<DataEndGame>(menu::kData);
    if (!end) {
        eng::Log::line("PlayLevel: no 'Data' object to hand the level to");
        return;
    }
    // Set only after all checks have passed, so a press that failed can be repeated. Nothing here
    // clears it again, because a scene load follows.
    _starting = true;
    const MenuLevelsManager::DataLevel& d = manager->dataLevels[static_cast<size_t>(sel)];
    end->numberLevel = sel;
    end->rewardCoinsOfHeadshots = d.rewardCoinsOfHeadshot;
    end->rewardCoins = d.rewardCoinsOfStair;
    end->rewardDetails = d.rewardDetailsOfStair;
    end->goalHeadshots = d.goalHeadshots;
    end->coefRewardCoinsOfHeadshots = 1.0f;
    end->goalTime = static_cast<float>(d.goalTime);
    end->experiance = d.experience;
    eventPlayLevel.raise();
    startSequence(DelayPlayLevel());
}

eng::Sequence PlayLevel::DelayPlayLevel() {
    // The music fade runs beside this sequence instead of being awaited. It takes 0.8 s of the 1.1
    // s delay, which leaves 0.3 s before the load.
    if (auto* sounds = engine().componentAt<SoundsController>(menu::kSounds))
        startSequence(sounds->SmoothDecayMusic(kMusicFade));
    // Sound and fader are both optional; the wait and the load happen without them.
    if (auto* fader = engine().componentAt<LoadScreenController>(menu::kMainCanvas))
        fader->FadeIn();
    co_await eng::WaitForSeconds{kLoadDelay};
    engine().loadScene(menu::kLevelSceneName);
}

}  // namespace vastyn
