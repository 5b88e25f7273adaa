#include "scenes/SceneContent.hpp"

#include "core/CameraTuning.hpp"
#include "scenes/ContentError.hpp"
#include "scenes/ContentReader.hpp"
#include "scenes/ResultsPaths.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {
namespace {

using Json = ContentReader::Json;

// Every text key (or sprite) under `e`, named by its path.
template <class Pick>
void collect(const UiElement& e, const std::string& file, const std::string& parent, Pick pick,
             std::vector<SceneContent::Use>& out) {
    const std::string path = parent.empty() ? e.name : parent + "/" + e.name;
    if (std::string name = pick(e); !name.empty()) out.push_back({name, file + " at " + path});
    for (const UiElement& c : e.children) collect(c, file, path, pick, out);
}

template <class Pick>
std::vector<SceneContent::Use> collectAll(const SceneContent& c, Pick pick) {
    std::vector<SceneContent::Use> out;
    collect(c.menu.canvas, "scenes/menu.json", "", pick, out);
    collect(c.results.canvas, "scenes/results.json", "", pick, out);
    for (const UiElement& canvas : c.level.canvases)
        collect(canvas, "scenes/level.json", "", pick, out);
    collect(c.level.tutorial.picture, "scenes/level.json", "tutorial", pick, out);
    return out;
}

}  // namespace

void SceneContent::readMenu(const std::filesystem::path& dir, SceneContent::Menu& menu,
                            std::vector<std::string>& errors) {
    ContentReader r("scenes/menu.json", errors);
    auto doc = r.read(dir / "scenes" / "menu.json");
    if (!doc) return;
    r.onlyKeys(*doc, {"music", "sounds", "background", "navigation", "levelPictures", "canvas"},
               "");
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
        r.error("", "\"sounds\" is missing");
    }
    if (!doc->contains("canvas")) {
        r.error("", "\"canvas\" is missing");
        return;
    }
    menu.canvas = UiLayout::parse(r, (*doc)["canvas"], "canvas");
    const UiElement& c = menu.canvas;
    if (doc->contains("navigation") && r.isObject((*doc)["navigation"], "navigation")) {
        const Json& n = (*doc)["navigation"];
        r.onlyKeys(n, {"spriteSelectMenu", "spriteUnSelectMenu", "pages"}, "navigation");
        menu.spriteSelectMenu = r.string(n, "spriteSelectMenu", "navigation", true);
        menu.spriteUnSelectMenu = r.string(n, "spriteUnSelectMenu", "navigation", true);
        if (!n.contains("pages") || !n["pages"].is_array() || n["pages"].empty()) {
            r.error("navigation.pages", "must list the pages, the main page first");
        } else {
            for (size_t i = 0; i < n["pages"].size(); ++i) {
                const std::string w = "navigation.pages[" + std::to_string(i) + "]";
                const Json& p = n["pages"][i];
                if (!r.isObject(p, w)) continue;
                r.onlyKeys(p, {"button", "page"}, w);
                SceneContent::Menu::Page page{r.string(p, "button", w, true),
                                              r.string(p, "page", w, true)};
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
    UiLayout::require(r, c, "Main_Canvas", UiLayout::kCanvas);
    for (const char* b : {"Main_Canvas/MainMenu/PlayLevel", "Main_Canvas/MainMenu/Settings",
                          "Main_Canvas/MainMenu/ArrowLeft", "Main_Canvas/MainMenu/ArrowRight",
                          "Main_Canvas/SettingsPanel/Exit"})
        UiLayout::require(r, c, b, UiLayout::kButton);
    UiLayout::require(r, c, "Main_Canvas/MainMenu/Frame/Picture", UiLayout::kAny);
    UiLayout::require(r, c, "Main_Canvas/MainMenu/Description", UiLayout::kText);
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
}

namespace {

void readTutorial(ContentReader& r, const Json& t, SceneContent::Tutorial& tutorial) {
    const std::string w = "tutorial";
    if (!r.isObject(t, w)) return;
    r.onlyKeys(t, {"interval", "slides", "picture"}, w);
    tutorial.interval = r.number(t, "interval", w, tutorial.interval);
    if (!(tutorial.interval >= 0)) r.error("tutorial.interval", "must be 0 or more seconds");
    if (t.contains("slides")) {
        if (!t["slides"].is_array()) {
            r.error("tutorial.slides", "must be a list");
        } else {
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
    const UiElement* caption = tutorial.picture.find("Caption");
    if (!caption || !caption->text)
        r.error("tutorial.picture", "needs a text child \"Caption\" for the slides' words");
}

}  // namespace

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
    if (!v.contains("experiencePerLevel")) {
        r.error("vastynLevel", "\"experiencePerLevel\" is missing");
        return;
    }
    // A scale of 0 would make every level free, and the level-up never end.
    heroLevel.experiencePerLevel =
        r.integer(v, "experiencePerLevel", "vastynLevel", heroLevel.experiencePerLevel, 1);
}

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
        results.clipCikMonet = r.string(s, "countLoop", "sounds", true);
        results.clipClick = r.string(s, "click", "sounds", true);
    } else if (!doc->contains("sounds")) {
        r.error("", "\"sounds\" is missing");
    }
    if (!doc->contains("canvas")) {
        r.error("", "\"canvas\" is missing");
        return;
    }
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
    for (int i = 0; i < p::kStarSlots; ++i) {
        const std::string slot = p::kStarSlot + std::to_string(i);
        for (const char* part : {"/Star", "/StarField", "/Reward"})
            UiLayout::require(r, c, slot + part, UiLayout::kAny);
        for (const char* text : {"/Reward/Coins", "/Reward/Details"})
            UiLayout::require(r, c, slot + text, UiLayout::kText);
    }
    for (const char* row : {p::kKills, p::kHeadshots, p::kExperience}) {
        UiLayout::require(r, c, std::string(row) + "/Icon", UiLayout::kAny);
        UiLayout::require(r, c, std::string(row) + "/Value", UiLayout::kText);
    }
    for (const char* row : {p::kHeadshotReward, p::kLevelBar})
        UiLayout::require(r, c, std::string(row) + "/Value", UiLayout::kText);
    for (const char* b : {p::kMainMenu, p::kRepeat, p::kX2})
        UiLayout::require(r, c, b, UiLayout::kButton);
    if (const UiElement* fill = c.find(std::string(p::kLevelBarFill).substr(c.name.size() + 1));
        fill && (!fill->image || fill->image->type != UiElement::Image::Type::Filled))
        r.error("", std::string("\"") + p::kLevelBarFill + "\" must be a filled image (the bar)");
}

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
    if (v.contains("backdrop") && r.isObject(v["backdrop"], "results.backdrop")) {
        const Json& b = v["backdrop"];
        const std::string w = "results.backdrop";
        r.onlyKeys(b, {"speedSprites", "direction", "repeatEvery"}, w);
        results.backdropSpeed = r.number(b, "speedSprites", w, results.backdropSpeed);
        results.backdropDirection = r.vec2(b, "direction", w, results.backdropDirection);
        results.backdropRepeatEvery = r.number(b, "repeatEvery", w, results.backdropRepeatEvery);
        if (!(results.backdropRepeatEvery >= 0))
            r.error(ContentReader::join(w, "repeatEvery"),
                    "must be 0 (no repeat) or the units after which the tiles repeat");
    }
}

