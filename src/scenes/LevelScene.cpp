/*
 * Assembles the level scene by creating named objects, attaching components and storing pointers
 * between them, with values from the scene content and assets in the SceneSet. The build runs in
 * dependency order: the `_Game` registries and managers, then the hero, the camera and the
 * zombies, then the canvases, and last the panels and button handlers that look up their parts by
 * path in those canvases. GameManager and GameInterfaceSounds live on `_Game` and are shared by
 * the handlers wired later. A canvas part looked up here and not found is skipped or leaves an
 * empty reference, and the build carries on.
 */
#include "scenes/LevelScene.hpp"

#include "core/ButtonReborn.hpp"
#include "core/CameraController.hpp"
#include "core/GameInterfaceSounds.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettingsController.hpp"
#include "core/GameStatistics.hpp"
#include "core/LoadLevelsData.hpp"
#include "core/LoadScreenController.hpp"
#include "core/MoveCameraUnscaledTime.hpp"
#include "core/RebornController.hpp"
#include "core/TutorialScreenShots.hpp"
#include "hero/HeroActionsBuilder.hpp"
#include "hero/HeroAnimationBuilder.hpp"
#include "hero/HeroBuilder.hpp"
#include "house/ManagerPlatforms.hpp"
#include "house/ManagerStairs.hpp"
#include "hud/JoystickAttack.hpp"
#include "hud/LevelControlsBuilder.hpp"
#include "pickups/PickupsBuilder.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusScope.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/BackKeyToPause.hpp"
#include "scenes/HeroStartPlatform.hpp"
#include "scenes/LevelHud.hpp"
#include "scenes/RevivalPaths.hpp"
#include "scenes/SceneAds.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/UiLayout.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/ManagerWeapons.hpp"
#include "weapons/WeaponsBuilder.hpp"
#include "zombies/ZombieBuilder.hpp"

