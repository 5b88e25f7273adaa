/*
 * Fills the four stat fields for the weapon on screen and lifts the one whose module marker is
 * chosen. The manager's event refills all the fields, while the upgrade controller's three events
 * highlight, release or refresh a single one. At most one field stays highlighted, tracked by
 * _highlight and _selectStat. Separately, the whole panel drifts a little each frame around the
 * place it had at the start.
 */
#include "workshop/WeaponStats.hpp"

#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WeaponInfo.hpp"
#include "workshop/WorkshopDrift.hpp"

namespace vastyn {

void WeaponStats::remapRefs(eng::RefRemap& remap) {
    for (CharacteristicsField& f : characteristicsField) {
        remap(f.thisRectTransform);
        remap(f.imageBackground);
        remap(f.textValue);
        remap(f.textUpgradeValue);
    }
    remap(_manager);
}

void WeaponStats::onCreate() {
    _manager = engine().componentAt<MenuWeaponsManager>(workshop::kWeaponsMenu);
    if (MenuWeaponsManager* m = _manager.get())
        m->eventNewWeaponOnScreen.subscribe(
            this, [this](WeaponInfo* w, int c, int l) { NewWeaponOnScreen(w, c, l); });
}

void WeaponStats::onStart() {
    _rest = transform().localPosition();
    // The resting places are recorded before the upgrade events are subscribed, so no highlight
    // can have shifted a field yet.
    for (CharacteristicsField& f : characteristicsField)
        if (f.thisRectTransform)
            f.standartPosition = f.thisRectTransform->transform().localPosition();
    // Fills the panel at once with the first weapon instead of waiting for the event; a null
    // weapon is ignored.
    if (MenuWeaponsManager* m = _manager.get()) NewWeaponOnScreen(m->GetWeaponInfo(0, 0), 0, 0);
    auto* upgrade = engine().componentAt<UpgradeElementsController>(workshop::kUpgrade);
    if (!upgrade) {
        eng::Log::line("WeaponStats: no UpgradeElementsController on '" +
                       std::string(workshop::kUpgrade) + "'");
        return;
    }
    upgrade->eventSelectUpgradeElement.subscribe(this, [this](int n) { SelectWeaponStat(n); });
    upgrade->eventUnSelectUpgradeElement.subscribe(this, [this](int n) { UnSelectWeaponStat(n); });
    upgrade->eventUpgradeStat.subscribe(this, [this](int n) { UpdateStat(n); });
}

void WeaponStats::onUpdate() {
    // The step scales with frame time: at 8 units a second, a 0.02 second frame moves the panel at
    // most 0.16 units.
    workshopDrift(transform(), _rest, _target, _newTarget, kDriftRange,
                  kDriftSpeed * engine().time().deltaTime(), engine().random());
}

// Callers must check for null.
WeaponStats::CharacteristicsField* WeaponStats::field(int n) {
    // A module past the four stats has no field.
    if (n < 0 || n >= static_cast<int>(characteristicsField.size())) return nullptr;
    return &characteristicsField[static_cast<size_t>(n)];
}

// Picks by the class of the last owned weapon shown, and gives no sprite when the list has none
// for that class.
eng::SpritePtr WeaponStats::spriteOf(const std::vector<eng::SpritePtr>& sprites) const {
    if (_classOwned < 0 || _classOwned >= static_cast<int>(sprites.size())) return nullptr;
    return sprites[static_cast<size_t>(_classOwned)];
}

void WeaponStats::NewWeaponOnScreen(WeaponInfo* w, int numClass, int numLevel) {
    if (!w) return;
    // Only the position needs undoing here, since the loop below rewrites the sprite and the
    // upgrade text of each field.
    if (_highlight) {
        if (CharacteristicsField* f = field(_selectStat); f && f->thisRectTransform)
            f->thisRectTransform->transform().setLocalPosition(f->standartPosition);
        _highlight = false;
    }
    // Updated before the loop, because spriteOf reads _classOwned. A weapon not owned leaves both
    // values alone.
    if (w->buyWeapon) {
        _classOwned = numClass;
        _levelOwned = numLevel;
    }
    for (int i = 0; i < static_cast<int>(characteristicsField.size()); ++i) {
        CharacteristicsField& f = characteristicsField[static_cast<size_t>(i)];
        if (f.textValue) {
            f.textValue->setText(std::to_string(w->currentStat(i)));
            f.textValue->setColor(w->buyWeapon ? colorsBuy : colorTextNotBuy);
        }
        if (f.textUpgradeValue) f.textUpgradeValue->setText("");
        if (f.imageBackground)
            f.imageBackground->setSprite(w->buyWeapon ? spriteOf(spritesBuy) : spriteNotBuy);
    }
}

void WeaponStats::SelectWeaponStat(int number) {
    // Choosing the highlighted stat again changes nothing. This also ensures that the release
    // further down concerns a different field.
    if (_highlight && _selectStat == number) return;
    CharacteristicsField* f = field(number);
    // A module past the four stats has no field to highlight.
    if (!f) {
        if (_highlight) UnSelectWeaponStat(_selectStat);
        return;
    }
    MenuWeaponsManager* m = _manager.get();
    WeaponInfo* w = m ? m->GetWeaponInfoOnTheScreen() : nullptr;
    if (f) {
        if (f->imageBackground) f->imageBackground->setSprite(spriteOf(spritesSelect));
        // Offset from the resting place, not the present one, so repeated choices cannot add up: a
        // resting y of 40 always gives 50 with the default offset.
        if (f->thisRectTransform)
            f->thisRectTransform->transform().setLocalPosition(f->standartPosition +
                                                               eng::Vec3(offSetSelectWeaponStat));
        if (f->textUpgradeValue && w && number < w->moduleCount()) {
            const int value = w->modulsUpgradeValue[static_cast<size_t>(number)];
            // Only positive values need a sign added: 5 shows as +5, -3 as -3 and 0 as 0.
            f->textUpgradeValue->setText(value > 0 ? "+" + std::to_string(value)
                                                   : std::to_string(value));
        }
    }
    // Releasing the old field clears _highlight, so the new state is recorded after it. Going from
    // stat 0 to 2 lifts field 2, lowers field 0, then stores 2.
    if (_highlight) UnSelectWeaponStat(_selectStat);
    _selectStat = number;
    _highlight = true;
}

void WeaponStats::UnSelectWeaponStat(int number) {
    if (CharacteristicsField* f = field(number)) {
        if (f->imageBackground) f->imageBackground->setSprite(spriteOf(spritesBuy));
        if (f->thisRectTransform)
            f->thisRectTransform->transform().setLocalPosition(f->standartPosition);
        if (f->textUpgradeValue) f->textUpgradeValue->setText("");
    }
    // Cleared even when the number has no field.
    _highlight = false;
}

void WeaponStats::UpdateStat(int number) {
    CharacteristicsField* f = field(number);
    MenuWeaponsManager* m = _manager.get();
    WeaponInfo* w = m ? m->GetWeaponInfoOnTheScreen() : nullptr;
    // Reads the stat afresh, so the module must already be applied to the weapon when the event
    // arrives. The highlight is left as it is.
    if (f && f->textValue && w) f->textValue->setText(std::to_string(w->currentStat(number)));
}

}  // namespace vastyn
