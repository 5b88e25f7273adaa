/*
 * Reads the scene files and tuning.json into one SceneContent, checks them, and lists the texts,
 * sprites and sounds they name. load runs the readers in turn over one shared error list; a reader
 * notes a problem and carries on where it can, and load throws at the end if the list is not
 * empty. The layout readers first parse a canvas into a UiElement tree and then look up objects in
 * it by path, so those paths and the JSON have to agree. textKeys, sprites and sounds go over the
 * loaded content and pair a name with the place that uses it.
 */
#include "scenes/SceneContent.hpp"

#include "core/CameraTuning.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/HudPaths.hpp"
#include "scenes/ContentError.hpp"
#include "scenes/ContentReader.hpp"
#include "scenes/ResultsPaths.hpp"
#include "scenes/RevivalPaths.hpp"
#include "scenes/ShopPaths.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {
namespace {

using Json = ContentReader::Json;

// Every text key (or sprite) under `e`, named by its path.
template <class Pick>
void collect(const UiElement& e, const std::string& file, const std::string& parent, Pick pick,
             std::vector<SceneContent::Use>& out) {
    // A root is collected with an empty parent and starts the path with its own name:
    // "Main_Canvas", then its child as "Main_Canvas/MainMenu".
    const std::string path = parent.empty() ? e.name : parent + "/" + e.name;
    // An element for which pick finds nothing adds no entry, but its children are still visited
    // below.
    if (std::string name = pick(e); !name.empty()) out.push_back({name, file + " at " + path});
    for (const UiElement& c : e.children) collect(c, file, path, pick, out);
}

// Runs collect over the UI trees of the content: the menu and results canvases, the level's
// canvases, the tutorial picture and the boss's bar. A further tree has to be added here, or its
// texts and sprites stay out of textKeys and sprites.
template <class Pick>
std::vector<SceneContent::Use> collectAll(const SceneContent& c, Pick pick) {
    std::vector<SceneContent::Use> out;
    collect(c.menu.canvas, "scenes/menu.json", "", pick, out);
    collect(c.results.canvas, "scenes/results.json", "", pick, out);
    for (const UiElement& canvas : c.level.canvases)
        collect(canvas, "scenes/level.json", "", pick, out);
    // The parent "tutorial" goes in front of the picture's own name, so an entry points at that
    // section of the file.
    collect(c.level.tutorial.picture, "scenes/level.json", "tutorial", pick, out);
    collect(c.level.bossHealthBarr, "scenes/level.json", "", pick, out);
    return out;
}

}  // namespace