void SceneContent::readLevel(const std::filesystem::path& dir, SceneContent::Level& level,
                             std::vector<std::string>& errors) {
    ContentReader r("scenes/level.json", errors);
    auto doc = r.read(dir / "scenes" / "level.json");
    if (!doc) return;
    r.onlyKeys(*doc, {"camera", "interfaceSounds", "canvases", "tutorial"}, "");
    if (doc->contains("tutorial")) readTutorial(r, (*doc)["tutorial"], level.tutorial);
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
        level.clipClick = r.string(s, "clipClick", "interfaceSounds", false);
        level.clipTimer = r.string(s, "clipTimer", "interfaceSounds", false);
    }
    if (!doc->contains("canvases") || !(*doc)["canvases"].is_array()) {
        r.error("", "\"canvases\" must be a list of canvases");
        return;
    }
    for (const Json& c : (*doc)["canvases"])
        level.canvases.push_back(UiLayout::parse(r, c, "canvases"));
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
}

SceneContent SceneContent::load(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    SceneContent content;
    content.levels = LevelList::load(contentDir, errors);
    readMenu(contentDir, content.menu, errors);
    readResults(contentDir, content.results, errors);
    readResultsTuning(contentDir, content.results, errors);
    readLevel(contentDir, content.level, errors);
    readHeroLevel(contentDir, content.heroLevel, errors);
    const CameraTuning framing =
        CameraTuning::load(contentDir / "tuning.json", "tuning.json", errors);
    content.level.camera.position = framing.offset;
    content.level.camera.orthographicSize = framing.orthographicSize;
    if (!errors.empty()) throw ContentError(std::move(errors));
    return content;
}

std::vector<SceneContent::Use> SceneContent::textKeys() const {
    auto out =
        collectAll(*this, [](const UiElement& e) { return e.text ? e.text->key : std::string(); });
    for (size_t i = 0; i < level.tutorial.slides.size(); ++i)
        if (!level.tutorial.slides[i].caption.empty())
            out.push_back({level.tutorial.slides[i].caption,
                           "scenes/level.json at tutorial.slides[" + std::to_string(i) + "]"});
    for (size_t i = 0; i < levels.levels.size(); ++i)
        out.push_back({"Level" + std::to_string(i), "levels.json, level " + std::to_string(i + 1)});
    return out;
}

std::vector<SceneContent::Use> SceneContent::sprites() const {
    auto out = collectAll(
        *this, [](const UiElement& e) { return e.image ? e.image->sprite : std::string(); });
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
    for (const LevelList::Level& l : levels.levels)
        out.push_back({menu.levelPictureAtlas + "/" + l.picture, "levels.json at " + l.house});
    return out;
}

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
    for (const LevelList::Level& l : levels.levels) add(l.music, "levels.json at " + l.house);
    return out;
}

}  // namespace vastyn
