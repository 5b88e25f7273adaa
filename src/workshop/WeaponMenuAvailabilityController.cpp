/*
 * Sets the buy, select and padlock widgets for the weapon on screen and plays the padlock's
 * opening. The manager's event leads to SetNewWeaponOnScreen, which takes the first state that
 * fits: owned, level too low, still locked, or for sale. The widgets are shared by every weapon
 * shown, so a state has to undo what an earlier one left behind. The unlock runs as a sequence
 * over many frames, and the next weapon shown stops it.
 */
#include "workshop/WeaponMenuAvailabilityController.hpp"

#include <string>

#include "core/GameData.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/UnlockElement.hpp"
#include "workshop/WeaponInfo.hpp"

namespace vastyn {
namespace {

// Replaces the whole colour, so a picture that was blacked out shows its own colours again.
template <class G>
void white(const eng::Ref<G>& g, float alpha) {
    if (g) g->setColor({1, 1, 1, alpha});
}

// Changes only the alpha and keeps the tint, unlike white.
template <class G>
void alphaOf(const eng::Ref<G>& g, float alpha) {
    if (!g) return;
    eng::Color c = g->color();
    c.a = alpha;
    g->setColor(c);
}

void show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void WeaponMenuAvailabilityController::remapRefs(eng::RefRemap& remap) {
    remap(buttonBuyWeapon);
    remap(buttonSelectWeapon);
    remap(goButtonBuyWeapon);
    remap(goButtonSelectWeapon);
    remap(imageButtonBuyWeapon);
    remap(imageButtonSelectWeapon);
    remap(textButtonBuyWeapon);
    remap(goLockObject);
    remap(goLock);
    remap(goUnlock);
    remap(trLock);
    remap(imageLockField);
    remap(textLock);
    for (auto& u : unlockElements) remap(u);
    remap(imageBigWeapon);
    remap(textDescriptionEliteStatus);
    remap(textNameWeapon);
    remap(_manager);
}

void WeaponMenuAvailabilityController::onCreate() {
    _manager = gameObject().getComponent<MenuWeaponsManager>();
    MenuWeaponsManager* m = _manager.get();
    if (!m) {
        eng::Log::line("WeaponMenuAvailabilityController: no MenuWeaponsManager beside it");
        return;
    }
    if (buttonBuyWeapon) buttonBuyWeapon->onClick.subscribe(this, [m] { m->BuyWeapon(); });
    if (buttonSelectWeapon) buttonSelectWeapon->onClick.subscribe(this, [m] { m->SelectWeapon(); });
    m->eventNewWeaponOnScreen.subscribe(
        this, [this](WeaponInfo* w, int c, int l) { SetNewWeaponOnScreen(w, c, l); });
}

std::string WeaponMenuAvailabilityController::needText(const WeaponInfo& w) {
    eng::Localization* table = stringTable ? stringTable : engine().service<eng::Localization>();
    return (table ? table->text("NeedLvl") : std::string("NeedLvl")) + " " +
           std::to_string(w.availabilityLevel);
}

void WeaponMenuAvailabilityController::SetNewWeaponOnScreen(WeaponInfo* w, int numClass, int) {
    if (!w) return;
    if (textDescriptionEliteStatus) textDescriptionEliteStatus->setText(w->descriptionEliteStatus);
    if (textNameWeapon) textNameWeapon->setText(w->nameWeapon);
    if (eng::Image* picture = imageBigWeapon.get()) {
        picture->setSprite(w->bigSpriteWeapon[0]);
        // Without a sprite there is no size to take, so the picture keeps its present one.
        if (w->bigSpriteWeapon[0]) picture->setNativeSize();
    }
    // Stopped before any state is applied; a sequence left running would go on to show and enable
    // the buy button over another weapon.
    stopSequence(_unlock);

    const std::string price = std::to_string(w->price);
    // Ownership is tested first, so an owned weapon can be selected whatever the hero level.
    if (w->buyWeapon) {
        show(goButtonBuyWeapon, false);
        show(goButtonSelectWeapon, true);
        show(goLockObject, false);
        white(imageBigWeapon, 1);
        const bool chosen = w->selectWeapon;
        alphaOf(imageButtonSelectWeapon, chosen ? 0.5f : 1);
        if (buttonSelectWeapon) buttonSelectWeapon->setInteractable(!chosen);
        return;
    }
    // At hero level 3 a weapon needing 5 stops here; at level 5 it goes on to the unlock or the
    // price.
    if (GameData::levelVastyn < w->availabilityLevel) {
        show(goButtonSelectWeapon, false);
        show(goButtonBuyWeapon, true);
        show(goLockObject, true);
        show(goLock, true);
        show(goUnlock, false);
        // A swing that was cut short can leave the padlock tilted.
        if (trLock) trLock->transform().setLocalEulerAngles({0, 0, 0});
        if (buttonBuyWeapon) buttonBuyWeapon->setInteractable(false);
        if (textLock) textLock->setText(needText(*w));
        if (textButtonBuyWeapon) textButtonBuyWeapon->setText(price);
        if (imageBigWeapon) imageBigWeapon->setColor({0, 0, 0, 1});
        white(imageLockField, 1);
        white(textLock, 1);
        alphaOf(imageButtonBuyWeapon, 0.5f);
        alphaOf(textButtonBuyWeapon, 0.5f);
        return;
    }
    if (w->locked) {
        // The level has just been reached: the padlock opens once, for good,
        // whether or not the player stays to watch it.
        show(goButtonSelectWeapon, false);
        show(goLock, true);
        show(goUnlock, false);
        show(goLockObject, true);
        if (textButtonBuyWeapon) textButtonBuyWeapon->setText(price);
        if (imageBigWeapon) imageBigWeapon->setColor({0, 0, 0, 1});
        white(imageButtonBuyWeapon, 1);
        white(imageLockField, 1);
        white(textLock, 1);
        if (textLock) textLock->setText(needText(*w));
        alphaOf(textButtonBuyWeapon, 1);
        _unlock = startSequence(Unlock(numClass));
        w->locked = false;
        // The saved record is opened along with the weapon, before the save below. The entry may
        // be absent or empty, hence both checks.
        if (const auto* r = GameData::dictionaryWeapons.find(w->intIdentifier); r && *r)
            (*r)->locked = false;
        GameData::_SaveGame();
        return;
    }
    // Also clears the open padlock and its field when an unlock was stopped halfway: the weapon is
    // no longer locked, so showing it again ends up here.
    show(goUnlock, false);
    show(goLockObject, false);
    show(goButtonBuyWeapon, true);
    if (buttonBuyWeapon) buttonBuyWeapon->setInteractable(true);
    show(goButtonSelectWeapon, false);
    if (textButtonBuyWeapon) textButtonBuyWeapon->setText(price);
    white(imageBigWeapon, 1);
    alphaOf(imageButtonBuyWeapon, 1);
    alphaOf(textButtonBuyWeapon, 1);
}

eng::Sequence WeaponMenuAvailabilityController::Unlock(int numClass) {
    eng::Engine& e = engine();
    // The first swing starts a hair off straight, as it always has.
    eng::Vec3 from{1, 1, 1};
    eng::Vec3 to{0, 0, kSwingAngle};
    // Ten swings of 0.1 seconds take about one second, going to 15 degrees, then -15, and so on.
    for (int swing = 0; swing < kSwings; ++swing) {
        const double start = e.time().time();
        float u = 0;
        while (u < 1) {
            // Measured from the swing's start, so the pace does not depend on the frame rate. The
            // last pass may overshoot: 0.12 seconds gives 1.2.
            u = static_cast<float>((e.time().time() - start) / kSwingSeconds);
            if (trLock) trLock->transform().setLocalEulerAngles(eng::Vec3::lerp(from, to, u));
            co_await eng::NextFrame{};
        }
        // Ends exactly on the target angle, which is where the next swing starts.
        if (trLock) trLock->transform().setLocalEulerAngles(to);
        from = to;
        to = {0, 0, -to.z};
    }
    show(goLock, false);
    show(goUnlock, true);
    eventUnlockWeapon.raise(numClass);
    // The fragments fly on by themselves, even if the player moves on.
    for (const eng::Ref<UnlockElement>& fragment : unlockElements)
        if (UnlockElement* f = fragment.get()) {
            // Each burst starts from the centre, wherever the fragment was left.
            f->transform().setLocalPosition({0, 0, 0});
            f->Boom(kBurstSeconds);
        }
    const double start = e.time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>((e.time().time() - start) / kBurstSeconds);
        // The field and its text fade together over 0.45 seconds: at 0.09 seconds u is 0.2 and the
        // alpha 0.8.
        white(imageLockField, 1 - u);
        white(textLock, 1 - u);
        co_await eng::NextFrame{};
    }
    // The last pass may have gone past 1, so the alpha is set to exactly 0.
    white(imageLockField, 0);
    white(textLock, 0);
    show(goUnlock, false);
    show(goLockObject, false);
    // Reached only when the sequence runs to its end; after a stop, SetNewWeaponOnScreen sets the
    // button instead.
    show(goButtonBuyWeapon, true);
    if (buttonBuyWeapon) buttonBuyWeapon->setInteractable(true);
}

}  // namespace vastyn
