/*
 * Plays the results screen as a chain of timed sequences and grants the run's rewards near its
 * end. DelayStart hides everything and picks the victory or the defeat sequence, which awaits its
 * parts one after another. Those parts build up the coin, detail and experience totals in members
 * while they show them; only then does the sequence add the totals to GameData, save, and bring up
 * the buttons. The level bar needs the saved experience as it was before the grant, so that order
 * matters. X2 later adds the same coins and details a second time.
 */
#include "core/EndGameController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/DataEndGame.hpp"
#include "core/EndGameSounds.hpp"
#include "core/GameData.hpp"
#include "core/LoadScreenController.hpp"
#include "core/VastynLevel.hpp"
#include "platform/ui/FocusNavigator.hpp"

namespace vastyn {
namespace {

// Sums and products here are worked out in 64 bits and brought back through this clamp, so a huge
// total stops at int's limit instead of wrapping to a negative count.
int saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int add(int a, int b) {
    return saturate(static_cast<std::int64_t>(a) + b);
}

// A float past int's range goes to the nearest end instead of being undefined.
int truncate(float v) {
    // Only NaN differs from itself; it would pass both range tests below, and converting it to int
    // is undefined.
    if (!(v == v)) return 0;
    // 2147483648 is used because a float holds it exactly, while int's maximum, one less, would be
    // rounded up to it. The lower limit itself fits an int, so that test is strict.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* g = o.get()) g->setActive(on);
}

void setText(const eng::Ref<eng::Text>& t, std::string s) {
    if (eng::Text* text = t.get()) text->setText(std::move(s));
}

}  // namespace

const char* EndGameController::stepName(Step step) {
    // With no default case, a compiler can warn when a new Step has no name here; the final return
    // covers a value outside the enum.
    switch (step) {
        case Step::Opening:
            return "opening";
        case Step::Header:
            return "header";
        case Step::RewardPanel:
            return "rewardPanel";
        case Step::Stars:
            return "stars";
        case Step::Kills:
            return "kills";
        case Step::Headshots:
            return "headshots";
        case Step::HeadshotCoins:
            return "headshotCoins";
        case Step::Experience:
            return "experience";
        case Step::LevelBar:
            return "levelBar";
        case Step::Granting:
            return "granting";
        case Step::Buttons:
            return "buttons";
        case Step::Done:
            return "done";
        case Step::Leaving:
            return "leaving";
    }
    return "?";
}

// The half again applies to the whole running total, not just to the new reward, so earlier
// rewards grow with each call. Three rewards of 100 from zero give 150, then 375, then 712.
int EndGameController::GrowTotal(int total, int reward) {
    // (t + r) x 3 / 2 in integers is trunc((t + r) x 1.5) exactly, for any int.
    return saturate((static_cast<std::int64_t>(total) + reward) * 3 / 2);
}

// The experience actually given for a shown amount: 101 becomes 151, the odd half being dropped.
// ShowLevelBar uses the same function, so the bar and the grant agree.
int EndGameController::Granted(int full) {
    return saturate(static_cast<std::int64_t>(full) * 3 / 2);
}

// Slot 0 is earned by winning, slot 1 by meeting either goal, slot 2 by meeting both. Whoever
// earns a slot therefore earns those below it, which lets ShowStars store the last earned slot
// plus one as the star count. Reaching a goal exactly counts as meeting it.
bool EndGameController::StarEarned(int slot, const DataEndGame& end) {
    const bool headshots = end.headshots >= end.goalHeadshots;
    const bool time = end.time <= end.goalTime;
    switch (slot) {
        case 0:
            return true;
        case 1:
            return headshots || time;
        case 2:
            return headshots && time;
        default:
            return false;
    }
}

bool EndGameController::victory() const {
    const DataEndGame* end = _dataEndGame.get();
    return end && end->victory;
}

void EndGameController::remapRefs(eng::RefRemap& remap) {
    // The lists hold pointers to the members so that remap works on the fields themselves and not
    // on copies.
    for (auto* r :
         {&goVictoryPanel, &trVictoryHeader,  &goStars,          &goDefeatPanel,   &goRewardPanel,
          &trIcoCoins,     &trIcoDetails,     &goKills,          &trIcoKills,      &goHeadshot,
          &trIcoHeadshot,  &goHeadshotReward, &goExperience,     &trIcoExperience, &goMultiplierWin,
          &goLevelBar,     &goButtonMainMenu, &trButtonMainMenu, &goButtonRepeat,  &trButtonRepeat,
          &goButtonX2,     &trButtonX2})
        remap(*r);
    for (auto* t : {&textDefeatHeader, &textCoins, &textDetails, &textKills, &textHeadshot,
                    &textHeadshotRewardCoins, &textExperience, &textLevel})
        remap(*t);
    for (StarInfo& s : starsInfo) {
        remap(s.goStar);
        remap(s.goStarField);
        remap(s.goReward);
        remap(s.trStar);
        remap(s.trStarField);
        remap(s.textRewardCoins);
        remap(s.textRewardDetails);
    }
    remap(imageLevelBar);
    remap(buttonButtonX2);
    remap(_dataEndGame);
    remap(_endGameSounds);
    remap(_audioSourceLoopPlay);
    remap(_loadScreen);
}

void EndGameController::onCreate() {
    _dataEndGame = engine().componentAt<DataEndGame>("Data");
}

void EndGameController::onStart() {
    _endGameSounds = gameObject().getComponent<EndGameSounds>();
    _audioSourceLoopPlay = gameObject().getComponent<eng::AudioPlayer>();
    _loadScreen = engine().componentAt<LoadScreenController>("MainCanvas");
    if (eng::AudioPlayer* loop = _audioSourceLoopPlay.get()) {
        EndGameSounds* sounds = _endGameSounds.get();
        if (SoundsController* s = sounds ? sounds->soundsController() : nullptr)
            loop->setVolume(s->getVolumeAudioSourceGeneral());
    }
    // Must come before the stars are read: the range check below would otherwise skip a level
    // whose record does not exist yet.
    ensureLevelRecord();
    if (const DataEndGame* end = _dataEndGame.get();
        end && end->numberLevel >= 0 && end->numberLevel < GameData::levelsInfo.count())
        _starsOld = _starsNew = GameData::GetLevelInfo(end->numberLevel).countStars;
    startSequence(DelayStart());
}

// Records are added until the level's own index exists, so level 3 with an empty list adds four. A
// list that is already long enough is neither changed nor saved.
void EndGameController::ensureLevelRecord() {
    const DataEndGame* end = _dataEndGame.get();
    if (!end || end->numberLevel < 0) return;
    // Only a results screen opened straight from the command line can come
    // before the menu has filled the list; fill it as the menu does.
    if (GameData::levelsInfo.count() > end->numberLevel) return;
    while (GameData::levelsInfo.count() <= end->numberLevel) GameData::AddLevelInfo();
    GameData::_SaveGame();
}

// --- the sequence ---------------------------------------------------------------------------

eng::Sequence EndGameController::DelayStart() {
    // The screen is emptied before the first wait, so no panel shows before its turn.
    if (LoadScreenController* fader = _loadScreen.get()) fader->FadeOut();
    setText(textCoins, "");
    setText(textDetails, "");
    for (auto* o : {&goRewardPanel, &goStars, &goKills, &goHeadshot, &goHeadshotReward,
                    &goExperience, &goLevelBar, &goMultiplierWin, &goButtonMainMenu,
                    &goButtonRepeat, &goButtonX2, &goDefeatPanel, &goVictoryPanel})
        setActive(*o, false);
    // The sequences started below dereference _dataEndGame without a test of their own; this check
    // is what allows it.
    if (!_dataEndGame) {
        // Nothing to show or grant; the way back stays open.
        eng::Log::line("EndGameController: no 'Data' object with the run's results");
        setActive(goButtonMainMenu, true);
        _step = Step::Done;
        co_return;
    }
    const bool won = victory();
    if (won)
        for (StarInfo& s : starsInfo) {
            setActive(s.goStar, false);
            setActive(s.goStarField, false);
            setActive(s.goReward, false);
        }
    co_await eng::WaitForSeconds{kStartDelay};
    if (won) {
        startSequence(VictorySequence());
        play(&EndGameSounds::clipVictory);
    } else {
        startSequence(DefeatSequence());
        play(&EndGameSounds::clipDefeat);
    }
}

// Each awaited part must finish before the next starts, since later parts build on totals left by
// earlier ones: the stars' coins go into the headshot step, and ShowVictoryExperience leaves
// _fullExperience for the grant.
eng::Sequence EndGameController::VictorySequence() {
    _step = Step::Header;
    setActive(goVictoryPanel, true);
    co_await appear(trVictoryHeader);
    co_await eng::WaitForSeconds{kPause};
    co_await startSequence(ShowRewardPanel());
    co_await startSequence(ShowStars());
    co_await eng::WaitForSeconds{kPause};
    co_await startSequence(ShowKillsAndHeadshots());
    co_await startSequence(ShowVictoryExperience());

    _step = Step::Granting;
    DataEndGame& end = *_dataEndGame;
    const int full = _fullExperience;
    // Only winning the furthest open level opens another: with nextLevel at 4, winning level 4
    // makes it 5, while replaying level 2 leaves it at 4.
    if (end.numberLevel == GameData::nextLevel) GameData::nextLevel = end.numberLevel + 1;
    // Given only after the level bar has played, because ShowLevelBar adds the earned experience
    // to the saved one itself and would count it twice if it were already in there.
    VastynLevel::SetExperience(Granted(full));
    GameData::countCoins = add(GameData::countCoins, _countCoins);
    GameData::countDetails = add(GameData::countDetails, _countDetails);
    GameData::countKill = add(GameData::countKill, end.kills);
    GameData::countHeadshot = add(GameData::countHeadshot, end.headshots);
    if (end.numberLevel >= 0 && end.numberLevel < GameData::levelsInfo.count())
        GameData::SetLevelInfo(end.numberLevel, _starsNew, end.headshots, end.time);
    // Saved before the buttons appear, so a player who leaves by them already has the rewards on
    // record.
    GameData::_SaveGame();
    co_await eng::WaitForSeconds{kAfterVictoryGrant};
    co_await startSequence(ShowButtons());
}

eng::Sequence EndGameController::DefeatSequence() {
    _step = Step::Header;
    setActive(goDefeatPanel, true);
    co_await startSequence(FadeInText(textDefeatHeader));
    co_await eng::WaitForSeconds{kPause};
    co_await startSequence(ShowRewardPanel());
    co_await startSequence(ShowKillsAndHeadshots());

    _step = Step::Experience;
    DataEndGame& end = *_dataEndGame;
    setActive(goExperience, true);
    co_await appear(trIcoExperience);
    // A defeat counts only the experience for kills, without the level's own share or the win
    // multiplier. Below 1 the count and the level bar are both skipped.
    const int full = end.experiancePerKilling;
    if (full < 1) {
        setText(textExperience, "0");
    } else {
        co_await startSequence(Counting(textExperience, 0, full));
        co_await eng::WaitForSeconds{kPause};
        co_await startSequence(ShowLevelBar(full));
    }

    // A defeat keeps the level's record, its stars, nextLevel and the details as they were.
    _step = Step::Granting;
    VastynLevel::SetExperience(Granted(full));
    GameData::countCoins = add(GameData::countCoins, _countCoins);
    GameData::countKill = add(GameData::countKill, end.kills);
    GameData::countHeadshot = add(GameData::countHeadshot, end.headshots);
    GameData::_SaveGame();
    co_await eng::WaitForSeconds{kAfterDefeatGrant};
    co_await startSequence(ShowButtons());
}

eng::Sequence EndGameController::ShowRewardPanel() {
    _step = Step::RewardPanel;
    setActive(goRewardPanel, true);
    // The three appearances run side by side and last equally long, so waiting for the last one
    // started is enough.
    appear(goRewardPanel);
    appear(trIcoDetails);
    co_await appear(trIcoCoins);
    setText(textCoins, "0");
    setText(textDetails, "0");
    co_await eng::WaitForSeconds{kPause};
}

eng::Sequence EndGameController::ShowStars() {
    _step = Step::Stars;
    const DataEndGame& end = *_dataEndGame;
    setActive(goStars, true);
    // The record as the screen opened (stars it held before this run).
    const int old = _starsOld;
    // The first pass lays out the row: stars from earlier runs, and an empty field for each other
    // slot. The second pass goes through the empty slots only, so a star already held pays nothing
    // again. With one old star and both goals met, slots 1 and 2 are paid and _starsNew becomes 3.
    const int slots = static_cast<int>(starsInfo.size());
    for (int i = 0; i < slots; ++i) {
        StarInfo& s = starsInfo[static_cast<size_t>(i)];
        if (i < old) {
            play(&EndGameSounds::clipGetStars);
            setActive(s.goStar, true);
            co_await appear(s.trStar);
        } else {
            setActive(s.goStarField, true);
            co_await appear(s.trStarField);
        }
    }
    for (int j = std::max(old, 0); j < slots; ++j) {
        if (!StarEarned(j, end)) continue;
        StarInfo& s = starsInfo[static_cast<size_t>(j)];
        play(&EndGameSounds::clipGetStars);
        setActive(s.goStar, true);
        co_await appear(s.trStar);
        // The field is hidden only once the star has grown over it, so the slot is not left blank.
        setActive(s.goStarField, false);
        setActive(s.goReward, true);
        setText(s.textRewardCoins, "+" + std::to_string(end.rewardCoins));
        setText(s.textRewardDetails, "+" + std::to_string(end.rewardDetails));
        const int coins = GrowTotal(_countCoins, end.rewardCoins);
        const int details = GrowTotal(_countDetails, end.rewardDetails);
        // Both counters start together and run for the same time; only the coins are awaited. The
        // members are updated afterwards, as the next star's GrowTotal starts from them.
        startSequence(CountUp(textDetails, _countDetails, details));
        co_await startSequence(CountUp(textCoins, _countCoins, coins));
        _countCoins = coins;
        _countDetails = details;
        _starsNew = j + 1;
    }
}

eng::Sequence EndGameController::ShowKillsAndHeadshots() {
    const DataEndGame& end = *_dataEndGame;
    _step = Step::Kills;
    setActive(goKills, true);
    co_await appear(trIcoKills);
    co_await startSequence(Counting(textKills, 0, end.kills));

    _step = Step::Headshots;
    setActive(goHeadshot, true);
    co_await appear(trIcoHeadshot);
    co_await startSequence(Counting(textHeadshot, 0, end.headshots));

    // The product of the two whole numbers first, then the multiplier.
    _step = Step::HeadshotCoins;
    setActive(goHeadshotReward, true);
    // With 4 headshots at 5 coins and a coefficient of 1.5, the label reads +30. The total grows
    // by more than that, because GrowTotal takes half again of everything: from 712 it goes to
    // (712 + 30) x 3 / 2 = 1113.
    const int product =
        saturate(static_cast<std::int64_t>(end.headshots) * end.rewardCoinsOfHeadshots);
    const int h = truncate(end.coefRewardCoinsOfHeadshots * static_cast<float>(product));
    setText(textHeadshotRewardCoins, "+" + std::to_string(h));
    const int coins = GrowTotal(_countCoins, h);
    co_await startSequence(Counting(textCoins, _countCoins, coins));
    _countCoins = coins;
}

eng::Sequence EndGameController::ShowVictoryExperience() {
    _step = Step::Experience;
    DataEndGame& end = *_dataEndGame;
    setActive(goExperience, true);
    co_await appear(trIcoExperience);
    // A level already won gives its own experience only once.
    if (_starsOld > 0) {
        // Zeroed rather than skipped, because the sum and the starting point of the next count
        // both read it.
        end.experiance = 0;
    } else {
        co_await startSequence(Counting(textExperience, 0, end.experiance));
        co_await eng::WaitForSeconds{kPause};
    }
    const int e = add(end.experiance, end.experiancePerKilling);
    co_await startSequence(Counting(textExperience, end.experiance, e));
    // The sum is written back to the run's data, so playing this sequence a second time on the
    // same data would add the kills' share again.
    end.experiance = e;
    co_await eng::WaitForSeconds{kPause};
    // Single precision, as the saved progress was made with.
    const int won = truncate(coeffExperienceWin * static_cast<float>(e));
    setActive(goMultiplierWin, true);
    co_await startSequence(Counting(textExperience, e, won));
    co_await eng::WaitForSeconds{kPause};
    _fullExperience = won;
    co_await startSequence(ShowLevelBar(won));
}

// Shows the gain in two phases that together make up Granted(full): first full itself, then the
// remaining half. For full = 101 they are 101 and 50, matching the 151 granted later. Level and
// experience are worked on as local copies; GameData is only read here.
eng::Sequence EndGameController::ShowLevelBar(int full) {
    _step = Step::LevelBar;
    setActive(goLevelBar, true);
    int level = GameData::levelVastyn;
    setText(textLevel, std::to_string(level));
    setFill(VastynLevel::BarFill(GameData::experience, VastynLevel::NeedExperiencePerNextLevel()));
    int x = add(full, GameData::experience);
    const int extra = saturate(static_cast<std::int64_t>(Granted(full)) - full);

    // Phase one: the experience earned.
    bool levelledUp = false;
    co_await startSequence(RollOver(level, x, levelledUp));
    // When a level-up uses up the experience exactly, x is 0 and RollOver has already emptied the
    // bar, so there is nothing to draw.
    if (x != 0 && full != 0) {
        const int need = VastynLevel::NeedExperiencePerLevel(level);
        // After a level-up the saved experience belongs to a level already left behind, so the bar
        // starts from empty.
        const float from = levelledUp ? 0.0f : VastynLevel::BarFill(GameData::experience, need);
        co_await startSequence(BarSegment(from, VastynLevel::BarFill(x, need)));
    }
    co_await startSequence(Counting(textExperience, full, Granted(full)));

    // Phase two: the half again of the grant.
    int y = add(extra, x);
    co_await startSequence(RollOver(level, y, levelledUp));
    if (y != 0)
        co_await startSequence(BarSegment(
            shownFill(), VastynLevel::BarFill(y, VastynLevel::NeedExperiencePerLevel(level))));
}

// Fills the bar to the end once for each level gained and leaves in x the experience that remains.
// The references point into the caller's own sequence, so the caller has to await this one.
eng::Sequence EndGameController::RollOver(int& level, int& x, bool& levelledUp) {
    float f0 = shownFill();
    for (bool more = true; more;) {
        // The step is tried on copies, so level and x keep their old values until the bar has
        // visibly filled.
        int next = level, left = x;
        if (!VastynLevel::LevelUpStep(next, left, more)) break;
        co_await startSequence(BarSegment(f0, 1.0f));
        setFill(0.0f);
        play(&EndGameSounds::clipLevelUp);
        level = next;
        x = left;
        setText(textLevel, std::to_string(level));
        // Only the first segment starts from the fill on screen; later ones start from the emptied
        // bar.
        f0 = 0.0f;
        levelledUp = true;
    }
}

// The doubling button comes up alone and gets the focus if it can be pressed. After kDoubleLead
// the focus moves on to the main menu after a victory, or to repeat after a defeat.
eng::Sequence EndGameController::ShowButtons() {
    _step = Step::Buttons;
    setActive(goButtonX2, true);
    startSequence(Appearance(trButtonX2));
    if (buttonButtonX2 && buttonButtonX2->interactable()) focus(goButtonX2);
    co_await eng::WaitForSeconds{kDoubleLead};
    const bool won = victory();
    if (!won) {
        setActive(goButtonRepeat, true);
        startSequence(Appearance(trButtonRepeat));
    }
    setActive(goButtonMainMenu, true);
    startSequence(Appearance(trButtonMainMenu));
    focus(won ? goButtonMainMenu : goButtonRepeat);
    _step = Step::Done;
}

// --- the buttons ----------------------------------------------------------------------------

void EndGameController::MainMenu() {
    leave(kMenuScene);
}

void EndGameController::Repeat() {
    const DataEndGame* end = _dataEndGame.get();
    if (!end) return;
    leave(end->numberLevel + kRepeatSceneOffset);
}

void EndGameController::leave(int numScene) {
    // The first press of either button stands: a second would click, fade and load again.
    if (_leaving) return;
    _leaving = true;
    _step = Step::Leaving;
    play(&EndGameSounds::clipClick);
    startSequence(DelayLoadScene(numScene));
}

// Does nothing until the main menu button is on screen, so going back cannot cut off the sequence
// before the rewards are granted.
void EndGameController::Back() {
    if (goButtonMainMenu && goButtonMainMenu->activeInHierarchy()) MainMenu();
}

eng::Sequence EndGameController::DelayLoadScene(int numScene) {
    if (LoadScreenController* fader = _loadScreen.get()) fader->FadeIn();
    // The load waits for the fade to have its time on screen.
    co_await eng::WaitForSeconds{kLoadDelay};
    engine().loadScene(numScene);
}

// The grant has already added these totals once, so adding them again makes double: 1113 coins
// granted become 2226. Experience, kills and headshots are left alone.
void EndGameController::X2() {
    // Whatever the advertising service reports, a screen's reward doubles once.
    if (_x2Done) return;
    _x2Done = true;
    GameData::countCoins = add(GameData::countCoins, _countCoins);
    GameData::countDetails = add(GameData::countDetails, _countDetails);
    // Saved before the counters run, so leaving during the animation loses nothing.
    GameData::_SaveGame();
    const int coins = add(_countCoins, _countCoins);
    const int details = add(_countDetails, _countDetails);
    // The sequences receive the start and end values as copies, so changing the members below does
    // not disturb the running counts.
    startSequence(CountUp(textCoins, _countCoins, coins));
    startSequence(CountUp(textDetails, _countDetails, details));
    _countCoins = coins;
    _countDetails = details;
    if (eng::Button* b = buttonButtonX2.get()) b->setInteractable(false);
}

// --- effects --------------------------------------------------------------------------------
// Each runs while the progress u computed in the frame before is below 1 and
// sets its target exactly on the first frame after; the value of the frame
// that reaches u >= 1 is held at the target too, so no count shows a coin
// past its total (128 of 127) and no appearance dips below its size.

eng::SequenceHandle EndGameController::appear(const eng::Ref<eng::GameObject>& target) {
    return startSequence(Appearance(target));
}

// The target is taken by value, so the sequence has its own reference across frames; it is looked
// up anew each frame, and a null result is passed over.
eng::Sequence EndGameController::Appearance(eng::Ref<eng::GameObject> target) {
    const double start = engine().time().time();
    double u = 0;
    while (u < 1) {
        u = (engine().time().time() - start) / kAppearanceSeconds;
        const double w = std::min(u, 1.0);
        // The cube makes growth slow at first and fast at the end: halfway through the time, only
        // an eighth of the way from kAppearanceScale to full size is covered.
        const float k = static_cast<float>(w * w * w);
        const float s = k + kAppearanceScale * (1 - k);
        if (eng::GameObject* o = target.get()) o->transform().setLocalScale({s, s, 1});
        co_await eng::NextFrame{};
    }
    if (eng::GameObject* o = target.get()) o->transform().setLocalScale({1, 1, 1});
}

eng::Sequence EndGameController::CountUp(eng::Ref<eng::Text> text, int c0, int c1) {
    const double start = engine().time().time();
    double u = 0;
    while (u < 1) {
        u = (engine().time().time() - start) / kCountSeconds;
        const double w = std::min(u, 1.0);
        // The blend is cut to a whole number: halfway from 10 to 21 is 15.5, shown as 15. The
        // duration does not depend on the distance, so a count from 0 to 0 takes as long as any
        // other.
        setText(text, std::to_string(
                          saturate(static_cast<std::int64_t>(std::trunc((1 - w) * c0 + w * c1)))));
        co_await eng::NextFrame{};
    }
    setText(text, std::to_string(c1));
}

// CountUp with a looping sound around it. Without a player or sounds the count still runs,
// silently.
eng::Sequence EndGameController::Counting(eng::Ref<eng::Text> text, int c0, int c1) {
    eng::AudioPlayer* loop = _audioSourceLoopPlay.get();
    EndGameSounds* sounds = _endGameSounds.get();
    if (loop && sounds) {
        loop->setClip(sounds->clipCikMonet);
        loop->setLoop(true);
        loop->play();
    }
    co_await startSequence(CountUp(text, c0, c1));
    // The player is looked up again because the pointer taken before the wait may no longer hold.
    if (eng::AudioPlayer* l = _audioSourceLoopPlay.get()) l->stop();
}

eng::Sequence EndGameController::FadeInText(eng::Ref<eng::Text> text) {
    const double start = engine().time().time();
    double u = 0;
    while (u < 1) {
        u = (engine().time().time() - start) / kFadeSeconds;
        if (eng::Text* t = text.get()) {
            // The colour is read afresh each frame and only its alpha replaced, so the text keeps
            // its tint.
            eng::Color c = t->color();
            c.a = static_cast<float>(std::min(u, 1.0));
            t->setColor(c);
        }
        co_await eng::NextFrame{};
    }
    if (eng::Text* t = text.get()) {
        eng::Color c = t->color();
        c.a = 1;
        t->setColor(c);
    }
}

eng::Sequence EndGameController::BarSegment(float f0, float f1) {
    const double start = engine().time().time();
    double u = 0;
    while (u < 1) {
        u = (engine().time().time() - start) / kBarSegmentSeconds;
        const double w = std::min(u, 1.0);
        setFill(static_cast<float>((1 - w) * f0 + w * f1));
        co_await eng::NextFrame{};
    }
    setFill(f1);
}

// --- helpers --------------------------------------------------------------------------------

void EndGameController::play(eng::AudioClipPtr EndGameSounds::*clip) {
    if (EndGameSounds* s = _endGameSounds.get()) s->PlayOneShot(s->*clip);
}

// Reading the fill back from the image lets a new segment start where the last one stopped.
float EndGameController::shownFill() const {
    const eng::Image* bar = imageLevelBar.get();
    return bar ? bar->fillAmount() : 0.0f;
}

void EndGameController::setFill(float fill) {
    if (eng::Image* bar = imageLevelBar.get()) bar->setFillAmount(fill);
}

void EndGameController::focus(const eng::Ref<eng::GameObject>& button) {
    if (auto* nav = engine().service<eng::FocusNavigator>()) nav->setFocus(button.get());
}

}  // namespace vastyn