// Reads the plain settings first and the canvas next, because the navigation, the required objects
// and the workshop are checked against the parsed canvas. Fields are written straight into `menu`,
// so after an error it may be partly filled; load then throws instead of returning it.
void SceneContent::readMenu(const std::filesystem::path& dir, SceneContent::Menu& menu,
                            std::vector<std::string>& errors) {
    ContentReader r("scenes/menu.json", errors);
    auto doc = r.read(dir / "scenes" / "menu.json");
    if (!doc) return;
    // The keys read further down are listed here, so a new setting has to be added in both places.
    r.onlyKeys(
        *doc,
        {"music", "sounds", "background", "navigation", "levelPictures", "canvas", "workshop"}, "");
    menu.music = r.string(*doc, "music", "", true);
    menu.background = r.color(*doc, "background", "", menu.background);
    menu.levelPictureAtlas = r.string(*doc, "levelPictures", "", true, menu.levelPictureAtlas);
    if (doc->contains("sounds") && r.isObject((*doc)["sounds"], "sounds")) {
        const Json& s = (*doc)["sounds"];
        r.onlyKeys(s, {"click", "clickNavigation", "clickSelect", "startLevel"}, "sounds");
        menu.clipClick = r.string(s, "click", "sounds", true);
        menu.clipClickNavigation = r.string(s, "clickNavigation", "sounds", true);
        menu.clipClickSelect = r.string(s, "clickSelect", "sounds", true);
        menu.clipStartLevel = r.string(s, "startLevel", "sounds", true);
    } else if (!doc->contains("sounds")) {
        // Added only when the key is absent. If "sounds" is there but is not an object, neither
        // branch runs, and the report is left to isObject.
        r.error("", "\"sounds\" is missing");
    }
    if (!doc->contains("canvas")) {
        r.error("", "\"canvas\" is missing");
        // Without a canvas there is no tree to look in, so the navigation, the required objects
        // and the workshop are not checked in this run.
        return;
    }
    menu.canvas = UiLayout::parse(r, (*doc)["canvas"], "canvas");
    const UiElement& c = menu.canvas;
    if (doc->contains("navigation") && r.isObject((*doc)["navigation"], "navigation")) {
        const Json& n = (*doc)["navigation"];
        r.onlyKeys(n, {"spriteSelectMenu", "spriteUnSelectMenu", "pages"}, "navigation");
        menu.spriteSelectMenu = r.string(n, "spriteSelectMenu", "navigation", true);
        menu.spriteUnSelectMenu = r.string(n, "spriteUnSelectMenu", "navigation", true);
        // The test for presence comes first, so the [] lookups run only on a key that exists. An
        // empty list is refused as well, since the first entry is the main page.
        if (!n.contains("pages") || !n["pages"].is_array() || n["pages"].empty()) {
            r.error("navigation.pages", "must list the pages, the main page first");
        } else {
            // Pages keep the order of the file. An entry that is not an object is skipped, and the
            // others are still checked, each under its own index such as "navigation.pages[1]".
            for (size_t i = 0; i < n["pages"].size(); ++i) {
                const std::string w = "navigation.pages[" + std::to_string(i) + "]";
                const Json& p = n["pages"][i];
                if (!r.isObject(p, w)) continue;
                r.onlyKeys(p, {"button", "page"}, w);
                SceneContent::Menu::Page page{r.string(p, "button", w, true),
                                              r.string(p, "page", w, true)};
                // A name that came back empty is not looked up. A page's button needs the children
                // "Field" and "Icon" besides being a button itself; the page only has to exist.
                if (!page.button.empty()) {
                    UiLayout::require(r, c, page.button, UiLayout::kButton);
                    UiLayout::require(r, c, page.button + "/Field", UiLayout::kAny);
                    UiLayout::require(r, c, page.button + "/Icon", UiLayout::kAny);
                }
                if (!page.page.empty()) UiLayout::require(r, c, page.page, UiLayout::kAny);
                menu.pages.push_back(std::move(page));
            }
        }
    } else if (!doc->contains("navigation")) {
        r.error("", "\"navigation\" is missing");
    }
    // These paths begin with the canvas's own name, so the root element in menu.json has to be
    // called "Main_Canvas".
    UiLayout::require(r, c, "Main_Canvas", UiLayout::kCanvas);
    for (const char* b : {"Main_Canvas/MainMenu/PlayLevel", "Main_Canvas/MainMenu/Settings",
                          "Main_Canvas/MainMenu/ArrowLeft", "Main_Canvas/MainMenu/ArrowRight",
                          "Main_Canvas/SettingsPanel/Exit"})
        UiLayout::require(r, c, b, UiLayout::kButton);
    UiLayout::require(r, c, "Main_Canvas/MainMenu/Frame/Picture", UiLayout::kAny);
    UiLayout::require(r, c, "Main_Canvas/MainMenu/Description", UiLayout::kText);
    // Covers three stars, numbered from 0. The first needs "Main_Canvas/MainMenu/Stars/Star0/Star"
    // and "Main_Canvas/MainMenu/Stars/Star0/StarField".
    for (int k = 0; k < 3; ++k) {
        const std::string star = "Main_Canvas/MainMenu/Stars/Star" + std::to_string(k);
        UiLayout::require(r, c, star + "/Star", UiLayout::kAny);
        UiLayout::require(r, c, star + "/StarField", UiLayout::kAny);
    }
    UiLayout::require(r, c, "Main_Canvas/SettingsPanel/MusicSlider", UiLayout::kSlider);
    UiLayout::require(r, c, "Main_Canvas/SettingsPanel/GeneralSlider", UiLayout::kSlider);
    for (const char* t : {"Coins", "Details", "Kills", "Headshots", "HeroLevel"})
        UiLayout::require(r, c, std::string("Main_Canvas/InfoPanel/") + t + "/Value",
                          UiLayout::kText);
    UiLayout::require(r, c, "Main_Canvas/InfoPanel/HeroLevel/Bar/Fill", UiLayout::kAny);
    for (const char* b : {shop::kPlus, shop::kMinus, shop::kBuy})
        UiLayout::require(r, c, b, UiLayout::kButton);
    for (const char* t : {shop::kCount, shop::kTotal}) UiLayout::require(r, c, t, UiLayout::kText);
    // Both offers share one layout: a button with a reward text inside it, a counter text, and a
    // field for each of the active and inactive states.
    for (const char* offer : {shop::kCoinOffer, shop::kDetailOffer}) {
        const std::string o = offer;
        UiLayout::require(r, c, o + "/Offer", UiLayout::kButton);
        UiLayout::require(r, c, o + "/Offer/Reward", UiLayout::kText);
        UiLayout::require(r, c, o + "/Counter", UiLayout::kText);
        UiLayout::require(r, c, o + "/FieldActive", UiLayout::kAny);
        UiLayout::require(r, c, o + "/FieldNotActive", UiLayout::kAny);
    }
    // Comes after the canvas is parsed because the workshop's reader is given the canvas too.
    if (doc->contains("workshop"))
        WorkshopPage::read(r, (*doc)["workshop"], c, menu.workshop);
    else
        r.error("", "\"workshop\" is missing");
}

