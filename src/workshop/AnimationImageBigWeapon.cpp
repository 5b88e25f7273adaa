/*
 * Plays a mock shot on the big weapon picture in answer to events of other workshop components.
 * onCreate finds the manager, sounds and image, onStart subscribes, and each event ends in OneShot
 * or ThreeShot, which start Shots. Shots moves and tilts the picture while a separate MuzzleFlash
 * for each shot swaps its sprites and plays the sound. _oneShot holds the single shot's sequence
 * so that a triple can stop it.
 */
#include "workshop/AnimationImageBigWeapon.hpp"

#include "core/SoundsController.hpp"
#include "menu/MenuPaths.hpp"
#include "platform/ui/Image.hpp"
#include "workshop/EliteStatusInfoController.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WeaponInfo.hpp"
#include "workshop/WeaponMenuAvailabilityController.hpp"

namespace vastyn {

void AnimationImageBigWeapon::remapRefs(eng::RefRemap& remap) {
    remap(_sounds);
    remap(_manager);
    remap(_image);
}

void AnimationImageBigWeapon::onCreate() {
    _sounds = engine().componentAt<SoundsController>(menu::kSounds);
    eng::GameObject* up = gameObject().parent();
    up = up ? up->parent() : nullptr;
    _manager = up ? up->getComponent<MenuWeaponsManager>() : nullptr;
    if (!_manager) eng::Log::line("AnimationImageBigWeapon: no MenuWeaponsManager two levels up");
    _image = gameObject().getComponent<eng::Image>();
}

void AnimationImageBigWeapon::onStart() {
    // The upgrade panel and the elite status are looked for beside this object, under the same
    // parent; if one is missing, its event just goes unheard.
    eng::GameObject* parent = gameObject().parent();
    if (eng::GameObject* o = parent ? parent->findChild("Upgrade") : nullptr)
        if (auto* upgrade = o->getComponent<UpgradeElementsController>())
            upgrade->eventUpgradeStat.subscribe(this, [this](int n) { OneShot(n); });
    if (eng::GameObject* o = parent ? parent->findChild("EliteStatus") : nullptr)
        if (auto* elite = o->getComponent<EliteStatusInfoController>())
            elite->eventGettingEliteStatus.subscribe(this, [this] { ThreeShot(); });
    if (MenuWeaponsManager* m = _manager.get()) {
        m->eventBuyWeapon.subscribe(this, [this](int c) { OneShot(c); });
        if (auto* availability = m->gameObject().getComponent<WeaponMenuAvailabilityController>())
            availability->eventUnlockWeapon.subscribe(this, [this](int c) { OneShot(c); });
    }
}

void AnimationImageBigWeapon::onDisable() {
    place({}, 0);
}

void AnimationImageBigWeapon::OneShot(int) {
    _oneShot = startSequence(Shots(1));
}

// The last module sets off both kinds of shot: eventUpgradeStat calls OneShot, and the elite
// controller answers that same event with eventGettingEliteStatus. Two recoils at once would both
// write the transform, so a single one under way is stopped first.
void AnimationImageBigWeapon::ThreeShot() {
    // Counted before the stop, while running() can still tell.
    if (_oneShot.running()) ++_shotsCut;
    stopSequence(_oneShot);
    startSequence(Shots(3));
}

void AnimationImageBigWeapon::place(eng::Vec3 position, float angle) {
    transform().setLocalPosition(position);
    transform().setLocalEulerAngles({0, 0, angle});
}

eng::Sequence AnimationImageBigWeapon::Shots(int count) {
    eng::Engine& e = engine();
    for (int shot = 0; shot < count; ++shot) {
        ++_shotsStarted;
        // The flash runs on its own: a triple shot cuts a single one's
        // recoil, never its frames.
        startSequence(MuzzleFlash());
        double start = e.time().time();
        float u = 0;
        while (u < 1) {
            // Progress comes from the clock, so the frame rate does not set the length. u may pass
            // 1 on the last step, so the exact end is set after the loop.
            u = static_cast<float>((e.time().time() - start) / kRecoilSeconds);
            place(kRecoil * u, kRecoilAngle * u);
            co_await eng::NextFrame{};
        }
        place(kRecoil, kRecoilAngle);
        start = e.time().time();
        u = 0;
        while (u < 1) {
            u = static_cast<float>((e.time().time() - start) / kReturnSeconds);
            // Eases out, fast at first and then slowing. At u = 0.5, c is 0.75, which leaves a
            // quarter of the recoil: (-30, 25) and 7.5 degrees.
            const float c = 1 - (1 - u) * (1 - u);
            place(kRecoil * (1 - c), kRecoilAngle * (1 - c));
            co_await eng::NextFrame{};
        }
        place({}, 0);
    }
}

// Frame 0 is the picture at rest, 1 and 2 the flash.
void AnimationImageBigWeapon::showFrame(int frame) {
    MenuWeaponsManager* m = _manager.get();
    WeaponInfo* w = m ? m->GetWeaponInfoOnTheScreen() : nullptr;
    eng::Image* image = _image.get();
    if (!w || !image) return;
    image->setSprite(w->bigSpriteWeapon[static_cast<size_t>(frame)]);
    if (image->sprite()) image->setNativeSize();
}

// The waits add up to 0.16 s against 0.35 s for a recoil and return, so a triple shot's flashes
// follow one another with the rest picture between.
eng::Sequence AnimationImageBigWeapon::MuzzleFlash() {
    // Whatever weapon is shown at each step: the player may move on mid-shot.
    MenuWeaponsManager* m = _manager.get();
    WeaponInfo* w = m ? m->GetWeaponInfoOnTheScreen() : nullptr;
    // White also ends the black of a weapon just unlocked.
    if (_image) _image->setColor({1, 1, 1, 1});
    if (SoundsController* s = _sounds.get(); s && w) s->PlayOneShot(w->clipShot, 1);
    showFrame(1);
    co_await eng::WaitForSeconds{kFirstFrameSeconds};
    showFrame(2);
    co_await eng::WaitForSeconds{kSecondFrameSeconds};
    showFrame(0);
}

}  // namespace vastyn