namespace vastyn {
namespace {

// Needs the canvases to be built, since it finds its parts by path. Without the Volume panel no
// controller is created; without a single slider or toggle only that reference stays empty and
// that subscription is skipped.
void buildVolumePanel(eng::Engine& e) {
    eng::GameObject* panel = e.find("Canvases/CanvasPause/Volume");
    if (!panel) return;
    auto& settings = panel->addComponent<GameSettingsController>();
    settings.scrollBarrSettingVolumeMusic =
        e.componentAt<eng::Slider>("Canvases/CanvasPause/Volume/MusicSlider");
    settings.scrollBarrSettingVolumeGeneral =
        e.componentAt<eng::Slider>("Canvases/CanvasPause/Volume/GeneralSlider");
    settings.toggleMusic = e.componentAt<eng::Toggle>("Canvases/CanvasPause/Volume/MusicToggle");
    settings.toggleGeneral =
        e.componentAt<eng::Toggle>("Canvases/CanvasPause/Volume/GeneralToggle");
    // The handlers outlive this function, so they capture a copy of this pointer. The new slider
    // or toggle value they receive is dropped, because the controller methods take no argument.
    GameSettingsController* s = &settings;
    if (settings.scrollBarrSettingVolumeMusic)
        settings.scrollBarrSettingVolumeMusic->onValueChanged.subscribe(
            s, [s](float) { s->SetValueVolumeMusic(); });
    if (settings.scrollBarrSettingVolumeGeneral)
        settings.scrollBarrSettingVolumeGeneral->onValueChanged.subscribe(
            s, [s](float) { s->SetValueVolumeGeneral(); });
    if (settings.toggleMusic)
        settings.toggleMusic->onValueChanged.subscribe(s, [s](bool) { s->CheckMarkMusic(); });
    if (settings.toggleGeneral)
        settings.toggleGeneral->onValueChanged.subscribe(s, [s](bool) { s->CheckMarkGeneral(); });
}

// Adds a handler beside whatever else the button does, so it can be called for a button whose
// action is wired elsewhere. A path without a button is passed over silently.
void clickSound(eng::Engine& e, const char* path, GameInterfaceSounds& sounds) {
    GameInterfaceSounds* gis = &sounds;
    if (auto* b = e.componentAt<eng::Button>(path))
        b->onClick.subscribe(gis, [gis] {
            // The sounds controller and the clip are read at each click, not when the handler is
            // made, so either may be set after the build. Without a controller the click is
            // silent.
            if (SoundsController* s = gis->soundsController()) s->PlayOneShot(gis->clipClick, 1);
        });
}

// The revival panel: its controller, its advertisement offer and its keys.
// Under a modal focus scope, so keys and controllers reach its buttons only,
// and the back key neither pauses nor gives up.
void buildRevival(eng::Engine& e, GameManager& manager, GameInterfaceSounds& sounds) {
    namespace r = revival;
    // Returning here leaves the level without a RebornController and without the revival offer.
    eng::GameObject* panel = e.find(r::kPanel);
    if (!panel) return;
    auto& reborn = panel->addComponent<RebornController>();
    reborn.gameManager = &manager;
    reborn.imageTimerBarr = e.componentAt<eng::Image>(r::kTimerBar);
    reborn.textTimer = e.componentAt<eng::Text>(r::kTimerText);
    reborn.buttonAdvertising = e.componentAt<eng::Button>(r::kRevive);
    // The assignment runs right to left, so the go and tr references point to the same object. The
    // same holds for the skip button and the timer below.
    reborn.goButtonAdvertising = reborn.trButtonAdvertising = e.find(r::kRevive);
    reborn.goButtonSkip = reborn.trButtonSkip = e.find(r::kSkip);
    reborn.goTimer = reborn.trTimer = e.find(r::kTimer);
    reborn.trHeaderText = e.find(r::kHeader);
    auto& offer = panel->addComponent<ButtonReborn>();
    offer.rebornController = &reborn;
    // The offer and the controller hold the same button, so a state set on it through one is seen
    // by the other.
    offer.button = reborn.buttonAdvertising;
    ButtonReborn* o = &offer;
    RebornController* c = &reborn;
    if (eng::Button* b = reborn.buttonAdvertising.get())
        b->onClick.subscribe(o, [o] { o->ShowAd(); });
    // The skip button is looked up again here because the controller keeps only its object, not
    // its Button component.
    if (auto* b = e.componentAt<eng::Button>(r::kSkip)) b->onClick.subscribe(c, [c] { c->Skip(); });
    clickSound(e, r::kRevive, sounds);
    auto& scope = panel->addComponent<eng::FocusScope>();
    scope.modal = true;
    // Empty if the layout has no revive button; the scope is still modal then.
    scope.firstSelected = reborn.goButtonAdvertising;
}

}  // namespace

// Creates the scene from top to bottom in one pass. Later steps use objects from earlier ones, by
// reference or by path, so moving a step up can make its lookups come back empty without an error.
void LevelScene::build(eng::Engine& engine, SceneSet& set) {
    const SceneContent::Level& c = set.content.level;
    SceneAssets& assets = *set.assets;

    eng::GameObject& game = engine.createObject("_Game");
    game.addComponent<ManagerPlatforms>();
    game.addComponent<ManagerStairs>();
    game.addComponent<ListElementsForHitting>();
    game.addComponent<LoadLevelsData>().levelsData = set.layouts;
    // Kept as a reference because the click handlers at the end of the build take this component.
    auto& sounds = game.addComponent<GameInterfaceSounds>();
    sounds.clipClick = assets.clip(c.clipClick);
    sounds.clipTimer = assets.clip(c.clipTimer);
    game.addComponent<HeroStartPlatform>();
    // Must be added before the pause scope and the revival panel are wired: both fetch it from
    // `_Game`, and the revival call dereferences the result without a check.
    game.addComponent<GameManager>();
    game.addComponent<GameStatistics>();
    game.addComponent<BackKeyToPause>();
    auto& tutorial = game.addComponent<TutorialScreenShots>();
    tutorial.prefImage = set.prefTutorialImage;
    tutorial.interval = c.tutorial.interval;
    // Each slide adds one entry to both lists, so sprite 2 and caption 2 belong together. A slide
    // without a caption still adds an empty string, or the captions after it would slide onto the
    // wrong pictures.
    for (const SceneContent::Tutorial::Slide& slide : c.tutorial.slides) {
        tutorial.spritesTutorial.push_back(assets.sprite(slide.sprite));
        tutorial.captionsTutorial.push_back(slide.caption.empty() ? std::string()
                                                                  : assets.text(slide.caption));
    }

    engine.createObject("STATIC");
    engine.createObject("DYNAMIC");
    const PhysicsLayers& layers = set.houseTuning.physicsLayers;
    // Gives buildHero the steps that complete the player: actions, then animation, then the weapon
    // point. The callback holds engine and set by reference, so it must not be called after either
    // is gone.
    buildHero(engine, set.heroTuning, layers, [&engine, &set](eng::GameObject& player) {
        addHeroActions(engine, player);
        addHeroAnimation(engine, player, set.heroTuning.animation);
        addHeroWeaponPoint(player);
    });

    eng::GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(c.camera.position);
    auto& cam = camera.addComponent<eng::Camera>();
    cam.setOrthographicSize(c.camera.orthographicSize);
    cam.setBackgroundColor(c.camera.background);
    auto& follow = camera.addComponent<CameraController>();
    follow.speed = c.camera.speed;
    follow.countPushes = c.camera.countPushes;
    follow.playerTracking = c.camera.playerTracking;
    camera.addComponent<MoveCameraUnscaledTime>();
    // Takes the camera object, so it has to come after the camera is created.
    ZombieBuilder::addToLevel(engine, camera, set.zombies, set.pools, set.houseTuning,
                              ZombieArt::fromServices(engine));

    // Before the revival offer, which registers its button with it when created.
    addAdsManager(engine, set.content.shop);
    eng::GameObject& canvases = engine.createObject("Canvases");
    // Each canvas goes under `Canvases`, which is why the paths used from here on start with that
    // name. Lookups in the panels find nothing before this loop has run.
    for (const UiElement& canvas : c.canvases) UiLayout::build(engine, canvas, &canvases, assets);
    if (eng::GameObject* loading = engine.find("Canvases/CanvasScreenLoading"))
        loading->addComponent<LoadScreenController>().prefLoadScreen = set.prefLoadScreen;
    buildVolumePanel(engine);
    // Built before the HUD and the controls because both are given this manager: the HUD shows its
    // weapons, and the attack joystick gets a pointer to it.
    ManagerWeapons& weapons = buildWeaponSet(engine, set.weapons, set.shooting);
    buildLevelHud(engine, set.content, assets, weapons);
    if (eng::GameObject* panel = engine.find("Canvases/CanvasPanel"))
        buildControls(engine, *panel, set.heroTuning.controls).attack->managerWeapons = &weapons;
    PickupsBuilder::addMedKitButton(engine, set.pickups);
    // Keys and controllers move through the pause panel while it is open, and
    // its back (Escape, controller B) resumes. Escape's press of the pause
    // panel's Play (BackKeyToPause) then finds the panel gone and clicks nothing.
    if (eng::GameObject* pause = engine.find("Canvases/CanvasPause")) {
        auto& scope = pause->addComponent<eng::FocusScope>();
        // Empty when the layout has no Play button; the back key still resumes through the handler
        // below.
        scope.firstSelected = engine.find("Canvases/CanvasPause/Play");
        GameManager* manager = game.getComponent<GameManager>();
        scope.onBack.subscribe(manager, [manager] { manager->ContinueGame(); });
    }
    // Only the click sound is added here, not what these buttons do. A button missing from the
    // layout is skipped.
    for (const char* b : {"Canvases/CanvasPanel/Pause", "Canvases/CanvasPause/Play",
                          "Canvases/CanvasPause/Restart", "Canvases/CanvasPause/MainMenu"})
        clickSound(engine, b, sounds);
    // Comes last because it needs the canvases, GameManager and the interface sounds.
    buildRevival(engine, *game.getComponent<GameManager>(), sounds);
}

}  // namespace vastyn