namespace {

// Parses the boss's bar and checks the two children it needs, "Bar" and "Field", which must both
// carry an image. Like the tutorial's picture, it is an element of its own outside the level's
// canvases, so the path checks in readLevel do not reach it.
void readBossHealthBarr(ContentReader& r, const Json& b, SceneContent::Level& level) {
    const std::string w = "bossHealthBarr";
    level.bossHealthBarr = UiLayout::parse(r, b, w);
    for (const char* part : {"Bar", "Field"}) {
        const UiElement* e = level.bossHealthBarr.find(part);
        if (!e || !e->image) r.error(w, std::string("needs an image child \"") + part + "\"");
    }
    const UiElement* bar = level.bossHealthBarr.find("Bar");
    // A missing "Bar", or one without an image, was already reported by the loop above, so this
    // test passes over it and only looks at the image's type.
    if (bar && bar->image && bar->image->type != UiElement::Image::Type::Filled)
        r.error(w + ".Bar", "must be a filled image: the boss's health fills it");
}

// Reads the tutorial's timing, slides and picture. The section may leave out the interval and the
// slides without an error here, but not the picture. An interval out of range is reported and
// reading goes on, so the slides and the picture are still checked.
void readTutorial(ContentReader& r, const Json& t, SceneContent::Tutorial& tutorial) {
    const std::string w = "tutorial";
    if (!r.isObject(t, w)) return;
    r.onlyKeys(t, {"interval", "slides", "picture"}, w);
    tutorial.interval = r.number(t, "interval", w, tutorial.interval);
    // Written as a negated comparison so that NaN is refused as well; a plain "< 0" would let it
    // through.
    if (!(tutorial.interval >= 0)) r.error("tutorial.interval", "must be 0 or more seconds");
    if (t.contains("slides")) {
        if (!t["slides"].is_array()) {
            r.error("tutorial.slides", "must be a list");
        } else {
            // Slides keep the order of the file, and an entry that is not an object is left out.
            // The caption is read with other rules than the sprite: it may be empty, and textKeys
            // then skips it.
            for (size_t i = 0; i < t["slides"].size(); ++i) {
                const std::string at = "tutorial.slides[" + std::to_string(i) + "]";
                const Json& s = t["slides"][i];
                if (!r.isObject(s, at)) continue;
                r.onlyKeys(s, {"sprite", "caption"}, at);
                tutorial.slides.push_back(
                    {r.string(s, "sprite", at, true), r.string(s, "caption", at, false)});
            }
        }
    }
    if (!t.contains("picture")) {
        r.error(w, "\"picture\" is missing");
        return;
    }
    tutorial.picture = UiLayout::parse(r, t["picture"], "tutorial.picture");
    if (!tutorial.picture.image) r.error("tutorial.picture", "must have an image");
    // The slides' words are shown in this one child, so it is needed even when no slide has a
    // caption.
    const UiElement* caption = tutorial.picture.find("Caption");
    if (!caption || !caption->text)
        r.error("tutorial.picture", "needs a text child \"Caption\" for the slides' words");
}

// The indicators the HUD's components are put on, and the weapon bar's pictures.
void readHudLayout(ContentReader& r, const Json& doc, const UiElement& root,
                   SceneContent::Level& level) {
    // `root` is the "Canvases" element that readLevel puts together, not a single canvas, so the
    // paths are looked up across the whole list of canvases.
    UiLayout::require(r, root, hud::kInfoPanel, UiLayout::kCanvas);
    // Two bars with two parts each give four images, and each of them must be of the filled kind.
    for (const char* bar : {hud::kHealthBarr, hud::kEnergyBarr})
        for (const char* part : {hud::kBarr, hud::kBarrEffect})
            UiLayout::require(r, root, std::string(bar) + "/" + part, UiLayout::kFilled);
    for (const char* text : {hud::kKillsText, hud::kHeadshotsText, hud::kExperienceText,
                             hud::kTimerText, hud::kWaveText})
        UiLayout::require(r, root, text, UiLayout::kText);
    for (const char* text : {hud::kAmmoMain, hud::kAmmoAdditional})
        UiLayout::require(r, root, std::string(controls::kAmmoPanel) + "/" + text, UiLayout::kText);
    // Element names end in their index, counted from 0. Each one must be an image and hold its own
    // ammo text.
    for (int i = 0; i < hud::kWeaponElements; ++i) {
        const std::string element =
            std::string(controls::kWeaponsBar) + "/" + hud::kWeaponElement + std::to_string(i);
        UiLayout::require(r, root, element, UiLayout::kImage);
        UiLayout::require(r, root, element + "/" + hud::kWeaponAmmoText, UiLayout::kText);
    }
    const std::string w = "weaponBar";
    if (!doc.contains(w)) {
        r.error("", "\"weaponBar\" is missing");
        return;
    }
    const Json& list = doc[w];
    // The count has to match exactly, because a picture belongs to the element with the same
    // index. With a wrong count no entry is read, and weaponBar stays as it was.
    if (!list.is_array() || list.size() != static_cast<size_t>(hud::kWeaponElements)) {
        r.error(w, "must list the pictures of the " + std::to_string(hud::kWeaponElements) +
                       " elements, one per weapon class");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = w + "[" + std::to_string(i) + "]";
        if (!r.isObject(list[i], at)) continue;
        r.onlyKeys(list[i], {"sprite", "spriteSelect"}, at);
        level.weaponBar.push_back(
            {r.string(list[i], "sprite", at, true), r.string(list[i], "spriteSelect", at, true)});
    }
}

}  // namespace

