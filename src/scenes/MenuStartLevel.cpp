/*
 * Starts a level from the menu, either on a button press or on request once the opening fade is
 * over. Both ways end in PlaySelectLevel, which checks the level, copies its rules and music into
 * the `Data` object and starts a timed sequence that fades out and loads the level scene. The
 * `_starting` flag lets only one such start through.
 */
#include "scenes/MenuStartLevel.hpp"

#include <string>

#include "core/Data.hpp"
#include "core/DataEndGame.hpp"
#include "core/GameData.hpp"
#include "core/LoadScreenController.hpp"
#include "core/SoundsController.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/GameScenes.hpp"

namespace vastyn {
namespace {

LoadScreenController* menuFader(eng::Engine& e) {
    return e.componentAt<LoadScreenController>("Main_Canvas");
}

SoundsController* sounds(eng::Engine& e) { return e.componentAt<SoundsController>("Sounds"); }

}  // namespace

// A missing button only costs the click handler; the volumes are still applied.
void MenuStartLevel::onStart() {
    eng::GameObject* o = engine().find("Main_Canvas/MainMenu/PlayLevel");
    if (auto* button = o ? o->getComponent<eng::Button>() : nullptr)
        button->onClick.subscribe(this, [this] { PlaySelectLevel(); });
    // Until the settings panel is in the menu, the saved volumes are applied here.
    if (SoundsController* s = sounds(engine())) {
        s->SetValueVolumeGeneral(GameData::volumeGeneral);
        s->SetValueVolumeMusic(GameData::volumeMusic);
    }
}

// Static and free of lookups, so it can fill any Data and DataEndGame pair. The coefficient is set
// to 1 and the tutorial to off whatever the entry says.
void MenuStartLevel::HandOver(Data& data, DataEndGame& end, int number,
                              const LevelList::Level& entry, eng::AudioClipPtr music) {
    end.numberLevel = number;
    end.rewardCoinsOfHeadshots = entry.rewardCoinsOfHeadshot;
    end.rewardCoins = entry.rewardCoinsOfStair;
    end.rewardDetails = entry.rewardDetailsOfStair;
    end.goalHeadshots = entry.goalHeadshots;
    end.coefRewardCoinsOfHeadshots = 1.0f;
    end.goalTime = static_cast<float>(entry.goalTime);
    end.experiance = entry.experience;
    data.clipMusic = std::move(music);
    data.tutorial = false;
}

void MenuStartLevel::PlaySelectLevel() {
    // A second press while the menu fades out would fade and load twice.
    if (_starting) return;
    // The sign is tested before the cast, as a negative number would turn into a huge size_t. With
    // three levels, 0 to 2 pass and 3 is logged and refused.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        eng::Log::line("MenuStartLevel: no level " + std::to_string(level) + " (there are " +
                       std::to_string(levels.size()) + ")");
        return;
    }
    eng::GameObject* dataObject = engine().find("Data");
    Data* data = dataObject ? dataObject->getComponent<Data>() : nullptr;
    DataEndGame* end = dataObject ? dataObject->getComponent<DataEndGame>() : nullptr;
    if (!data || !end) {
        eng::Log::line("MenuStartLevel: no 'Data' object to hand the level to");
        return;
    }
    // Set only after the checks above, so a refused start leaves the button able to try again.
    _starting = true;
    const size_t n = static_cast<size_t>(level);
    // The music list may be shorter than the level list: with five levels and three clips, level 3
    // starts with a null clip.
    HandOver(*data, *end, level, levels[n], n < musics.size() ? musics[n] : nullptr);
    if (SoundsController* s = sounds(engine())) s->PlayOneShot(clipStartLevel, 1);
    startSequence(DelayPlayLevel());
}

eng::Sequence MenuStartLevel::DelayPlayLevel() {
    // The music fade runs as its own sequence and is not awaited, so it overlaps the screen fade.
    // It is given 0.8 against the 1.1 second wait before loading; raising it past the wait would
    // let the load cut it off.
    if (SoundsController* s = sounds(engine())) startSequence(s->SmoothDecayMusic(kMusicFade));
    if (LoadScreenController* fader = menuFader(engine())) fader->FadeIn();
    co_await eng::WaitForSeconds{kLoadDelay};
    engine().loadScene(kLevelSceneName);
}

// True means the start is scheduled, not that it happened: PlaySelectLevel checks again later and
// may still refuse.
bool MenuStartLevel::StartWhenShown(int number) {
    if (number < 0 || static_cast<size_t>(number) >= levels.size()) {
        // The size is cast to int before 1 is taken off, so an empty list prints -1 and not a
        // wrapped unsigned number.
        eng::Log::line("There is no level " + std::to_string(number) + "; levels run from 0 to " +
                       std::to_string(static_cast<int>(levels.size()) - 1));
        return false;
    }
    level = number;
    startSequence(WaitForMenuThenStart());
    return true;
}

eng::Sequence MenuStartLevel::WaitForMenuThenStart() {
    // The menu's opening fade owns the fader until it ends; starting the fade
    // out on top of it would have the two fight over the screen.
    LoadScreenController* fader = menuFader(engine());
    // Without a fader or an image the wait ends at once and the level starts straight away.
    eng::Ref<eng::Image> image = fader ? fader->imageLoadScreen : nullptr;
    while (image && image->gameObject().activeInHierarchy()) co_await eng::NextFrame{};
    // Reads `level` now, so a change made to it during the wait decides which level starts.
    PlaySelectLevel();
}

}  // namespace vastyn
