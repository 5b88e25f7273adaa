/*
 * Keeps the weapon bar in step with the weapons component. A switch event restores the old
 * element, records the new one's resting place and then raises it, while ammunition updates set an
 * element's number and tint. The selected index and the saved place belong together: the place is
 * always that of the element now highlighted. Indexes from outside are checked against the bar
 * before use.
 */
#include "hud/UIWeaponsController.hpp"

#include <algorithm>
#include <string>

#include "platform/ui/RectTransform.hpp"

namespace vastyn {
namespace {

// An element's place in its parent: its anchored position when it is laid
// out by a rect (which then keeps it), else its local position.
eng::Vec3 placeOf(eng::GameObject& o) {
    if (auto* rect = o.getComponent<eng::RectTransform>()) {
        const eng::Vec2 p = rect->anchoredPosition();
        return {p.x, p.y, o.transform().localPosition().z};
    }
    return o.transform().localPosition();
}

void setPlace(eng::GameObject& o, eng::Vec3 p) {
    if (auto* rect = o.getComponent<eng::RectTransform>()) {
        // Only x and y are written; a laid-out element keeps its z.
        rect->setAnchoredPosition(p.xy());
        return;
    }
    o.transform().setLocalPosition(p);
}

}  // namespace

void UIWeaponsController::onCreate() {
    _managerWeapons = engine().componentAt<IHudWeapons>("STATIC/Player/Weapon");
    // The first element is highlighted even if no weapons component is found; only the
    // subscription depends on it.
    if (inRange(_selectWeapon, "the first weapon")) {
        if (eng::GameObject* o = uiWeaponsElements[static_cast<size_t>(_selectWeapon)].tr.get())
            _lastPosition = placeOf(*o);
        highlight(_selectWeapon);
    }
    if (IHudWeapons* weapons = _managerWeapons.get())
        weapons->switchWeaponEvent().subscribe(this, [this] { SwitchWeapon(); });
}

bool UIWeaponsController::inRange(int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(uiWeaponsElements.size())) return true;
    // The search goes by index alone, so an index reported under one description is not logged
    // again under another.
    if (std::find(_reported.begin(), _reported.end(), index) == _reported.end()) {
        _reported.push_back(index);
        eng::Log::line("UIWeaponsController on '" + gameObject().path() + "': " + what + " (" +
                       std::to_string(index) + ") has no element; the bar has " +
                       std::to_string(uiWeaponsElements.size()));
    }
    return false;
}

// Expects an index in range and _lastPosition already saved, because the offset is added to the
// element's present place.
void UIWeaponsController::highlight(int index) {
    UIWeaponElement& e = uiWeaponsElements[static_cast<size_t>(index)];
    if (eng::Image* image = e.image.get()) image->setSprite(e.spriteSelectElement);
    if (eng::GameObject* o = e.tr.get()) {
        setPlace(*o, placeOf(*o) + offsetSelectPosition);
        o->transform().setLocalScale({kSelectScale, kSelectScale, 1});
    }
    if (eng::Text* text = e.textAmmoInfo.get()) text->setColor(colorTextSelectWeapon);
}

// Puts back the saved place instead of subtracting the offset, so it is right only for the element
// highlighted last. The image's tint is left alone, so an empty weapon stays dimmed.
void UIWeaponsController::unhighlight(int index) {
    UIWeaponElement& e = uiWeaponsElements[static_cast<size_t>(index)];
    if (eng::Image* image = e.image.get()) image->setSprite(e.spriteElement);
    if (eng::GameObject* o = e.tr.get()) {
        setPlace(*o, _lastPosition);
        o->transform().setLocalScale({1, 1, 1});
    }
    if (eng::Text* text = e.textAmmoInfo.get()) text->setColor(eng::Color::white());
}

void UIWeaponsController::SwitchWeapon() {
    IHudWeapons* weapons = _managerWeapons.get();
    if (!weapons) return;
    const int next = weapons->currentWeapon();
    // An index without an element leaves the present highlight as it is.
    if (!inRange(next, "the current weapon")) return;
    // Must come before the new place is read. If the same weapon is chosen again, an element
    // resting at y 0 and raised to 12 first returns to 0; otherwise 12 would be saved as its place
    // and it would climb to 24.
    if (inRange(_selectWeapon, "the highlighted weapon")) unhighlight(_selectWeapon);
    _selectWeapon = next;
    if (eng::GameObject* o = uiWeaponsElements[static_cast<size_t>(next)].tr.get())
        _lastPosition = placeOf(*o);
    highlight(next);
}

void UIWeaponsController::UpdateAmmoInfo(int numberWeapon) {
    if (!inRange(numberWeapon, "a weapon's ammunition")) return;
    IHudWeapons* weapons = _managerWeapons.get();
    IHudWeapons::Ammo ammo;
    if (!weapons || !weapons->weaponAmmo(numberWeapon, ammo)) return;
    UIWeaponElement& e = uiWeaponsElements[static_cast<size_t>(numberWeapon)];
    // Widened before adding, so two large int counts cannot overflow.
    const long long total = static_cast<long long>(ammo.reserve) + ammo.magazine;
    // An empty weapon shows no number at all, not a 0.
    if (total <= 0) {
        if (eng::Text* text = e.textAmmoInfo.get()) text->setText(std::string());
        if (eng::Image* image = e.image.get()) image->setColor(colorNotAmmo);
        return;
    }
    if (eng::Text* text = e.textAmmoInfo.get()) {
        text->setText(std::to_string(total));
        // The colour is set with the number, so an update for the selected weapon keeps its
        // highlight colour.
        text->setColor(numberWeapon == _selectWeapon ? colorTextSelectWeapon : eng::Color::white());
    }
    if (eng::Image* image = e.image.get()) image->setColor(eng::Color::white());
}

void UIWeaponsController::remapRefs(eng::RefRemap& remap) {
    for (UIWeaponElement& e : uiWeaponsElements) {
        remap(e.image);
        remap(e.tr);
        remap(e.textAmmoInfo);
    }
}

}  // namespace vastyn
