/*
 * Assembles the results screen: a camera, the canvas from the content, and one controller object
 * that carries the sounds, the results controller and the doubling offer. The canvas is built
 * first, because the controller's references are then filled by looking up paths in it. Button
 * presses and the back key go to EndGameController, except the doubling button, whose press goes
 * to X2, which holds a pointer to the controller. Parts missing from the layout leave empty
 * references, and the rest is still wired.
 */
#include "scenes/ResultsScene.hpp"

#include <string>

#include "core/EndGameController.hpp"
#include "core/EndGameSounds.hpp"
#include "core/GenerationBackgroundEndGame.hpp"
#include "core/LoadScreenController.hpp"
#include "core/X2.hpp"
#include "platform/audio/AudioPlayer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/FocusScope.hpp"
#include "scenes/ResultsPaths.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {
namespace {

namespace p = results;

// Null is logged and still returned, so callers test the result before subscribing to it. Used
// where a certain component is needed; bare objects are looked up with find, which adds no log
// line here.
template <class T>
T* at(eng::Engine& e, const std::string& path) {
    T* t = e.componentAt<T>(path);
    if (!t) eng::Log::line("Results: nothing of the kind needed at '" + path + "'");
    return t;
}

// Copies references to the panels, rows and texts into the controller. It only reads the layout,
// so it must run after the canvas is built, or the fields would stay empty.
void wireRows(eng::Engine& e, EndGameController& c) {
    c.goVictoryPanel = e.find(p::kVictoryPanel);
    c.trVictoryHeader = e.find(p::kVictoryHeader);
    c.goDefeatPanel = e.find(p::kDefeatPanel);
    c.textDefeatHeader = at<eng::Text>(e, p::kDefeatHeaderText);
    c.goStars = e.find(p::kStars);
    // Slot paths are the prefix plus the index, so i = 1 gives "MainCanvas/Stars/Slot1" and its
    // star is at "/Star" below that. An entry is added even if the slot's parts are missing, which
    // keeps the index equal to the slot number and the list at three.
    for (int i = 0; i < p::kStarSlots; ++i) {
        const std::string slot = p::kStarSlot + std::to_string(i);
        EndGameController::StarInfo s;
        // The go and tr references are two handles on the same object, so hiding it through one
        // also affects what the other moves.
        s.goStar = s.trStar = e.find(slot + "/Star");
        s.goStarField = s.trStarField = e.find(slot + "/StarField");
        s.goReward = e.find(slot + "/Reward");
        s.textRewardCoins = at<eng::Text>(e, slot + "/Reward/Coins");
        s.textRewardDetails = at<eng::Text>(e, slot + "/Reward/Details");
        c.starsInfo.push_back(s);
    }
    c.goRewardPanel = e.find(p::kRewardPanel);
    c.trIcoCoins = e.find(p::kCoinIcon);
    c.trIcoDetails = e.find(p::kDetailIcon);
    c.textCoins = at<eng::Text>(e, p::kCoinTotal);
    c.textDetails = at<eng::Text>(e, p::kDetailTotal);
    // Made into std::string because two C strings cannot be joined with `+`.
    const std::string kills = p::kKills, headshots = p::kHeadshots, exp = p::kExperience;
    c.goKills = e.find(kills);
    c.trIcoKills = e.find(kills + "/Icon");
    c.textKills = at<eng::Text>(e, kills + "/Value");
    c.goHeadshot = e.find(headshots);
    c.trIcoHeadshot = e.find(headshots + "/Icon");
    c.textHeadshot = at<eng::Text>(e, headshots + "/Value");
    c.goHeadshotReward = e.find(p::kHeadshotReward);
    c.textHeadshotRewardCoins = at<eng::Text>(e, std::string(p::kHeadshotReward) + "/Value");
    c.goExperience = e.find(exp);
    c.trIcoExperience = e.find(exp + "/Icon");
    c.textExperience = at<eng::Text>(e, exp + "/Value");
    c.goMultiplierWin = e.find(p::kExperienceMarker);
    c.goLevelBar = e.find(p::kLevelBar);
    c.textLevel = at<eng::Text>(e, std::string(p::kLevelBar) + "/Value");
    c.imageLevelBar = at<eng::Image>(e, p::kLevelBarFill);
}

}  // namespace