// Reads one section of tuning.json. Each section's reader opens the file again for itself, so none
// of them relies on another having run first.
void SceneContent::readHeroLevel(const std::filesystem::path& dir, HeroLevel& heroLevel,
                                 std::vector<std::string>& errors) {
    ContentReader r("tuning.json", errors);
    auto doc = r.read(dir / "tuning.json");
    if (!doc) return;
    if (!doc->contains("vastynLevel")) {
        r.error("", "\"vastynLevel\" is missing");
        return;
    }
    const Json& v = (*doc)["vastynLevel"];
    if (!r.isObject(v, "vastynLevel")) return;
    r.onlyKeys(v, {"experiencePerLevel"}, "vastynLevel");
    // Returns before the value is read, so heroLevel keeps its default when the key is absent.
    // load still fails because of the error noted here.
    if (!v.contains("experiencePerLevel")) {
        r.error("vastynLevel", "\"experiencePerLevel\" is missing");
        return;
    }
    // A scale of 0 would make every level free, and the level-up never end.
    heroLevel.experiencePerLevel =
        r.integer(v, "experiencePerLevel", "vastynLevel", heroLevel.experiencePerLevel, 1);
}

// Reads the HUD's section of tuning.json. Once the section is found to be an object, nothing stops
// the reading early, so several bad values are reported in one run.
void SceneContent::readHud(const std::filesystem::path& dir, Hud& hud,
                           std::vector<std::string>& errors) {
    ContentReader r("tuning.json", errors);
    auto doc = r.read(dir / "tuning.json");
    if (!doc) return;
    if (!doc->contains("hud")) {
        r.error("", "\"hud\" is missing");
        return;
    }
    const Json& v = (*doc)["hud"];
    if (!r.isObject(v, "hud")) return;
    r.onlyKeys(
        v, {"coeffKillHeadshot", "colorNotAmmo", "colorTextSelectWeapon", "offsetSelectPosition"},
        "hud");
    // Each absent key gets an error of its own, rather than only the first. The reads below then
    // run anyway, with the current values handed in as defaults.
    for (const char* key :
         {"coeffKillHeadshot", "colorNotAmmo", "colorTextSelectWeapon", "offsetSelectPosition"})
        if (!v.contains(key)) r.error("hud", std::string("\"") + key + "\" is missing");
    hud.coeffKillHeadshot = r.number(v, "coeffKillHeadshot", "hud", hud.coeffKillHeadshot);
    // Below 1 a headshot would take experience away; far above, a kill's worth overflows.
    if (!(hud.coeffKillHeadshot >= 1 && hud.coeffKillHeadshot <= 100))
        r.error("hud.coeffKillHeadshot",
                "must be from 1 to 100 (a headshot kill's worth in kills)");
    hud.colorNotAmmo = r.color(v, "colorNotAmmo", "hud", hud.colorNotAmmo);
    hud.colorTextSelectWeapon =
        r.color(v, "colorTextSelectWeapon", "hud", hud.colorTextSelectWeapon);
    hud.offsetSelectPosition = r.vec3(v, "offsetSelectPosition", "hud", hud.offsetSelectPosition);
}

