/*
 * Gathers a snapshot of the menu as JSON by reading its components, changing none of them.
 * LevelSelection and MainNavigation are required; the settings panel and the focus navigator are
 * optional and fall back to false and null.
 */
#include "menu/MenuReport.hpp"

#include "menu/LevelSelection.hpp"
#include "menu/MainNavigation.hpp"
#include "menu/MenuPaths.hpp"
#include "menu/MenuSettingController.hpp"
#include "platform/ui/FocusNavigator.hpp"

namespace vastyn {

nlohmann::json menuReport(eng::Engine& engine) {
    auto* selection = engine.componentAt<LevelSelection>(menu::kMainMenu);
    auto* navigation = engine.findComponent<MainNavigation>();
    if (!selection || !navigation) return nullptr;
    nlohmann::json page = nullptr;
    const int shown = navigation->selectMenu();
    // An empty page list still reports page 0 as selected, so the index is checked and "page"
    // stays null.
    if (shown >= 0 && static_cast<size_t>(shown) < navigation->menu.size())
        if (eng::GameObject* o = navigation->menu[static_cast<size_t>(shown)].goMenu.get())
            page = o->name();
    auto* settings = engine.componentAt<MenuSettingController>(menu::kMainCanvas);
    int stars = 0;
    // The row is tested as well as each star, because LevelSelection hides the row for zero stars
    // without switching the single stars off.
    if (selection->goStars && selection->goStars->activeInHierarchy())
        for (const auto& s : selection->stars)
            if (s.star && s.star->activeInHierarchy()) ++stars;
    nlohmann::json focus = nullptr;
    if (auto* nav = engine.service<eng::FocusNavigator>())
        if (eng::GameObject* f = nav->focused()) focus = f->path();
    // "playShown" reads the button's own flag, so it can be true while a hidden parent keeps the
    // button off the screen; "stars" takes parents into account.
    return {{"page", page},
            {"settingsOpen", settings && settings->settingsOpen()},
            {"level", selection->selectLevel()},
            {"locked", selection->locked()},
            {"stars", stars},
            {"playShown", selection->goButtonPlay && selection->goButtonPlay->activeSelf()},
            {"focus", focus}};
}

}  // namespace vastyn
