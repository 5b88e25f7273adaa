/*
 * Shows one level of a list at a time and tells subscribers which one it is. Start-up and both
 * arrows end in ShowLevel, which clamps the index, fills in picture and text, raises the event,
 * then sets the locked look and the stars. The list comes from the LevelsInfo on the same object
 * and progress from GameData, so onCreate must run before the first display.
 */
#include "menu/LevelSelection.hpp"

#include <algorithm>
#include <string>

#include "core/GameData.hpp"
#include "menu/LevelsInfo.hpp"
#include "menu/MenuInterfaceSounds.hpp"
#include "menu/MenuPaths.hpp"

namespace vastyn {

void LevelSelection::remapRefs(eng::RefRemap& remap) {
    remap(mainImage);
    remap(levelDiscription);
    remap(goButtonPlay);
    remap(goDescriptionLevel);
    remap(goStars);
    for (Stars& s : stars) {
        remap(s.star);
        remap(s.starField);
    }
    remap(_levelsInfo);
    remap(_sounds);
}

void LevelSelection::onCreate() {
    _levelsInfo = gameObject().getComponent<LevelsInfo>();
    _sounds = engine().componentAt<MenuInterfaceSounds>(menu::kGeneral);
}

int LevelSelection::levelCount() const {
    // Zero without a LevelsInfo; ShowLevel then logs and changes nothing.
    return _levelsInfo ? static_cast<int>(_levelsInfo->levelsInfo.size()) : 0;
}

int LevelSelection::furthestUnlocked() {
    // A negative count from a damaged file opens the first level, as a new game does.
    return std::max(GameData::nextLevel, 0);
}

bool LevelSelection::locked() const {
    // The comparison is strict: with nextLevel 2, levels 0 to 2 are open and level 3 is locked.
    return furthestUnlocked() < _selectLevel;
}

// With 10 levels and nextLevel 10, min(10, 9) shows index 9. An empty list gives -1, which
// ShowLevel turns away.
void LevelSelection::onStart() {
    // All levels won: the last one shows, and it is open.
    ShowLevel(std::min(furthestUnlocked(), levelCount() - 1), false);
}

void LevelSelection::NextLevel() {
    const int next = _selectLevel + 1;
    ShowLevel(next >= levelCount() ? 0 : next, true);
}

void LevelSelection::PreviousLevel() {
    const int previous = _selectLevel - 1;
    ShowLevel(previous < 0 ? levelCount() - 1 : previous, true);
}

void LevelSelection::ShowLevel(int select, bool withSound) {
    const int count = levelCount();
    if (count <= 0) {
        eng::Log::line("LevelSelection: there are no levels to show");
        return;
    }
    // The count check above must come first: clamp needs an upper bound that is not below the
    // lower one.
    _selectLevel = std::clamp(select, 0, count - 1);
    const auto& info = _levelsInfo->levelsInfo[static_cast<size_t>(_selectLevel)];
    if (mainImage) mainImage->setSprite(info.spriteLevel);
    if (levelDiscription)
        levelDiscription->setText(std::to_string(_selectLevel + 1) + ". " +
                                  _levelsInfo->getLevelDiscription(_selectLevel));
    // Raised once _selectLevel is set, so a subscriber asking for selectLevel() or locked() gets
    // the new level. Locked levels raise it too.
    eventNewSelectLevel.raise(_selectLevel);
    if (withSound)
        if (MenuInterfaceSounds* s = _sounds.get()) s->Play(s->clipClickNavigation);
    const bool isLocked = locked();
    if (mainImage) mainImage->setColor(isLocked ? eng::Color{0, 0, 0, 1} : eng::Color{1, 1, 1, 1});
    if (goButtonPlay) goButtonPlay->setActive(!isLocked);
    if (goDescriptionLevel) goDescriptionLevel->setActive(!isLocked);
    // A locked level leaves the stars as they were.
    if (isLocked) return;
    // The saved list may be shorter than the shown one or hold an empty entry; either counts as no
    // stars.
    const bool saved =
        _selectLevel < GameData::levelsInfo.count() && GameData::levelsInfo[_selectLevel];
    showStars(saved ? GameData::levelsInfo[_selectLevel]->countStars : 0);
}

void LevelSelection::showStars(int count) {
    if (count <= 0) {
        if (goStars) goStars->setActive(false);
        return;
    }
    if (goStars) goStars->setActive(true);
    // More than three only shows the row; the stars stay as they were.
    if (count > 3) return;
    for (size_t k = 0; k < stars.size(); ++k) {
        // With count 2, stars 0 and 1 show as earned and position 2 shows its starField.
        const bool earned = static_cast<int>(k) < count;
        if (stars[k].star) stars[k].star->setActive(earned);
        if (stars[k].starField) stars[k].starField->setActive(!earned);
    }
}

}  // namespace vastyn