// Reads two sections of tuning.json into one Shop: "ads" and "shop". A missing or malformed "ads"
// does not end the method, so the prices and offers are still checked; a missing "shop" does,
// since nothing after it could be read.
void SceneContent::readShopTuning(const std::filesystem::path& dir, Shop& shop,
                                  std::vector<std::string>& errors) {
    ContentReader r("tuning.json", errors);
    auto doc = r.read(dir / "tuning.json");
    if (!doc) return;
    if (!doc->contains("ads")) {
        r.error("", "\"ads\" is missing");
    } else if (const Json& a = (*doc)["ads"]; r.isObject(a, "ads")) {
        r.onlyKeys(a,
                   {"gameId", "rewardedPlacement", "interstitialPlacement", "loadInterstitialAds",
                    "loadRewardedAds"},
                   "ads");
        shop.gameId = r.string(a, "gameId", "ads", true);
        shop.rewardedPlacement = r.string(a, "rewardedPlacement", "ads", true);
        shop.interstitialPlacement = r.string(a, "interstitialPlacement", "ads", true);
        shop.loadInterstitialAds =
            r.boolean(a, "loadInterstitialAds", "ads", shop.loadInterstitialAds);
        shop.loadRewardedAds = r.boolean(a, "loadRewardedAds", "ads", shop.loadRewardedAds);
        // Two empty names are not reported as a clash. The counters of the two offers are compared
        // in the same way further down.
        if (!shop.rewardedPlacement.empty() && shop.rewardedPlacement == shop.interstitialPlacement)
            r.error("ads", "the rewarded and the interstitial placement must differ (both \"" +
                               shop.rewardedPlacement + "\")");
    }
    if (!doc->contains("shop")) {
        r.error("", "\"shop\" is missing");
        return;
    }
    const Json& s = (*doc)["shop"];
    if (!r.isObject(s, "shop")) return;
    r.onlyKeys(s, {"medKitPrice", "coinOffer", "detailOffer"}, "shop");
    // 99 kits at the price must still be a count of coins.
    constexpr int kMaxPrice = 1000000;
    // The lower limit of 1 is passed to the reader, while the upper one is tested by hand below.
    // At the highest price 99 kits cost 99 * 1000000 = 99000000 coins, well below the 2147483647
    // that a 32-bit int can hold.
    shop.medKitPrice = r.integer(s, "medKitPrice", "shop", shop.medKitPrice, 1);
    if (shop.medKitPrice > kMaxPrice) {
        r.error("shop.medKitPrice", "must be at most " + std::to_string(kMaxPrice) + " coins");
        // The price is brought back to the limit even though the error is noted, so no larger
        // value is left in `shop`.
        shop.medKitPrice = kMaxPrice;
    }
    // Each key is paired with a pointer to its field, so one loop body fills both offers in place.
    // An absent or malformed offer is skipped with `continue`, and the other one is still read.
    for (auto [key, offer] :
         {std::pair{"coinOffer", &shop.coinOffer}, std::pair{"detailOffer", &shop.detailOffer}}) {
        const std::string w = ContentReader::join("shop", key);
        if (!s.contains(key)) {
            r.error("shop", std::string("\"") + key + "\" is missing");
            continue;
        }
        const Json& o = s[key];
        if (!r.isObject(o, w)) continue;
        r.onlyKeys(o, {"reward", "counter", "views", "period"}, w);
        // The last argument is the least value accepted: a reward may be 0, but views and period
        // start at 1.
        offer->reward = r.integer(o, "reward", w, offer->reward, 0);
        offer->counter = r.string(o, "counter", w, true);
        offer->views = r.integer(o, "views", w, offer->views, 1);
        offer->period = r.integer(o, "period", w, offer->period, 1);
    }
    if (!shop.coinOffer.counter.empty() && shop.coinOffer.counter == shop.detailOffer.counter)
        r.error("shop", "the two offers need counters of their own (both \"" +
                            shop.coinOffer.counter + "\")");
}

