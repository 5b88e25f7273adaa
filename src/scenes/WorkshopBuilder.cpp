/*
 * Fills a workshop page already present in the scene: it finds objects by path, attaches the
 * controllers that drive them and hands over their sprites, texts, numbers and click handlers. The
 * Build struct carries the same five references through one step per part of the page. The steps
 * share no objects in C++; they meet through scene paths and templates, so a path changed in the
 * layout must change here too. Order matters in two places: weapon templates are made before the
 * catalogue looks them up, and the upgrade and elite controllers are attached before back
 * navigation fetches them.
 */
#include "scenes/WorkshopBuilder.hpp"

#include <string>

#include "hero/NamedFrames.hpp"
#include "menu/MainNavigation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusScope.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneSet.hpp"
#include "scenes/UiLayout.hpp"
#include "weapons/WeaponsBuilder.hpp"
#include "workshop/AnimationImageBigWeapon.hpp"
#include "workshop/EliteStatusInfoController.hpp"
#include "workshop/EliteStatusStar.hpp"
#include "workshop/GenerationBackgoundImage.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/NavigationWeaponsMenu.hpp"
#include "workshop/UnlockElement.hpp"
#include "workshop/UpgradeElement.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WeaponInfo.hpp"
#include "workshop/WeaponMenuAvailabilityController.hpp"
#include "workshop/WeaponStats.hpp"
#include "workshop/WorkshopBackNavigation.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace vastyn {
namespace {

// What the builders of one page share.
struct Build {
    // All five are references, so a Build must not outlive the call that made it. Click handlers
    // therefore capture component pointers and never a Build.
    eng::Engine& e;
    SceneSet& set;
    const WorkshopPage& page;
    const WorkshopContent& catalogue;
    SceneAssets& assets;
};

// Gives null both when the object is absent and when it lacks the component, and logs the same
// line for either case. Callers store the null or test it before use, so one wrong path costs a
// log line and not the whole page.
template <class T>
T* at(eng::Engine& e, const std::string& path) {
    eng::GameObject* o = e.find(path);
    T* t = o ? o->getComponent<T>() : nullptr;
    if (!t) eng::Log::line("Workshop: nothing of the kind needed at '" + path + "'");
    return t;
}

// A button that fades or hides by the workshop's own rules, not by being disabled.
eng::Button* plainButton(eng::Engine& e, const std::string& path) {
    eng::Button* b = at<eng::Button>(e, path);
    // A null from the lookup passes straight through, so the result can be stored in a controller
    // field without a test here.
    if (b) b->disabledColor = {1, 1, 1, 1};
    return b;
}

// Adds one WeaponInfo child to the shelf for each weapon known to both the weapons list and the
// workshop catalogue, in the order of the weapons list. Without a shelf it returns before the
// templates are built.
void buildCatalogue(Build& b) {
    eng::GameObject* shelf = b.e.find(std::string(workshop::kWeaponsMenu) + "/Catalogue");
    if (!shelf) return;
    // The templates live for the process; the level copies them.
    buildWeaponTemplates(b.e, b.set.weapons);
    for (const WeaponsContent::Weapon& w : b.set.weapons.weapons) {
        const WorkshopContent::Weapon* c = b.catalogue.find(w.id);
        // The catalogue keeps only entries that parsed without errors, so a weapon may exist here
        // with no workshop part. It then gets no shelf child.
        if (!c) continue;
        auto& info = shelf->createChild(weaponTemplateName(w.id)).addComponent<WeaponInfo>();
        info.intIdentifier = w.id;
        // This lookup depends on buildWeaponTemplates having run above; the shelf child and the
        // template share one name but are separate objects.
        info.prefWeapon = b.e.findTemplate(weaponTemplateName(w.id));
        info.numClass = w.weaponClass;
        info.level = w.level;
        const std::string user = "The workshop's weapon " + std::to_string(w.id);
        const std::vector<eng::SpritePtr> frames = namedFrames(b.e, c->picture, user);
        // The sprite array has a fixed size. Missing frames become null and surplus ones are
        // ignored: with two frames found, slots 0 and 1 are filled and any later slot is null.
        for (size_t k = 0; k < info.bigSpriteWeapon.size(); ++k)
            info.bigSpriteWeapon[k] = k < frames.size() ? frames[k] : nullptr;
        info.price = c->price;
        info.buyWeapon = c->owned;
        info.selectWeapon = c->selected;
        info.locked = c->locked;
        info.availabilityLevel = c->heroLevel;
        // Every visit starts from the authored flags, never from what a last
        // visit bought.
        info.moduls = std::make_shared<std::vector<bool>>(c->values.size(), false);
        // Prices, values, texts and positions are parallel lists: index k means the same module in
        // all of them, and in the flags above. Reordering one alone would attach a price or text
        // to the wrong marker.
        info.priceModuls = c->prices;
        info.modulsUpgradeValue = c->values;
        for (const std::string& key : c->texts) info.infoModuls.push_back(b.assets.text(key));
        info.posModuls = c->positions;
        // Stat k is the one that module k upgrades, so this copy must keep the order of the
        // weapon's stats.
        for (size_t k = 0; k < info.baseStats.size(); ++k) info.baseStats[k] = w.stats[k];
        info.descriptionEliteStatus = b.assets.text(c->elite);
        info.clipShot = b.assets.clip(w.clipShot);
        info.nameWeapon = b.assets.text(c->name);
    }
}

// Binds the class tabs and the two level arrows to one NavigationWeaponsMenu. Handlers capture the
// component's address, and the component is also passed as the first argument of subscribe.
void buildNavigation(Build& b, eng::GameObject& menu) {
    const std::string m = workshop::kWeaponsMenu;
    auto& nav = menu.addComponent<NavigationWeaponsMenu>();
    nav.textClass = at<eng::Text>(b.e, std::string(workshop::kShowcase) + "/ClassName");
    nav.trInfoPanel = b.e.find(workshop::kShowcase);
    nav.trBackground = b.e.find(std::string(workshop::kPage) + "/Background");
    nav.offsetInfoPanel = b.catalogue.offsetInfoPanel;
    nav.offsetBackground = b.catalogue.offsetBackground;
    nav.offsetSelectClassWeaponPosition = b.catalogue.offsetSelectClassWeaponPosition;
    // This path is searched in the parsed layout, not in the live scene, so it starts below the
    // canvas. It supplies each tab's authored resting position; a tab not found there keeps the
    // default position.
    const UiElement* tabs = b.set.content.menu.canvas.find("Weapons/WeaponsMenu/Tabs");
    NavigationWeaponsMenu* n = &nav;
    // The index ties data, scene and handler together: entry 2 of the page's tabs binds to
    // Tabs/Tab2, and clicking it calls NewSelectClass(2).
    for (size_t k = 0; k < b.page.tabs.size(); ++k) {
        const std::string path = m + "/Tabs/Tab" + std::to_string(k);
        NavigationWeaponsMenu::NavClassButton tab;
        tab.trButton = b.e.find(path);
        tab.imageButton = at<eng::Image>(b.e, path);
        tab.button = plainButton(b.e, path);
        if (const UiElement* t = tabs ? tabs->find("Tab" + std::to_string(k)) : nullptr)
            tab.standartPosition = eng::Vec3(t->rect.position);
        tab.sprite0 = b.assets.sprite(b.page.tabs[k].sprite0);
        tab.sprite1 = b.assets.sprite(b.page.tabs[k].sprite1);
        tab.keyLocalizatedNameClass = b.page.tabs[k].name;
        if (eng::Button* button = tab.button.get()) {
            // Copied so that the handler can hold it by value. A reference to the loop counter
            // would dangle once the loop ends.
            const int number = static_cast<int>(k);
            button->onClick.subscribe(n, [n, number] { n->NewSelectClass(number); });
        }
        // Moved only after the last use of tab; the handler holds n and number, and nothing inside
        // tab.
        nav.classButtons.push_back(std::move(tab));
    }
    if (auto* left = at<eng::Button>(b.e, m + "/Previous"))
        left->onClick.subscribe(n, [n] { n->PreviousLevel(); });
    if (auto* right = at<eng::Button>(b.e, m + "/Next"))
        right->onClick.subscribe(n, [n] { n->NextLevel(); });
}

// Attaches the controller for buying, selecting and unlocking. It is also given the big picture,
// the elite description and the stats title, which lie outside the Availability branch, so it
// shares those objects with other parts of the page.
void buildAvailability(Build& b, eng::GameObject& menu) {
    const std::string a = std::string(workshop::kShowcase) + "/Availability";
    auto& av = menu.addComponent<WeaponMenuAvailabilityController>();
    av.buttonBuyWeapon = plainButton(b.e, a + "/BuyButton");
    av.buttonSelectWeapon = plainButton(b.e, a + "/SelectButton");
    av.goButtonBuyWeapon = b.e.find(a + "/BuyButton");
    av.goButtonSelectWeapon = b.e.find(a + "/SelectButton");
    av.imageButtonBuyWeapon = at<eng::Image>(b.e, a + "/BuyButton");
    av.imageButtonSelectWeapon = at<eng::Image>(b.e, a + "/SelectButton");
    av.textButtonBuyWeapon = at<eng::Text>(b.e, a + "/BuyButton/Price");
    av.goLockObject = b.e.find(a + "/LockArea");
    av.goLock = b.e.find(a + "/LockArea/Padlock/Lock");
    av.goUnlock = b.e.find(a + "/LockArea/Padlock/Unlock");
    // The padlock is the parent of both the Lock and Unlock objects, so moving it carries
    // whichever is shown.
    av.trLock = b.e.find(a + "/LockArea/Padlock");
    av.imageLockField = at<eng::Image>(b.e, a + "/LockArea");
    av.textLock = at<eng::Text>(b.e, a + "/LockArea/Text");
    av.imageBigWeapon = at<eng::Image>(b.e, workshop::kBigWeapon);
    av.textDescriptionEliteStatus = at<eng::Text>(
        b.e, std::string(workshop::kEliteStatus) + "/BlackBackground/TextField/Description");
    av.textNameWeapon = at<eng::Text>(b.e, std::string(workshop::kStats) + "/Title");
    if (eng::GameObject* shards = b.e.find(a + "/Fragments"))
        for (size_t k = 0; k < shards->childCount(); ++k) {
            // Every child of Fragments becomes an unlock element, with or without an authored
            // direction. With six children and four directions, children 4 and 5 keep the
            // component's default direction.
            auto& f = shards->child(k)->addComponent<UnlockElement>();
            if (k < b.page.fragments.size()) f.direction = eng::Vec3(b.page.fragments[k]);
            av.unlockElements.emplace_back(&f);
        }
}

// A template made once for the process: the element built under a holder of
// that name, the element itself being what is copied.
eng::GameObject* madeTemplate(Build& b, const char* name, const UiElement& element) {
    // Null means there is no holder or no child of that name in it; both callers then build the
    // template.
    eng::GameObject* t = b.e.findTemplate(name);
    return t ? t->findChild(element.name) : nullptr;
}

// Returns the element inside the holder, not the holder, on the first call and on later ones
// alike. The UpgradeElement component is added only when building, so reuse does not add a second
// one.
eng::GameObject& markerTemplate(Build& b) {
    if (eng::GameObject* made = madeTemplate(b, "UpgradeElement", b.page.marker)) return *made;
    eng::GameObject& t = b.e.createTemplate("UpgradeElement");
    eng::GameObject& root = UiLayout::build(b.e, b.page.marker, &t, b.assets);
    root.addComponent<UpgradeElement>();
    if (eng::GameObject* element = root.findChild("Element"))
        if (auto* button = element->getComponent<eng::Button>())
            button->disabledColor = {1, 1, 1, 1};
    return root;
}

// Sets up the module markers, their info box and the upgrade button. The marker prefab comes from
// a process-wide template, so it can be handed over by pointer.
void buildUpgrade(Build& b) {
    const std::string u = workshop::kUpgrade;
    eng::GameObject* o = b.e.find(u);
    if (!o) return;
    auto& up = o->addComponent<UpgradeElementsController>();
    up.prefUpgradeElement = &markerTemplate(b);
    up.spritePlus = b.assets.sprite(b.page.markerPlus);
    up.spriteMark = b.assets.sprite(b.page.markerMark);
    up.goInfoUpgradeElement = b.e.find(u + "/Info");
    up.textInfoUpgradeElement = at<eng::Text>(b.e, u + "/Info/Text");
    up.goButtonUpgrade = b.e.find(u + "/ButtonUpgrade");
    up.textButtonUpgrade = at<eng::Text>(b.e, u + "/ButtonUpgrade/Price");
    up.buttonUnSelectUpgradeElement =
        at<eng::Button>(b.e, std::string(workshop::kWeaponsMenu) + "/Backdrop");
    // The backdrop starts inactive and not interactable, and is excluded from key navigation. Once
    // the page enables it, a click on it deselects the current marker.
    if (eng::Button* backdrop = up.buttonUnSelectUpgradeElement.get()) {
        backdrop->navigable = false;
        backdrop->disabledColor = {1, 1, 1, 1};
        backdrop->setInteractable(false);
        backdrop->gameObject().setActive(false);
        UpgradeElementsController* c = &up;
        backdrop->onClick.subscribe(c, [c] { c->UnSelectUpgradeElement(); });
    }
}

void buildStats(Build& b) {
    const std::string s = workshop::kStats;
    eng::GameObject* o = b.e.find(s);
    if (!o) return;
    auto& stats = o->addComponent<WeaponStats>();
    // The controller's array fixes the number of rows, and row k must be named Field followed by k
    // in the layout. The row object is both the rectangle and the background image; its two texts
    // are children.
    for (size_t k = 0; k < stats.characteristicsField.size(); ++k) {
        const std::string f = s + "/Field" + std::to_string(k);
        WeaponStats::CharacteristicsField& field = stats.characteristicsField[k];
        field.thisRectTransform = b.e.find(f);
        field.imageBackground = at<eng::Image>(b.e, f);
        field.textValue = at<eng::Text>(b.e, f + "/Value");
        field.textUpgradeValue = at<eng::Text>(b.e, f + "/UpgradeValue");
    }
    stats.spriteNotBuy = b.assets.sprite(b.page.statNotBought);
    // Appended in the page's order, which fixes the index of each sprite in the controller.
    for (const std::string& sprite : b.page.statBought)
        stats.spritesBuy.push_back(b.assets.sprite(sprite));
    for (const std::string& sprite : b.page.statChosen)
        stats.spritesSelect.push_back(b.assets.sprite(sprite));
    stats.colorTextNotBuy = b.page.textNotBought;
    stats.colorsBuy = b.page.textBought;
    stats.offSetSelectWeaponStat = b.catalogue.offSetSelectWeaponStat;
}

// Wires the elite status panel: the question mark opens it, the exit button closes it, and a modal
// focus scope covers it in between.
void buildElite(Build& b) {
    const std::string p = workshop::kEliteStatus;
    eng::GameObject* o = b.e.find(p);
    if (!o) return;
    auto& elite = o->addComponent<EliteStatusInfoController>();
    const std::string panel = p + "/BlackBackground";
    const std::string box = panel + "/TextField";
    elite.imageCrystal = at<eng::Image>(b.e, p + "/Crystal");
    elite.trCrystal = b.e.find(p + "/Crystal");
    elite.goStar = b.e.find(p + "/Star");
    // The same object goes into both fields, one for each way the controller uses it.
    elite.trStar = elite.goStar;
    if (eng::GameObject* star = elite.goStar.get()) star->addComponent<EliteStatusStar>();
    elite.buttonQestionMark = plainButton(b.e, p + "/QuestionMark");
    elite.imageQestionMark = at<eng::Image>(b.e, p + "/QuestionMark");
    elite.goBlackBackground = b.e.find(panel);
    elite.imageBlackBackground = at<eng::Image>(b.e, panel);
    elite.goTextField = b.e.find(box);
    elite.imageTextField = at<eng::Image>(b.e, box);
    // Gathers the texts below the box. That branch also contains the Description text given to the
    // availability controller, so both controllers hold it.
    if (eng::GameObject* field = elite.goTextField.get())
        for (eng::Text* t : field->getComponentsInChildren<eng::Text>(true))
            elite.textInfo.emplace_back(t);
    elite.goButtonExit = b.e.find(box + "/ButtonExit");
    elite.imageButtonExit = at<eng::Image>(b.e, box + "/ButtonExit");
    EliteStatusInfoController* c = &elite;
    if (eng::Button* q = elite.buttonQestionMark.get())
        q->onClick.subscribe(c, [c] { c->ViewInfo(); });
    if (auto* exit = at<eng::Button>(b.e, box + "/ButtonExit"))
        exit->onClick.subscribe(c, [c] { c->UnViewInfo(); });
    // Keys and the controller stay on the panel while it is up.
    if (eng::GameObject* backdrop = elite.goBlackBackground.get()) {
        auto& scope = backdrop->addComponent<eng::FocusScope>();
        scope.modal = true;
        // Focus starts on the exit button, so the panel can be closed at once by keys or
        // controller.
        scope.firstSelected = b.e.find(box + "/ButtonExit");
    }
}

// Follows the same reuse pattern as markerTemplate, but the picture needs no extra component.
eng::GameObject& pictureTemplate(Build& b) {
    if (eng::GameObject* made =
            madeTemplate(b, "WorkshopBackgroundImage", b.page.backgroundPicture))
        return *made;
    eng::GameObject& t = b.e.createTemplate("WorkshopBackgroundImage");
    return UiLayout::build(b.e, b.page.backgroundPicture, &t, b.assets);
}

void buildBackground(Build& b) {
    eng::GameObject* o = b.e.find(std::string(workshop::kPage) + "/Background");
    if (!o) return;
    auto& background = o->addComponent<GenerationBackgoundImage>();
    // The count comes from the catalogue, while the sprites and the picture layout below come from
    // the page.
    background.countActiveImage = b.catalogue.countActiveImage;
    for (const std::string& s : b.page.backgroundSprites)
        background.sprites.push_back(b.assets.sprite(s));
    background.prefImage = &pictureTemplate(b);
}

}  // namespace

