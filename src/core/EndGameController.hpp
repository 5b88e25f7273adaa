#pragma once

#include <vector>

#include "platform/audio/AudioPlayer.hpp"
#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

class DataEndGame;
class EndGameSounds;
class LoadScreenController;

// The results screen after every level run. One scripted sequence shows how
// the run went and grants what it earned: the stars for the level's goals,
// coins and details for each new star and for headshots, and experience, with
// the hero's level bar rolling over at each level-up. At its end the progress
// is written and the doubling (X2), the way back to the menu and, after a
// defeat, the repeat are offered. Coin and detail totals grow by half again at
// every reward step, and the experience earned is granted one and a half
// times. Reads the hand-over record `DataEndGame` of `Data`.
class EndGameController : public eng::Behaviour<EndGameController> {
public:
    // The effects, in seconds of game time.
    static constexpr double kAppearanceSeconds = 0.3;
    static constexpr float kAppearanceScale = 1.35f;
    static constexpr double kCountSeconds = 0.8;
    static constexpr double kFadeSeconds = 0.8;
    static constexpr double kBarSegmentSeconds = 0.5;
    // The sequence's waits.
    static constexpr double kStartDelay = 1.5;
    static constexpr double kPause = 0.5;
    static constexpr double kAfterVictoryGrant = 2.0;
    static constexpr double kAfterDefeatGrant = 0.5;
    // The doubling button comes this long before main menu (and repeat).
    static constexpr double kDoubleLead = 3.0;
    // Between a press of main menu or repeat and the scene change.
    static constexpr double kLoadDelay = 1.0;
    static constexpr int kMenuScene = 0;
    // Repeat loads build index numberLevel + 2; the engine takes every index
    // past its last scene for the level scene, which reads its level from Data.
    static constexpr int kRepeatSceneOffset = 2;

    // One star slot.
    struct StarInfo {
        eng::Ref<eng::GameObject> goStar;       // the filled star
        eng::Ref<eng::GameObject> goStarField;  // the empty slot
        eng::Ref<eng::GameObject> goReward;     // "+coins +details" of the slot
        eng::Ref<eng::GameObject> trStar;
        eng::Ref<eng::GameObject> trStarField;
        eng::Ref<eng::Text> textRewardCoins;
        eng::Ref<eng::Text> textRewardDetails;
    };

    // Where the sequence is, for the state report.
    enum class Step {
        Opening,
        Header,
        RewardPanel,
        Stars,
        Kills,
        Headshots,
        HeadshotCoins,
        Experience,
        LevelBar,
        Granting,
        Buttons,
        Done,
        Leaving
    };
    static const char* stepName(Step step);

    eng::Ref<eng::GameObject> goVictoryPanel;
    eng::Ref<eng::GameObject> trVictoryHeader;
    eng::Ref<eng::GameObject> goStars;
    std::vector<StarInfo> starsInfo;
    float coeffExperienceWin = 1.5f;
    eng::Ref<eng::GameObject> goDefeatPanel;
    eng::Ref<eng::Text> textDefeatHeader;
    // The reward panel: the screen's coin and detail totals.
    eng::Ref<eng::GameObject> goRewardPanel;
    eng::Ref<eng::GameObject> trIcoCoins;
    eng::Ref<eng::GameObject> trIcoDetails;
    eng::Ref<eng::Text> textCoins;
    eng::Ref<eng::Text> textDetails;
    eng::Ref<eng::GameObject> goKills;
    eng::Ref<eng::GameObject> trIcoKills;
    eng::Ref<eng::Text> textKills;
    eng::Ref<eng::GameObject> goHeadshot;
    eng::Ref<eng::GameObject> trIcoHeadshot;
    eng::Ref<eng::Text> textHeadshot;
    eng::Ref<eng::GameObject> goHeadshotReward;
    eng::Ref<eng::Text> textHeadshotRewardCoins;
    // The experience row, with its win multiplier marker.
    eng::Ref<eng::GameObject> goExperience;
    eng::Ref<eng::GameObject> trIcoExperience;
    eng::Ref<eng::Text> textExperience;
    eng::Ref<eng::GameObject> goMultiplierWin;
    // The level bar row: the hero's level and the bar (fill 0..1).
    eng::Ref<eng::GameObject> goLevelBar;
    eng::Ref<eng::Text> textLevel;
    eng::Ref<eng::Image> imageLevelBar;
    eng::Ref<eng::GameObject> goButtonMainMenu;
    eng::Ref<eng::GameObject> trButtonMainMenu;
    eng::Ref<eng::GameObject> goButtonRepeat;
    eng::Ref<eng::GameObject> trButtonRepeat;
    eng::Ref<eng::GameObject> goButtonX2;
    eng::Ref<eng::GameObject> trButtonX2;
    eng::Ref<eng::Button> buttonButtonX2;

    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void MainMenu();
    void Repeat();
    // The doubling, once per screen: grants the screen's coins and details a
    // second time. Called by X2 when an advertisement was watched to the end.
    void X2();
    // Escape or controller B: main menu, once it is shown.
    void Back();