// Reads the results screen's colour, sounds and canvas, then checks the canvas for the objects
// listed in ResultsPaths. Speeds and coefficients are not read here; readResultsTuning adds them
// to the same Results from tuning.json.
void SceneContent::readResults(const std::filesystem::path& dir, SceneContent::Results& results,
                               std::vector<std::string>& errors) {
    ContentReader r("scenes/results.json", errors);
    auto doc = r.read(dir / "scenes" / "results.json");
    if (!doc) return;
    r.onlyKeys(*doc, {"background", "sounds", "canvas"}, "");
    results.background = r.color(*doc, "background", "", results.background);
    if (doc->contains("sounds") && r.isObject((*doc)["sounds"], "sounds")) {
        const Json& s = (*doc)["sounds"];
        r.onlyKeys(s, {"victory", "defeat", "getStars", "levelUp", "countLoop", "click"}, "sounds");
        results.clipVictory = r.string(s, "victory", "sounds", true);
        results.clipDefeat = r.string(s, "defeat", "sounds", true);
        results.clipGetStars = r.string(s, "getStars", "sounds", true);
        results.clipLevelUp = r.string(s, "levelUp", "sounds", true);
        // The field and its key have different names: clipCikMonet is "countLoop" in the file, and
        // sounds() lists it under that key.
        results.clipCikMonet = r.string(s, "countLoop", "sounds", true);
        results.clipClick = r.string(s, "click", "sounds", true);
    } else if (!doc->contains("sounds")) {
        r.error("", "\"sounds\" is missing");
    }
    if (!doc->contains("canvas")) {
        r.error("", "\"canvas\" is missing");
        return;
    }
    // From here on the checks look in this tree, which is why a missing canvas ends the method
    // above.
    results.canvas = UiLayout::parse(r, (*doc)["canvas"], "canvas");
    const UiElement& c = results.canvas;
    namespace p = vastyn::results;
    UiLayout::require(r, c, p::kCanvas, UiLayout::kCanvas);
    for (const char* o :
         {p::kBackdropStrip, p::kVictoryPanel, p::kVictoryHeader, p::kDefeatPanel, p::kStars,
          p::kRewardPanel, p::kCoinIcon, p::kDetailIcon, p::kExperienceMarker, p::kLevelBarFill})
        UiLayout::require(r, c, o, UiLayout::kAny);
    for (const char* t : {p::kDefeatHeaderText, p::kCoinTotal, p::kDetailTotal})
        UiLayout::require(r, c, t, UiLayout::kText);
    // Slots are numbered from 0 to kStarSlots - 1. For each one the star, its field and the reward
    // group must exist, and the two amounts inside the group must be texts.
    for (int i = 0; i < p::kStarSlots; ++i) {
        const std::string slot = p::kStarSlot + std::to_string(i);
        for (const char* part : {"/Star", "/StarField", "/Reward"})
            UiLayout::require(r, c, slot + part, UiLayout::kAny);
        for (const char* text : {"/Reward/Coins", "/Reward/Details"})
            UiLayout::require(r, c, slot + text, UiLayout::kText);
    }
    // These three rows need an icon as well as a value; the two rows in the next loop need only
    // the value.
    for (const char* row : {p::kKills, p::kHeadshots, p::kExperience}) {
        UiLayout::require(r, c, std::string(row) + "/Icon", UiLayout::kAny);
        UiLayout::require(r, c, std::string(row) + "/Value", UiLayout::kText);
    }
    for (const char* row : {p::kHeadshotReward, p::kLevelBar})
        UiLayout::require(r, c, std::string(row) + "/Value", UiLayout::kText);
    for (const char* b : {p::kMainMenu, p::kRepeat, p::kX2})
        UiLayout::require(r, c, b, UiLayout::kButton);
    // find takes a path below the element it is called on, while the constant starts with the
    // canvas's name, so that name and its slash are cut off. For a canvas named "MainCanvas" the
    // cut is 11 characters. A fill that does not exist was already looked for by the kAny loop
    // above, so only its image is tested here.
    if (const UiElement* fill = c.find(std::string(p::kLevelBarFill).substr(c.name.size() + 1));
        fill && (!fill->image || fill->image->type != UiElement::Image::Type::Filled))
        r.error("", std::string("\"") + p::kLevelBarFill + "\" must be a filled image (the bar)");
}

// Completes the Results that readResults fills from the scene file, writing only the experience
// coefficient and the backdrop's motion.
void SceneContent::readResultsTuning(const std::filesystem::path& dir, Results& results,
                                     std::vector<std::string>& errors) {
    ContentReader r("tuning.json", errors);
    auto doc = r.read(dir / "tuning.json");
    if (!doc) return;
    if (!doc->contains("results")) {
        r.error("", "\"results\" is missing");
        return;
    }
    const Json& v = (*doc)["results"];
    if (!r.isObject(v, "results")) return;
    r.onlyKeys(v, {"coeffExperienceWin", "backdrop"}, "results");
    results.coeffExperienceWin =
        r.number(v, "coeffExperienceWin", "results", results.coeffExperienceWin);
    if (!(results.coeffExperienceWin >= 0))
        r.error("results.coeffExperienceWin", "must be 0 or more");
    // The backdrop is optional: without it, the speed, direction and repeat distance keep their
    // defaults and no error is noted.
    if (v.contains("backdrop") && r.isObject(v["backdrop"], "results.backdrop")) {
        const Json& b = v["backdrop"];
        const std::string w = "results.backdrop";
        r.onlyKeys(b, {"speedSprites", "direction", "repeatEvery"}, w);
        results.backdropSpeed = r.number(b, "speedSprites", w, results.backdropSpeed);
        results.backdropDirection = r.vec2(b, "direction", w, results.backdropDirection);
        results.backdropRepeatEvery = r.number(b, "repeatEvery", w, results.backdropRepeatEvery);
        // 0 is a valid value that turns the repeat off; negative values and NaN are refused.
        if (!(results.backdropRepeatEvery >= 0))
            r.error(ContentReader::join(w, "repeatEvery"),
                    "must be 0 (no repeat) or the units after which the tiles repeat");
    }
}

