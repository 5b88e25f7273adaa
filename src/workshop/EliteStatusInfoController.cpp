/*
 * Shows whether the weapon on screen has elite status, grants it, and opens and closes the panel
 * that explains it. The manager's event sets _weapon, which elite() and UpgradeStats read; the
 * upgrade controller's event then checks whether that weapon has all its modules. Open and Close
 * fade the panel over kPanelSeconds, and closed() sets the end state both for Close and for a page
 * disabled while the panel is up.
 */
#include "workshop/EliteStatusInfoController.hpp"

#include <string>

#include "core/GameData.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "weapons/IControllableUpgradeWeapon.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WeaponInfo.hpp"

namespace vastyn {
namespace {

template <class G>
void white(const eng::Ref<G>& g, float alpha) {
    if (g) g->setColor({1, 1, 1, alpha});
}

// Changes alpha alone, so the texts keep their own colours, which white() would overwrite.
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

void scaleOf(const eng::Ref<eng::GameObject>& o, float s) {
    if (o) o->transform().setLocalScale({s, s, 1});
}

}  // namespace

void EliteStatusInfoController::remapRefs(eng::RefRemap& remap) {
    remap(imageCrystal);
    remap(trCrystal);
    remap(goStar);
    remap(trStar);
    remap(buttonQestionMark);
    remap(imageQestionMark);
    remap(goBlackBackground);
    remap(imageBlackBackground);
    remap(goTextField);
    remap(imageTextField);
    for (auto& t : textInfo) remap(t);
    remap(goButtonExit);
    remap(imageButtonExit);
    remap(_weapon);
}

void EliteStatusInfoController::onCreate() {
    if (auto* m = engine().componentAt<MenuWeaponsManager>(workshop::kWeaponsMenu))
        m->eventNewWeaponOnScreen.subscribe(
            this, [this](WeaponInfo* w, int c, int l) { SetNewWeaponOnScreen(w, c, l); });
}

void EliteStatusInfoController::onStart() {
    if (auto* upgrade = engine().componentAt<UpgradeElementsController>(workshop::kUpgrade))
        upgrade->eventUpgradeStat.subscribe(this, [this](int n) { UpgradeStats(n); });
    else
        eng::Log::line("EliteStatusInfoController: no UpgradeElementsController on '" +
                       std::string(workshop::kUpgrade) + "'");
}

void EliteStatusInfoController::onDisable() {
    // The panel lives only while the workshop is shown; its sequences stop with the page.
    if (panelShown()) closed();
}

bool EliteStatusInfoController::elite() const {
    return _weapon && _weapon->eliteStatus;
}

void EliteStatusInfoController::SetNewWeaponOnScreen(WeaponInfo* w, int, int) {
    // Set before elite() is asked, since elite() reads it. With no weapon the crystal and the
    // question mark are hidden, and elite() is false, so the star is too.
    _weapon = w;
    const bool owned = w && w->buyWeapon;
    if (imageQestionMark) imageQestionMark->gameObject().setActive(owned);
    if (imageCrystal) imageCrystal->gameObject().setActive(owned);
    if (elite()) {
        show(goStar, true);
        white(imageCrystal, 1);
    } else {
        show(goStar, false);
        white(imageCrystal, kClearCrystal);
    }
}

void EliteStatusInfoController::UpgradeStats(int) {
    WeaponInfo* w = _weapon.get();
    // An upgrade that leaves a module unowned ends here.
    if (!w || !w->allModulsOwned()) return;
    show(goStar, true);
    white(imageCrystal, 1);
    w->eliteStatus = true;
    // Straight onto the template too, so the next level already has the elite shot.
    if (eng::GameObject* t = w->prefWeapon.get())
        for (size_t i = 0; i < t->componentCount(); ++i)
            if (auto* u = dynamic_cast<IControllableUpgradeWeapon*>(&t->component(i))) {
                // The first component with the upgrade interface is taken, whatever its class, and
                // the search ends there.
                u->setEliteStatus(true);
                break;
            }
    eventGettingEliteStatus.raise();
    // The weapon's record gets the flag before _SaveGame is called, so that the save can include
    // it. An id without a record is passed over.
    if (const auto* r = GameData::dictionaryWeapons.find(w->intIdentifier); r && *r)
        (*r)->eliteStatus = true;
    GameData::_SaveGame();
}

void EliteStatusInfoController::ViewInfo() {
    startSequence(Open());
}

void EliteStatusInfoController::UnViewInfo() {
    startSequence(Close());
}

eng::Sequence EliteStatusInfoController::Open() {
    eng::Engine& e = engine();
    // Alphas go to 0 before the objects are switched on, so nothing shows at its old strength for
    // a frame.
    white(imageBlackBackground, 0);
    white(imageButtonExit, 0);
    white(imageTextField, 0);
    for (const auto& t : textInfo) alphaOf(t, 0);
    show(goBlackBackground, true);
    show(goButtonExit, true);
    show(goTextField, true);
    // While the panel is up the star shows even for a weapon without the status; closed() hides it
    // again.
    show(goStar, true);
    // Off until closed() turns it on, so the button cannot start a second Open meanwhile.
    if (buttonQestionMark) buttonQestionMark->setInteractable(false);
    // The crystal fades from the alpha it has now, so it does not jump: starting at 0.5, it is at
    // 0.75 halfway through.
    const float crystal = imageCrystal ? imageCrystal->color().a : 1;
    const double start = e.time().time();
    float u = 0;
    while (u <= 1) {
        u = static_cast<float>((e.time().time() - start) / kPanelSeconds);
        // Leaves before a value past 1 is drawn; the lines after the loop set the exact ends.
        if (u > 1) break;
        white(imageButtonExit, u);
        white(imageTextField, u);
        white(imageBlackBackground, u);
        for (const auto& t : textInfo) alphaOf(t, u);
        if (!elite()) white(imageCrystal, eng::lerp(crystal, 1, u));
        scaleOf(trCrystal, 1 + 0.5f * u);
        scaleOf(trStar, 1 + 0.5f * u);
        white(imageQestionMark, 1 - u);
        co_await eng::NextFrame{};
    }
    white(imageBlackBackground, 1);
    white(imageButtonExit, 1);
    white(imageTextField, 1);
    white(imageCrystal, 1);
    for (const auto& t : textInfo) alphaOf(t, 1);
    scaleOf(trCrystal, 1.5f);
    scaleOf(trStar, 1.5f);
    white(imageQestionMark, 0);
}

// Mirrors Open: the scales go from 1.5 back to 1, so 1.25 at u = 0.5. The crystal of an elite
// weapon stays solid.
eng::Sequence EliteStatusInfoController::Close() {
    eng::Engine& e = engine();
    const double start = e.time().time();
    float u = 0;
    while (u <= 1) {
        u = static_cast<float>((e.time().time() - start) / kPanelSeconds);
        if (u > 1) break;
        white(imageButtonExit, 1 - u);
        white(imageTextField, 1 - u);
        white(imageBlackBackground, 1 - u);
        for (const auto& t : textInfo) alphaOf(t, 1 - u);
        if (!elite()) white(imageCrystal, eng::lerp(1, kClearCrystal, u));
        scaleOf(trCrystal, 1.5f - 0.5f * u);
        scaleOf(trStar, 1.5f - 0.5f * u);
        white(imageQestionMark, u);
        co_await eng::NextFrame{};
    }
    closed();
}

// Sets each value outright instead of relying on a finished fade, so it works from any point of
// one. Switching off goBlackBackground is also what makes panelShown() false.
void EliteStatusInfoController::closed() {
    white(imageBlackBackground, 0);
    white(imageButtonExit, 0);
    white(imageTextField, 0);
    white(imageQestionMark, 1);
    if (!elite()) {
        show(goStar, false);
        white(imageCrystal, kClearCrystal);
    }
    scaleOf(trCrystal, 1);
    scaleOf(trStar, 1);
    show(goBlackBackground, false);
    show(goButtonExit, false);
    show(goTextField, false);
    if (buttonQestionMark) buttonQestionMark->setInteractable(true);
}

}  // namespace vastyn