// Without the weapons menu nothing is attached, not even the page's focus scope. set.assets must
// be non-null, because it is dereferenced to fill Build.
void WorkshopBuilder::build(eng::Engine& engine, SceneSet& set, MainNavigation* navigation) {
    eng::GameObject* menu = engine.find(workshop::kWeaponsMenu);
    if (!menu) {
        eng::Log::line("Workshop: no page at '" + std::string(workshop::kWeaponsMenu) + "'");
        return;
    }
    // Filled by position, so this order must match the order of Build's fields.
    Build b{engine, set, set.content.menu.workshop, set.workshop, *set.assets};
    auto& manager = menu->addComponent<MenuWeaponsManager>();
    manager.maxLevelWeapon = b.catalogue.maxLevelWeapon;
    buildAvailability(b, *menu);
    buildNavigation(b, *menu);
    buildCatalogue(b);
    if (eng::GameObject* picture = engine.find(workshop::kBigWeapon)) {
        picture->addComponent<AnimationImageBigWeapon>();
        // Scales width and height alike and leaves depth at 1.
        const float s = b.page.pictureScale;
        picture->transform().setLocalScale({s, s, 1});
    }
    buildUpgrade(b);
    buildStats(b);
    buildElite(b);
    buildBackground(b);

    // Keys and the controller: the arrows first; Escape lets go of what is
    // open on the page before it leaves.
    if (eng::GameObject* page = engine.find(workshop::kPage)) {
        page->addComponent<eng::FocusScope>().firstSelected =
            engine.find(std::string(workshop::kWeaponsMenu) + "/Next");
        auto& back = page->addComponent<WorkshopBackNavigation>();
        back.navigation = navigation;
        // Finds the controllers that buildUpgrade and buildElite attached, so this block has to
        // stay after both.
        back.upgrade = engine.componentAt<UpgradeElementsController>(workshop::kUpgrade);
        back.elite = engine.componentAt<EliteStatusInfoController>(workshop::kEliteStatus);
        // The same object on which buildElite put the modal scope.
        back.panelScope = engine.find(std::string(workshop::kEliteStatus) + "/BlackBackground");
    }
}

}  // namespace vastyn