// Reads the parts that do not depend on the canvases first, so their errors are still found when
// the list of canvases is missing. The weapon bar is read later, inside readHudLayout, and is not
// checked in that case.
void SceneContent::readLevel(const std::filesystem::path& dir, SceneContent::Level& level,
                             std::vector<std::string>& errors) {
    ContentReader r("scenes/level.json", errors);
    auto doc = r.read(dir / "scenes" / "level.json");
    if (!doc) return;
    r.onlyKeys(*doc,
               {"camera", "interfaceSounds", "canvases", "weaponBar", "tutorial", "bossHealthBarr"},
               "");
    // The tutorial may be left out of the file, while the boss's bar below may not.
    if (doc->contains("tutorial")) readTutorial(r, (*doc)["tutorial"], level.tutorial);
    if (doc->contains("bossHealthBarr"))
        readBossHealthBarr(r, (*doc)["bossHealthBarr"], level);
    else
        r.error("", "\"bossHealthBarr\" is missing");
    // Without this section the camera keeps its defaults. Its position and size are not read here:
    // load sets them afterwards from CameraTuning.
    if (doc->contains("camera") && r.isObject((*doc)["camera"], "camera")) {
        const Json& c = (*doc)["camera"];
        auto& cam = level.camera;
        // Where it stands from the hero and how much it shows are in tuning.json.
        r.onlyKeys(c, {"speed", "countPushes", "playerTracking", "background"}, "camera");
        cam.speed = r.number(c, "speed", "camera", cam.speed);
        cam.countPushes = r.integer(c, "countPushes", "camera", cam.countPushes, 0);
        cam.playerTracking = r.boolean(c, "playerTracking", "camera", cam.playerTracking);
        cam.background = r.color(c, "background", "camera", cam.background);
    }
    if (doc->contains("interfaceSounds") &&
        r.isObject((*doc)["interfaceSounds"], "interfaceSounds")) {
        const Json& s = (*doc)["interfaceSounds"];
        r.onlyKeys(s, {"clipClick", "clipTimer"}, "interfaceSounds");
        // An empty name is no trouble later on, since sounds() leaves it out.
        level.clipClick = r.string(s, "clipClick", "interfaceSounds", false);
        level.clipTimer = r.string(s, "clipTimer", "interfaceSounds", false);
    }
    if (!doc->contains("canvases") || !(*doc)["canvases"].is_array()) {
        r.error("", "\"canvases\" must be a list of canvases");
        return;
    }
    for (const Json& c : (*doc)["canvases"])
        level.canvases.push_back(UiLayout::parse(r, c, "canvases"));
    // A temporary parent that lets one path reach any canvas, as in "Canvases/CanvasPause/Play".
    // It holds a copy of the list, so it has to be filled after the last canvas is parsed, and
    // changes made to it would not reach level.canvases.
    UiElement root;
    root.name = "Canvases";
    root.children = level.canvases;
    UiLayout::require(r, root, "Canvases/CanvasPanel", UiLayout::kCanvas);
    UiLayout::require(r, root, "Canvases/CanvasPanel/Pause", UiLayout::kButton);
    UiLayout::require(r, root, "Canvases/CanvasPause", UiLayout::kCanvas);
    for (const char* b : {"Canvases/CanvasPause/Play", "Canvases/CanvasPause/Restart",
                          "Canvases/CanvasPause/MainMenu"})
        UiLayout::require(r, root, b, UiLayout::kButton);
    UiLayout::require(r, root, "Canvases/CanvasPause/Volume/MusicSlider", UiLayout::kSlider);
    UiLayout::require(r, root, "Canvases/CanvasPause/Volume/GeneralSlider", UiLayout::kSlider);
    UiLayout::require(r, root, "Canvases/CanvasPause/Volume/MusicToggle", UiLayout::kToggle);
    UiLayout::require(r, root, "Canvases/CanvasPause/Volume/GeneralToggle", UiLayout::kToggle);
    UiLayout::require(r, root, "Canvases/CanvasScreenLoading", UiLayout::kCanvas);
    readHudLayout(r, *doc, root, level);
    UiLayout::require(r, root, revival::kCanvas, UiLayout::kCanvas);
    for (const char* o : {revival::kPanel, revival::kHeader, revival::kTimer})
        UiLayout::require(r, root, o, UiLayout::kAny);
    UiLayout::require(r, root, revival::kTimerText, UiLayout::kText);
    for (const char* b : {revival::kRevive, revival::kSkip})
        UiLayout::require(r, root, b, UiLayout::kButton);
    // find works below `root`, so "Canvases/" (8 letters and the slash, 9 characters) is cut off
    // the path. Unlike the bar on the results screen, this one is not in a loop of required
    // objects above, so a missing element has to be caught here too.
    const UiElement* bar = root.find(std::string(revival::kTimerBar).substr(root.name.size() + 1));
    if (!bar || !bar->image || bar->image->type != UiElement::Image::Type::Filled)
        r.error("", std::string("\"") + revival::kTimerBar + "\" must be a filled image (the bar)");
}

// Gives the complete content or throws ContentError with the problems gathered from the readers,
// so several mistakes can be mended after a single run. Content with errors is never returned,
// which is why the readers may leave fields half filled.
SceneContent SceneContent::load(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    SceneContent content;
    content.levels = LevelList::load(contentDir, errors);
    readMenu(contentDir, content.menu, errors);
    readResults(contentDir, content.results, errors);
    readResultsTuning(contentDir, content.results, errors);
    readLevel(contentDir, content.level, errors);
    readHeroLevel(contentDir, content.heroLevel, errors);
    readHud(contentDir, content.hud, errors);
    readShopTuning(contentDir, content.shop, errors);
    const CameraTuning framing =
        CameraTuning::load(contentDir / "tuning.json", "tuning.json", errors);
    // The camera's offset and size come from tuning.json and are joined here with the rest of the
    // camera's settings from level.json.
    content.level.camera.position = framing.offset;
    content.level.camera.orthographicSize = framing.orthographicSize;
    if (!errors.empty()) throw ContentError(std::move(errors));
    return content;
}

