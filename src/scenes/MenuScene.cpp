/*
 * Assembles the menu scene: the launch object, the shared managers, the camera and the main
 * canvas, and then the controllers of the pages found on that canvas. The canvas must exist before
 * the page builders run, since they find their widgets by path. Some results pass from step to
 * step: the level manager goes to PlayLevel and is then filled, the navigation goes to the
 * workshop and the back key, and the information panel is picked up by the shop offers. Button and
 * slider handlers capture component pointers, so those components must stay alive as long as the
 * handlers can run.
 */
#include "scenes/MenuScene.hpp"

#include <string>
#include <type_traits>

#include "core/Bank.hpp"
#include "core/GameLaunch.hpp"
#include "core/LoadScreenController.hpp"
#include "menu/ExitGame.hpp"
#include "menu/InfoPanel.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/LevelsInfo.hpp"
#include "menu/MainNavigation.hpp"
#include "menu/MenuBackNavigation.hpp"
#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuLevelsManager.hpp"
#include "menu/MenuPaths.hpp"
#include "menu/MenuSettingController.hpp"
#include "menu/PlayLevel.hpp"
#include "pickups/PickupsBuilder.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusScope.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/SceneAds.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/ShopPaths.hpp"
#include "scenes/UiLayout.hpp"
#include "scenes/WorkshopBuilder.hpp"
#include "shop/CounterAds.hpp"
#include "shop/PlusOrMinus.hpp"
#include "shop/ShopAdsCoins.hpp"
#include "shop/ShopAdsDetails.hpp"
#include "shop/ShopMedKit.hpp"

