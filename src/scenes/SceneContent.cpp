#include "scenes/SceneContent.hpp"

#include "core/CameraTuning.hpp"
#include "scenes/ContentError.hpp"
#include "scenes/ContentReader.hpp"
#include "scenes/UiLayout.hpp"

namespace vastyn {
namespace {

using Json = ContentReader::Json;

void loadMenu(const std::filesystem::path& dir, SceneContent::Menu& menu,
              std::vector<std::string>& errors) {
    ContentReader r("scenes/menu.json", errors);
    auto doc = r.read(dir / "scenes" / "menu.json");
    if (!doc) return;
    r.onlyKeys(*doc, {"music", "startSound", "background", "canvas"}, "");
    menu.music = r.string(*doc, "music", "", true);
    menu.startSound = r.string(*doc, "startSound", "", false);
    menu.background = r.color(*doc, "background", "", menu.background);
    if (!doc->contains("canvas")) {
        r.error("", "\"canvas\" is missing");
        return;
    }
    menu.canvas = UiLayout::parse(r, (*doc)["canvas"], "canvas");
    UiLayout::require(r, menu.canvas, "Main_Canvas", UiLayout::kCanvas);
    UiLayout::require(r, menu.canvas, "Main_Canvas/MainMenu/PlayLevel", UiLayout::kButton);
}

void loadResults(const std::filesystem::path& dir, SceneContent::Results& results,
                 std::vector<std::string>& errors) {
    ContentReader r("scenes/results.json", errors);
    auto doc = r.read(dir / "scenes" / "results.json");
    if (!doc) return;
    r.onlyKeys(*doc, {"background", "canvas"}, "");
    results.background = r.color(*doc, "background", "", results.background);
    if (!doc->contains("canvas")) {
        r.error("", "\"canvas\" is missing");
        return;
    }
    results.canvas = UiLayout::parse(r, (*doc)["canvas"], "canvas");
    const UiElement& c = results.canvas;
    UiLayout::require(r, c, "MainCanvas", UiLayout::kCanvas);
    UiLayout::require(r, c, "MainCanvas/Victory", UiLayout::kAny);
    UiLayout::require(r, c, "MainCanvas/Defeat", UiLayout::kAny);
    for (const char* row :
         {"MainCanvas/Kills/Value", "MainCanvas/Headshots/Value", "MainCanvas/Time/Value"})
        UiLayout::require(r, c, row, UiLayout::kText);
    UiLayout::require(r, c, "MainCanvas/MainMenu", UiLayout::kButton);
}

void loadLevel(const std::filesystem::path& dir, SceneContent::Level& level,
               std::vector<std::string>& errors) {
    ContentReader r("scenes/level.json", errors);
    auto doc = r.read(dir / "scenes" / "level.json");
    if (!doc) return;
    r.onlyKeys(*doc, {"camera", "interfaceSounds", "canvases"}, "");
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

}  // namespace

SceneContent SceneContent::load(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    SceneContent content;
    content.levels = LevelList::load(contentDir, errors);
    loadMenu(contentDir, content.menu, errors);
    loadResults(contentDir, content.results, errors);
    loadLevel(contentDir, content.level, errors);
    const CameraTuning framing =
        CameraTuning::load(contentDir / "tuning.json", "tuning.json", errors);
    content.level.camera.position = framing.offset;
    content.level.camera.orthographicSize = framing.orthographicSize;
    if (!errors.empty()) throw ContentError(std::move(errors));
    return content;
}

}  // namespace vastyn