// Lists the text keys that the content uses, each with the place that names it. A key used in two
// places appears twice. Keys come from the UI trees, the slides' captions, the levels and the
// workshop.
std::vector<SceneContent::Use> SceneContent::textKeys() const {
    auto out =
        collectAll(*this, [](const UiElement& e) { return e.text ? e.text->key : std::string(); });
    for (size_t i = 0; i < level.tutorial.slides.size(); ++i)
        if (!level.tutorial.slides[i].caption.empty())
            out.push_back({level.tutorial.slides[i].caption,
                           "scenes/level.json at tutorial.slides[" + std::to_string(i) + "]"});
    // Level names are not written in the file: the key is made from the position, "Level0" for the
    // first level. Moving a level in levels.json therefore changes the text it gets.
    for (size_t i = 0; i < levels.levels.size(); ++i)
        out.push_back({"Level" + std::to_string(i), "levels.json, level " + std::to_string(i)});
    for (auto& [key, by] : menu.workshop.textKeys()) out.push_back({key, by});
    return out;
}

// Lists sprites in the same way as textKeys lists keys, with repeats kept. Sprites named outside
// the UI trees are added by hand below, so a new setting that names one needs a line here.
std::vector<SceneContent::Use> SceneContent::sprites() const {
    auto out = collectAll(
        *this, [](const UiElement& e) { return e.image ? e.image->sprite : std::string(); });
    // Unlike captions, the slides' sprites are added without a test for an empty name.
    for (size_t i = 0; i < level.tutorial.slides.size(); ++i)
        out.push_back({level.tutorial.slides[i].sprite,
                       "scenes/level.json at tutorial.slides[" + std::to_string(i) + "]"});
    for (const char* which : {"spriteSelectMenu", "spriteUnSelectMenu"}) {
        const std::string& sprite = std::string(which) == "spriteSelectMenu"
                                        ? menu.spriteSelectMenu
                                        : menu.spriteUnSelectMenu;
        if (!sprite.empty())
            out.push_back({sprite, std::string("scenes/menu.json at navigation.") + which});
    }
    // Joins the atlas from menu.json and the level's picture into the "atlas/sprite" form that
    // SceneAssets::sprite splits again.
    for (const LevelList::Level& l : levels.levels)
        out.push_back({menu.levelPictureAtlas + "/" + l.picture, "levels.json at " + l.house});
    for (size_t i = 0; i < level.weaponBar.size(); ++i) {
        const std::string at = "scenes/level.json at weaponBar[" + std::to_string(i) + "].";
        out.push_back({level.weaponBar[i].sprite, at + "sprite"});
        out.push_back({level.weaponBar[i].spriteSelect, at + "spriteSelect"});
    }
    for (auto& [sprite, by] : menu.workshop.sprites()) out.push_back({sprite, by});
    return out;
}

// Clips are plain fields and not part of the UI trees, so nothing collects them automatically: a
// new one has to be added to this list. Empty names are dropped by `add`, and a clip used in
// several places is listed for each of them.
std::vector<SceneContent::Use> SceneContent::sounds() const {
    std::vector<Use> out;
    auto add = [&](const std::string& clip, const std::string& by) {
        if (!clip.empty()) out.push_back({clip, by});
    };
    add(menu.music, "scenes/menu.json at music");
    add(menu.clipClick, "scenes/menu.json at sounds.click");
    add(menu.clipClickNavigation, "scenes/menu.json at sounds.clickNavigation");
    add(menu.clipClickSelect, "scenes/menu.json at sounds.clickSelect");
    add(menu.clipStartLevel, "scenes/menu.json at sounds.startLevel");
    add(results.clipVictory, "scenes/results.json at sounds.victory");
    add(results.clipDefeat, "scenes/results.json at sounds.defeat");
    add(results.clipGetStars, "scenes/results.json at sounds.getStars");
    add(results.clipLevelUp, "scenes/results.json at sounds.levelUp");
    add(results.clipCikMonet, "scenes/results.json at sounds.countLoop");
    add(results.clipClick, "scenes/results.json at sounds.click");
    add(level.clipClick, "scenes/level.json at interfaceSounds.clipClick");
    add(level.clipTimer, "scenes/level.json at interfaceSounds.clipTimer");
    // Each level's music is listed under its house, so two levels that share a track give two
    // entries.
    for (const LevelList::Level& l : levels.levels) add(l.music, "levels.json at " + l.house);
    return out;
}

}  // namespace vastyn