    eng::Sequence DelayLoadScene(int numScene);
    eng::Sequence DelayStart();

    // The totals of this screen: coins and details (doubled after X2).
    int countCoins() const { return _countCoins; }
    int countDetails() const { return _countDetails; }
    Step step() const { return _step; }
    int starsOld() const { return _starsOld; }
    int starsNew() const { return _starsNew; }
    bool x2Done() const { return _x2Done; }
    bool victory() const;

    // The way the totals grow at every reward step: trunc((total + reward) x 1.5).
    static int GrowTotal(int total, int reward);
    // Whether star slot `slot` (from 0) is earned: the first always, the second
    // for the headshot or the time goal, the third for both, no further one.
    static bool StarEarned(int slot, const DataEndGame& end);
    // trunc(1.5 x full): the experience granted for `full`.
    static int Granted(int full);

private:
    eng::Sequence VictorySequence();
    eng::Sequence DefeatSequence();
    eng::Sequence ShowRewardPanel();
    eng::Sequence ShowStars();
    eng::Sequence ShowKillsAndHeadshots();
    eng::Sequence ShowVictoryExperience();
    eng::Sequence ShowLevelBar(int full);
    eng::Sequence RollOver(int& level, int& x, bool& levelledUp);
    eng::Sequence ShowButtons();

    // The effects; each ends exactly on its target.
    eng::Sequence Appearance(eng::Ref<eng::GameObject> target);
    eng::Sequence CountUp(eng::Ref<eng::Text> text, int c0, int c1);
    // A count-up with the counting loop playing.
    eng::Sequence Counting(eng::Ref<eng::Text> text, int c0, int c1);
    eng::Sequence FadeInText(eng::Ref<eng::Text> text);
    eng::Sequence BarSegment(float f0, float f1);

    eng::SequenceHandle appear(const eng::Ref<eng::GameObject>& target);
    void play(eng::AudioClipPtr EndGameSounds::*clip);
    float shownFill() const;
    void setFill(float fill);
    void focus(const eng::Ref<eng::GameObject>& button);
    void leave(int numScene);
    // The level's saved record, appended (with those before it) when missing.
    void ensureLevelRecord();

    eng::Ref<DataEndGame> _dataEndGame;
    eng::Ref<EndGameSounds> _endGameSounds;
    eng::Ref<eng::AudioPlayer> _audioSourceLoopPlay;
    eng::Ref<LoadScreenController> _loadScreen;
    int _countCoins = 0;
    int _countDetails = 0;
    // The victory's experience after the win multiplier, before the grant's half again.
    int _fullExperience = 0;
    int _starsOld = 0;
    int _starsNew = 0;
    Step _step = Step::Opening;
    bool _x2Done = false;
    bool _leaving = false;
};

}  // namespace vastyn
