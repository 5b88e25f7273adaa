/*
 * Moves the workshop from one weapon class or level to another. The current class and level live
 * in the manager: each handler reads them there, works out the new place and passes it to
 * SetWeaponInfoOnTheScreen. What is kept here is the look of the step, meaning the tabs, the class
 * name, the click and the shake.
 */
#include "workshop/NavigationWeaponsMenu.hpp"

#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuPaths.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/WeaponInfo.hpp"

namespace vastyn {

void NavigationWeaponsMenu::remapRefs(eng::RefRemap& remap) {
    for (NavClassButton& b : classButtons) {
        remap(b.trButton);
        remap(b.imageButton);
        remap(b.button);
    }
    remap(textClass);
    remap(trInfoPanel);
    remap(trBackground);
    remap(_manager);
    remap(_sounds);
}

void NavigationWeaponsMenu::onCreate() {
    _manager = engine().componentAt<MenuWeaponsManager>(workshop::kWeaponsMenu);
    _sounds = engine().componentAt<MenuInterfaceSounds>(menu::kGeneral);
}

void NavigationWeaponsMenu::onStart() {
    // Only the shown class's tab is set, so the others are expected to start in their unchosen
    // look. Class 0 stands in when there is no manager.
    const int shown = _manager ? _manager->selectClass() : 0;
    choose(shown, true);
    showClassName(shown);
}

void NavigationWeaponsMenu::onDisable() {
    // Shake starts from local zero and returns to it, so zero is the rest place whatever frame it
    // was stopped at.
    for (const eng::Ref<eng::GameObject>& o : {trInfoPanel, trBackground})
        if (eng::GameObject* g = o.get()) g->transform().setLocalPosition({0, 0, 0});
}

void NavigationWeaponsMenu::choose(int numClass, bool chosen) {
    if (numClass < 0 || numClass >= static_cast<int>(classButtons.size())) return;
    NavClassButton& b = classButtons[static_cast<size_t>(numClass)];
    if (b.imageButton) b.imageButton->setSprite(chosen ? b.sprite1 : b.sprite0);
    if (b.button) b.button->setInteractable(!chosen);
    // Worked out from the stored rest position, not the current one, so choosing a tab twice does
    // not lift it twice: a rest y of 100 gives 114 each time with the default offset.
    if (b.trButton)
        b.trButton->transform().setLocalPosition(
            chosen ? b.standartPosition + offsetSelectClassWeaponPosition : b.standartPosition);
}

void NavigationWeaponsMenu::showClassName(int numClass) {
    if (!textClass || numClass < 0 || numClass >= static_cast<int>(classButtons.size())) return;
    const std::string& key = classButtons[static_cast<size_t>(numClass)].keyLocalizatedNameClass;
    // This component's own table comes first, then the engine's; with neither, the key itself is
    // shown.
    eng::Localization* table = stringTable ? stringTable : engine().service<eng::Localization>();
    textClass->setText(table ? table->text(key) : key);
}

void NavigationWeaponsMenu::playClick() {
    if (MenuInterfaceSounds* s = _sounds.get()) s->Play(s->clipClickNavigation);
}

void NavigationWeaponsMenu::NewSelectClass(int newSelectClass) {
    MenuWeaponsManager* manager = _manager.get();
    if (!manager || newSelectClass < 0 || newSelectClass >= MenuWeaponsManager::kClasses) return;
    playClick();
    // Must be read before SetWeaponInfoOnTheScreen below replaces it.
    const int old = manager->selectClass();
    // The old tab is released before the new one is chosen, so that when both are the same class
    // the tab ends up chosen.
    choose(old, false);
    choose(newSelectClass, true);
    // Going from class 1 to 3 gives {0, -1}: with the default offsets the panel swings to y -12
    // and the background to y 8. A lower class, or the same one, swings them the other way.
    startSequence(Shake(old < newSelectClass ? eng::Vec2{0, -1} : eng::Vec2{0, 1}));
    showClassName(newSelectClass);
    const WeaponInfo* chosen = manager->selectedWeapon(newSelectClass);
    // A class opens at the level of its chosen weapon, or at level 0 when it has none.
    manager->SetWeaponInfoOnTheScreen(newSelectClass, chosen ? chosen->level : 0);
}

void NavigationWeaponsMenu::PreviousLevel() {
    MenuWeaponsManager* manager = _manager.get();
    if (!manager) return;
    int level = manager->selectLevel() - 1;
    // Wraps round: one step back from level 0 lands on maxLevelWeapon, 2 by default.
    if (level < 0) level = manager->maxLevelWeapon;
    startSequence(Shake({-1, 0}));
    playClick();
    manager->SetWeaponInfoOnTheScreen(manager->selectClass(), level);
}

void NavigationWeaponsMenu::NextLevel() {
    MenuWeaponsManager* manager = _manager.get();
    if (!manager) return;
    int level = manager->selectLevel() + 1;
    // Wraps the other way: with the default maximum, level 2 steps to 3, which is past the end, so
    // 0 is shown.
    if (level > manager->maxLevelWeapon) level = 0;
    startSequence(Shake({1, 0}));
    playClick();
    manager->SetWeaponInfoOnTheScreen(manager->selectClass(), level);
}

// Runs over several frames, kShakeHalf seconds out and as long back. The direction is taken by
// value because the coroutine outlives the call that starts it.
eng::Sequence NavigationWeaponsMenu::Shake(eng::Vec2 direction) {
    eng::Ref<eng::GameObject> panel = trInfoPanel;
    eng::Ref<eng::GameObject> background = trBackground;
    const eng::Vec3 panelEnd = eng::Vec3(direction * offsetInfoPanel);
    const eng::Vec3 backgroundEnd = eng::Vec3(-direction * offsetBackground);
    // The reference is looked up at each step, so a panel that is unset or has gone is skipped
    // while the other still moves.
    auto place = [&](float u, eng::Vec3 from, eng::Vec3 to, const eng::Ref<eng::GameObject>& o) {
        if (eng::GameObject* g = o.get())
            g->transform().setLocalPosition(eng::Vec3::lerp(from, to, u));
    };
    eng::Engine& e = engine();
    double start = e.time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>((e.time().time() - start) / kShakeHalf);
        place(u, {}, panelEnd, panel);
        place(u, {}, backgroundEnd, background);
        co_await eng::NextFrame{};
    }
    // The loop can end with u past 1, for example 0.1 / 0.08 = 1.25 after a slow frame; a u of
    // exactly 1 settles both on their end points before the way back.
    place(1, {}, panelEnd, panel);
    place(1, {}, backgroundEnd, background);
    // Back the same way; it ends where its last frame put it.
    start = e.time().time();
    u = 0;
    while (u < 1) {
        u = static_cast<float>((e.time().time() - start) / kShakeHalf);
        place(u, panelEnd, {}, panel);
        place(u, backgroundEnd, {}, background);
        co_await eng::NextFrame{};
    }
}

}  // namespace vastyn