// The order matters in two places: the canvas comes before the lookups, and the controller before
// the offer that points to it.
void ResultsScene::build(eng::Engine& engine, SceneSet& set) {
    const SceneContent::Results& c = set.content.results;
    SceneAssets& assets = *set.assets;
    eng::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<eng::Camera>().setBackgroundColor(c.background);

    eng::GameObject& canvas = UiLayout::build(engine, c.canvas, nullptr, assets);
    canvas.addComponent<LoadScreenController>().prefLoadScreen = set.prefLoadScreen;
    // The drifting backdrop is optional. The strip carries the component and is also its first
    // element, so the component starts with a list that holds its own object.
    if (eng::GameObject* backdrop = engine.find(p::kBackdropStrip)) {
        auto& drift = backdrop->addComponent<GenerationBackgroundEndGame>();
        drift.speedSprites = c.backdropSpeed;
        drift.direction = c.backdropDirection;
        drift.repeatEvery = c.backdropRepeatEvery;
        drift.firstBackgroundElements.push_back(backdrop);
    }

    eng::GameObject& owner = engine.createObject(p::kController);
    auto& sounds = owner.addComponent<EndGameSounds>();
    sounds.clipVictory = assets.clip(c.clipVictory);
    sounds.clipDefeat = assets.clip(c.clipDefeat);
    sounds.clipGetStars = assets.clip(c.clipGetStars);
    sounds.clipLevelUp = assets.clip(c.clipLevelUp);
    sounds.clipCikMonet = assets.clip(c.clipCikMonet);
    sounds.clipClick = assets.clip(c.clipClick);
    owner.addComponent<eng::AudioPlayer>();
    auto& controller = owner.addComponent<EndGameController>();
    controller.coeffExperienceWin = c.coeffExperienceWin;
    // Fills the rows; the buttons are wired separately below, since they need handlers as well as
    // references.
    wireRows(engine, controller);
    EndGameController* ctl = &controller;
    controller.goButtonMainMenu = controller.trButtonMainMenu = engine.find(p::kMainMenu);
    controller.goButtonRepeat = controller.trButtonRepeat = engine.find(p::kRepeat);
    controller.goButtonX2 = controller.trButtonX2 = engine.find(p::kX2);
    // This lookup logs a missing doubling button once. The offer reuses the stored reference, so
    // it then has no button and no handler.
    controller.buttonButtonX2 = at<eng::Button>(engine, p::kX2);
    if (auto* b = at<eng::Button>(engine, p::kMainMenu))
        b->onClick.subscribe(ctl, [ctl] { ctl->MainMenu(); });
    if (auto* b = at<eng::Button>(engine, p::kRepeat))
        b->onClick.subscribe(ctl, [ctl] { ctl->Repeat(); });

    // The offer sits on the controller's object and not on the button, so hiding the button does
    // not deactivate the offer.
    auto& x2 = owner.addComponent<X2>();
    x2.endGameController = ctl;
    x2.button = controller.buttonButtonX2;
    X2* offer = &x2;
    if (eng::Button* b = controller.buttonButtonX2.get())
        b->onClick.subscribe(offer, [offer] { offer->ShowAd(); });

    // Keys and controllers: the buttons take the focus as they appear, and
    // Escape or B goes back to the menu once its button is there.
    auto& scope = canvas.addComponent<eng::FocusScope>();
    scope.firstSelected = engine.find(p::kMainMenu);
    // The back key calls Back and not MainMenu, so the controller can tell a key press from a
    // press of the button itself.
    scope.onBack.subscribe(ctl, [ctl] { ctl->Back(); });
}

}  // namespace vastyn