namespace vastyn {
namespace {

// Returns the component or null, and logs the path on null, so a gap in the layout shows in the
// log. Callers that use the result at once must still test it; others store it as it is. Plain
// find calls in this code leave no such line.
template <class T>
T* at(eng::Engine& e, const std::string& path) {
    T* t = e.componentAt<T>(path);
    if (!t) eng::Log::line("Menu: nothing of the kind needed at '" + path + "'");
    return t;
}

// Turns the level list into two parallel lists: rules and music for the manager, pictures for the
// menu page. Both follow the order of the content, so one index means the same level in each.
// Filtering or sorting just one of them would show one level's picture with another's goals.
void buildLevels(eng::Engine& e, SceneSet& set, MenuLevelsManager& manager) {
    const SceneContent& c = set.content;
    SceneAssets& assets = *set.assets;
    for (const LevelList::Level& level : c.levels.levels) {
        MenuLevelsManager::DataLevel d;
        d.readyTutorial = level.readyTutorial;
        d.experience = level.experience;
        d.rewardCoinsOfHeadshot = level.rewardCoinsOfHeadshot;
        d.rewardCoinsOfStair = level.rewardCoinsOfStair;
        d.rewardDetailsOfStair = level.rewardDetailsOfStair;
        d.goalHeadshots = level.goalHeadshots;
        d.goalTime = level.goalTime;
        d.clipMusicLevel = assets.clip(level.music);
        // Filled before the page is looked up, so the manager has its levels even if the main page
        // is missing.
        manager.dataLevels.push_back(std::move(d));
    }

    eng::GameObject* page = e.find(menu::kMainMenu);
    if (!page) return;
    auto& info = page->addComponent<LevelsInfo>();
    // The sprite name is the atlas name, a slash and the picture name, so atlas `A` and picture
    // `b` ask for `A/b`.
    for (const LevelList::Level& level : c.levels.levels)
        info.levelsInfo.push_back(
            {assets.sprite(c.menu.levelPictureAtlas + "/" + level.picture), std::string()});

    auto& selection = page->addComponent<LevelSelection>();
    const std::string p = menu::kMainMenu;
    selection.mainImage = at<eng::Image>(e, p + "/Frame/Picture");
    selection.levelDiscription = at<eng::Text>(e, p + "/Description");
    selection.goButtonPlay = e.find(p + "/PlayLevel");
    selection.goDescriptionLevel = e.find(p + "/Description");
    selection.goStars = e.find(p + "/Stars");
    // Runs k from 0 to 2, so the star objects are Star0 to Star2, each with a Star and a StarField
    // child. More stars would need both the layout and the `stars` array to grow.
    for (int k = 0; k < 3; ++k) {
        const std::string star = p + "/Stars/Star" + std::to_string(k);
        selection.stars[static_cast<size_t>(k)] = {e.find(star + "/Star"),
                                                   e.find(star + "/StarField")};
    }
    // The arrows call the selection directly. If one is missing it is logged and the other still
    // works.
    LevelSelection* s = &selection;
    if (auto* left = at<eng::Button>(e, p + "/ArrowLeft"))
        left->onClick.subscribe(s, [s] { s->PreviousLevel(); });
    if (auto* right = at<eng::Button>(e, p + "/ArrowRight"))
        right->onClick.subscribe(s, [s] { s->NextLevel(); });
}

// The controller sits on the canvas, not on the panel it controls. The build later fetches it from
// the canvas for the back key, so moving it to the panel would leave that reference empty.
void buildSettings(eng::Engine& e, eng::GameObject& canvas) {
    auto& settings = canvas.addComponent<MenuSettingController>();
    settings.goSettingsPanel = e.find("Main_Canvas/SettingsPanel");
    settings.goMainMenu = e.find(menu::kMainMenu);
    settings.scrollBarrSettingVolumeMusic =
        at<eng::Slider>(e, "Main_Canvas/SettingsPanel/MusicSlider");
    settings.scrollBarrSettingVolumeGeneral =
        at<eng::Slider>(e, "Main_Canvas/SettingsPanel/GeneralSlider");
    MenuSettingController* s = &settings;
    if (settings.scrollBarrSettingVolumeMusic)
        settings.scrollBarrSettingVolumeMusic->onValueChanged.subscribe(
            s, [s](float) { s->SetValueVolumeMusic(); });
    if (settings.scrollBarrSettingVolumeGeneral)
        settings.scrollBarrSettingVolumeGeneral->onValueChanged.subscribe(
            s, [s](float) { s->SetValueVolumeGeneral(); });
}

// Creates the page navigation and returns it, or null when the content lists no pages. Callers
// pass the pointer on, so code that receives it has to allow for null.
MainNavigation* buildNavigation(eng::Engine& e, SceneSet& set) {
    const SceneContent::Menu& c = set.content.menu;
    if (c.pages.empty()) return nullptr;
    eng::GameObject* row = e.find(c.pages.front().button);
    // The navigation goes on the object holding the page buttons, found as the parent of the first
    // page's button. If that button is missing or has no parent, the main canvas takes it instead.
    row = row && row->parent() ? row->parent() : e.find(menu::kMainCanvas);
    auto& nav = row->addComponent<MainNavigation>();
    nav.spriteSelectMenu = set.assets->sprite(c.spriteSelectMenu);
    nav.spriteUnSelectMenu = set.assets->sprite(c.spriteUnSelectMenu);
    // One entry is added per page, even when its button or images are missing, so an index in
    // `nav.menu` matches the index in the content's pages.
    for (const SceneContent::Menu::Page& page : c.pages) {
        MainNavigation::Menu m;
        m.buttonsNav = at<eng::Button>(e, page.button);
        m.goMenu = e.find(page.page);
        m.imageField = at<eng::Image>(e, page.button + "/Field");
        m.transformImageField = e.find(page.button + "/Field");
        m.transformImageTarger = e.find(page.button + "/Icon");
        // Only the button's look is set here; no click handler is subscribed in this function.
        if (eng::Button* b = m.buttonsNav.get()) {
            // The shown page's button is not interactable, and must not look faded for it.
            b->setTargetGraphic(m.imageField.get());
            b->disabledColor = {1, 1, 1, 1};
        }
        nav.menu.push_back(m);
    }
    // The first page opens selected, looking as a page chosen later does.
    const MainNavigation::Menu& first = nav.menu.front();
    // The field is stretched in width only, by a quarter: one 200 wide is drawn 250 wide at the
    // same height. The icon below grows by 1.4 both ways, so it keeps its proportions.
    if (first.transformImageField)
        first.transformImageField->transform().setLocalScale({1.25f, 1, 1});
    if (first.transformImageTarger)
        first.transformImageTarger->transform().setLocalScale({1.4f, 1.4f, 1});
    return &nav;
}

// Must run before buildShop, which looks this component up to give it to the offers.
void buildInfoPanel(eng::Engine& e) {
    eng::GameObject* o = e.find("Main_Canvas/InfoPanel");
    if (!o) return;
    auto& info = o->addComponent<InfoPanel>();
    const std::string p = "Main_Canvas/InfoPanel/";
    info.textCoins = at<eng::Text>(e, p + "Coins/Value");
    info.textDetails = at<eng::Text>(e, p + "Details/Value");
    info.textKill = at<eng::Text>(e, p + "Kills/Value");
    info.textHeadshot = at<eng::Text>(e, p + "Headshots/Value");
    info.textLevel = at<eng::Text>(e, p + "HeroLevel/Value");
    info.imageLevel = at<eng::Image>(e, p + "HeroLevel/Bar/Fill");
}

// One offer of the shop page: its reward, its button and its view limit. A
// press both counts a view and asks for the advertisement.
template <class Offer>
void buildOffer(eng::Engine& e, const std::string& path, const SceneContent::Shop::Offer& tuning,
                InfoPanel* info) {
    // A missing offer is left out whole, with no counter and no handlers, and the other offer is
    // unaffected.
    eng::GameObject* o = e.find(path);
    if (!o) return;
    auto& offer = o->addComponent<Offer>();
    // The two offer types name their reward field differently. With `if constexpr` the branch not
    // taken is discarded for each type, while a plain `if` would fail to compile. A third offer
    // type would land in the else branch and need a `rewardDetails` field.
    if constexpr (std::is_same_v<Offer, ShopAdsCoins>)
        offer.rewardCoins = tuning.reward;
    else
        offer.rewardDetails = tuning.reward;
    offer.button = at<eng::Button>(e, path + "/Offer");
    offer.infoPanel = info;
    // The label is made from the same number the offer gets, so a reward of 50 shows as "+50" and
    // the two cannot differ at the start.
    if (auto* reward = at<eng::Text>(e, path + "/Offer/Reward"))
        reward->setText("+" + std::to_string(tuning.reward));
    auto& counter = o->addComponent<CounterAds>();
    counter.key = tuning.counter;
    counter.maxCountViewAds = tuning.views;
    counter.timeToUpdate = tuning.period;
    counter.textCounter = at<eng::Text>(e, path + "/Counter");
    // The counter and the offer share one button, so either can change its state under the other.
    counter.buttonView = offer.button;
    counter.goFieldActive = e.find(path + "/FieldActive");
    counter.goFieldNotActive = e.find(path + "/FieldNotActive");
    if (eng::Button* b = offer.button.get()) {
        Offer* of = &offer;
        CounterAds* c = &counter;
        // The counter is subscribed ahead of the offer, each with its own component as the owner
        // of the handler.
        b->onClick.subscribe(c, [c] { c->ViewComplet(); });
        b->onClick.subscribe(of, [of] { of->ShowAd(); });
    }
}

// Prices and limits come from the tuning; the widgets come from the shop page. Without the page
// neither the med kit counter nor the offers are built.
void buildShop(eng::Engine& e, const SceneContent::Shop& tuning) {
    eng::GameObject* page = e.find(shop::kPage);
    if (!page) return;
    auto& medKits = page->addComponent<ShopMedKit>();
    medKits.price = tuning.medKitPrice;
    medKits.textCounter = at<eng::Text>(e, shop::kCount);
    medKits.textPrice = at<eng::Text>(e, shop::kTotal);
    medKits.buttonBuy = at<eng::Button>(e, shop::kBuy);
    medKits.buttonPlus = at<eng::Button>(e, shop::kPlus);
    medKits.buttonMinus = at<eng::Button>(e, shop::kMinus);
    for (const char* b : {shop::kPlus, shop::kMinus})
        if (eng::GameObject* o = e.find(b)) o->addComponent<PlusOrMinus>();
    // Looked up without a log line; if the panel is missing, both offers get null.
    auto* info = e.componentAt<InfoPanel>("Main_Canvas/InfoPanel");
    buildOffer<ShopAdsCoins>(e, shop::kCoinOffer, tuning.coinOffer, info);
    buildOffer<ShopAdsDetails>(e, shop::kDetailOffer, tuning.detailOffer, info);
}

}  // namespace

void MenuScene::build(eng::Engine& engine, SceneSet& set) {
    const SceneContent& c = set.content;
    SceneAssets& assets = *set.assets;

    auto& launch = engine.createObject("_Launch").addComponent<GameLaunch>();
    launch.prefData = set.prefData;
    launch.prefSounds = set.prefSounds;
    launch.clipMusicMenu = assets.clip(c.menu.music);

    eng::GameObject& general = engine.createObject(menu::kGeneral);
    auto& sounds = general.addComponent<MenuInterfaceSounds>();
    sounds.clipClick = assets.clip(c.menu.clipClick);
    sounds.clipClickNavigation = assets.clip(c.menu.clipClickNavigation);
    sounds.clipClickSelect = assets.clip(c.menu.clipClickSelect);
    sounds.clipStartLevel = assets.clip(c.menu.clipStartLevel);
    // PlayLevel gets a pointer to this manager before buildLevels fills it. That works because it
    // points to the component itself, so levels added later are seen.
    auto& manager = general.addComponent<MenuLevelsManager>();
    general.addComponent<ExitGame>();

    eng::GameObject& camera = engine.createObject(menu::kMainCamera);
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 0, -10});
    camera.addComponent<eng::Camera>().setBackgroundColor(c.menu.background);
    camera.addComponent<Bank>();
    camera.addComponent<PlayLevel>().levelsManager = &manager;
    addAdsManager(engine, c.shop);

    // Built with no parent, so the paths of its parts start at the canvas's own name and not under
    // a common root as in the level scene.
    eng::GameObject& canvas = UiLayout::build(engine, c.menu.canvas, nullptr, assets);
    canvas.addComponent<LoadScreenController>().prefLoadScreen = set.prefLoadScreen;
    buildSettings(engine, canvas);
    buildLevels(engine, set, manager);
    // Has to precede the workshop and the back navigation, which both take the pointer, null
    // included.
    MainNavigation* nav = buildNavigation(engine, set);
    buildInfoPanel(engine);
    WorkshopBuilder::build(engine, set, nav);
    buildShop(engine, c.shop);
    PickupsBuilder::addToMenu(engine, set.pickups);

    // Keys and controllers: the focus starts on Play; Escape leaves the
    // settings panel first, then returns to the main page, then quits.
    auto& scope = canvas.addComponent<eng::FocusScope>();
    scope.firstSelected = engine.find(menu::kPlayLevelButton);
    auto& back = canvas.addComponent<MenuBackNavigation>();
    back.navigation = nav;
    back.settings = canvas.getComponent<MenuSettingController>();
    back.menuScope = &canvas;
    // The settings panel gets a focus scope of its own, starting on the music slider, apart from
    // the canvas's scope. Without the panel `settingsScope` keeps its default.
    if (eng::GameObject* panel = engine.find("Main_Canvas/SettingsPanel")) {
        panel->addComponent<eng::FocusScope>().firstSelected =
            engine.find("Main_Canvas/SettingsPanel/MusicSlider");
        back.settingsScope = panel;
    }
}

}  // namespace vastyn
