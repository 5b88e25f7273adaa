#pragma once

namespace eng {
class Engine;
}

namespace vastyn {

class MainNavigation;
struct SceneSet;

// The menu's workshop page, Main_Canvas/Weapons, from its layout in
// scenes/menu.json and the catalogue in weapons.json: the fifteen weapons
// with their templates, the manager, the navigation and availability, the
// picture, the module markers, the stats, the elite status, the background,
// and the keys and controller's way through it. Call it once the canvas and
// the menu's navigation are built.
class WorkshopBuilder {
public:
    static void build(eng::Engine& engine, SceneSet& set, MainNavigation* navigation);
};

}  // namespace vastyn
