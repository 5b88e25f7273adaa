#pragma once

#include <functional>
#include <string>

#include "core/GameData.hpp"
#include "menu/MenuFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "weapons/BaseWeapon.hpp"
#include "weapons/Magazine.hpp"
#include "workshop/AnimationImageBigWeapon.hpp"
#include "workshop/EliteStatusInfoController.hpp"
#include "workshop/GenerationBackgoundImage.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/NavigationWeaponsMenu.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WeaponInfo.hpp"
#include "workshop/WeaponMenuAvailabilityController.hpp"
#include "workshop/WeaponStats.hpp"
#include "workshop/WorkshopPaths.hpp"
#include "workshop/WorkshopReport.hpp"

namespace vtest {

// The whole game on the real content, the menu built; the workshop page is
// reached as a player reaches it. Saved states are made by changing the
// saved members, writing the progress file and opening the menu again, so
// the menu reads them from the file as it would after any earlier run.
class WorkshopTest : public MenuTest {
protected:
    using GameData = vastyn::GameData;

    // Writes the progress as `change` leaves it and opens the menu anew on it.
    void reopen(const std::function<void()>& change = [] {}) {
        h.frame();  // the menu's first frame makes the level records
        change();
        GameData::_SaveGame();
        GameData::flushSaves();
        writes.clear();
        h->loadSceneNow(vastyn::kMenuScene);
    }
    void openWorkshop() {
        openMenu();
        tap("Main_Canvas/Navigation/Workshop");
        h.frame();
    }

    vastyn::MenuWeaponsManager& manager() {
        return *at(vastyn::workshop::kWeaponsMenu).getComponent<vastyn::MenuWeaponsManager>();
    }
    vastyn::WeaponMenuAvailabilityController& availability() {
        return *at(vastyn::workshop::kWeaponsMenu)
                    .getComponent<vastyn::WeaponMenuAvailabilityController>();
    }
    vastyn::NavigationWeaponsMenu& navigation() {
        return *at(vastyn::workshop::kWeaponsMenu).getComponent<vastyn::NavigationWeaponsMenu>();
    }
    vastyn::UpgradeElementsController& upgrade() {
        return *at(vastyn::workshop::kUpgrade).getComponent<vastyn::UpgradeElementsController>();
    }
    vastyn::WeaponStats& stats() {
        return *at(vastyn::workshop::kStats).getComponent<vastyn::WeaponStats>();
    }
    vastyn::EliteStatusInfoController& elite() {
        return *at(vastyn::workshop::kEliteStatus)
                    .getComponent<vastyn::EliteStatusInfoController>();
    }
    vastyn::AnimationImageBigWeapon& picture() {
        return *at(vastyn::workshop::kBigWeapon).getComponent<vastyn::AnimationImageBigWeapon>();
    }
    vastyn::WeaponInfo& weapon(int id) {
        return *at(std::string(vastyn::workshop::kWeaponsMenu) + "/Catalogue/Weapon" +
                   std::to_string(id))
                    .getComponent<vastyn::WeaponInfo>();
    }
    GameData::WeaponsInfo& record(int id) {
        const auto* r = GameData::dictionaryWeapons.find(id);
        if (!r || !*r) throw std::runtime_error("no record of weapon " + std::to_string(id));
        return **r;
    }
    // The weapon a template stands for, with its stats as the level will copy them.
    struct Handed {
        int id, damage, fireRate, spread, magazine;
        bool elite;
    };
    Handed handed(int slot) {
        const auto list = vastyn::handOverReport(e());
        const auto& s = list.at(static_cast<size_t>(slot));
        return {s["id"], s["damage"], s["fireRate"], s["spread"], s["magazine"], s["elite"]};
    }
    std::string state() { return vastyn::workshopReport(e())["state"]; }

    // Page paths.
    static std::string availabilityPath(const std::string& rest) {
        return std::string(vastyn::workshop::kShowcase) + "/Availability/" + rest;
    }
    static std::string statPath(int k, const std::string& rest) {
        return std::string(vastyn::workshop::kStats) + "/Field" + std::to_string(k) + "/" + rest;
    }
    // Module marker k (its button).
    eng::GameObject& marker(int k) {
        return *upgrade().elements().at(static_cast<size_t>(k)).goElement.get();
    }
    void tapMarker(int k) { tap(marker(k).path()); }
    float alphaOf(const std::string& path) {
        return at(path).getComponent<eng::Graphic>()->color().a;
    }
    bool interactable(const std::string& path) {
        auto* s = at(path).getComponent<eng::Selectable>();
        if (!s) throw std::runtime_error("no control at " + path);
        return s->interactable();
    }
    // Shows the weapon at (class, level) through the tabs and arrows.
    void show(int numClass, int level) {
        if (manager().selectClass() != numClass)
            tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Tabs/Tab" +
                std::to_string(numClass));
        while (manager().selectLevel() != level)
            tap(std::string(vastyn::workshop::kWeaponsMenu) + "/Next");
    }
};

}  // namespace vtest
