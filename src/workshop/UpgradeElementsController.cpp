/*
 * Shows the modules of the weapon on screen as markers and sells them. Markers are copied from a
 * template, reused from weapon to weapon and added only when a weapon has more modules than there
 * are markers; marker k stands for module k. Tapping a marker stores its number in
 * SelectUpgradeElement, and the upgrade button then buys that number through UpgradeStat. A new
 * weapon on screen closes an open choice without raising the unselect event.
 */
#include "workshop/UpgradeElementsController.hpp"

#include <string>

#include "core/Bank.hpp"
#include "core/GameData.hpp"
#include "menu/MenuPaths.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "workshop/MenuWeaponsManager.hpp"
#include "workshop/WeaponInfo.hpp"

namespace vastyn {
namespace {

void show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void UpgradeElementsController::remapRefs(eng::RefRemap& remap) {
    remap(goInfoUpgradeElement);
    remap(textInfoUpgradeElement);
    remap(goButtonUpgrade);
    remap(textButtonUpgrade);
    remap(buttonUnSelectUpgradeElement);
    for (UpgradeElement& e : _elements) {
        remap(e.trElement);
        remap(e.goElement);
        remap(e.image);
        remap(e.button);
    }
    remap(_weapon);
    remap(_bank);
}

void UpgradeElementsController::onCreate() {
    _elements.reserve(10);
    for (int i = 0; i < kMarkersMade; ++i) addMarker();
    if (goButtonUpgrade)
        if (auto* b = goButtonUpgrade->getComponent<eng::Button>())
            b->onClick.subscribe(this, [this] { UpgradeStat(); });
    _bank = engine().componentAt<Bank>(menu::kMainCamera);
    if (auto* m = engine().componentAt<MenuWeaponsManager>(workshop::kWeaponsMenu))
        m->eventNewWeaponOnScreen.subscribe(
            this, [this](WeaponInfo* w, int c, int l) { SetNewWeaponOnScreen(w, c, l); });
}

void UpgradeElementsController::addMarker() {
    if (!prefUpgradeElement) {
        eng::Log::line("UpgradeElementsController: no marker template");
        return;
    }
    eng::GameObject& copy = engine().instantiate(*prefUpgradeElement, &gameObject());
    // Each by its number, so that a path names one marker.
    copy.setName(prefUpgradeElement->name() + std::to_string(_elements.size()));
    eng::GameObject* element = copy.findChild("Element");
    if (!element) {
        eng::Log::line("UpgradeElementsController: the marker template has no child 'Element'");
        // The copy's root stands in for the missing child, so the marker can still be placed and
        // tapped; position and scale then act on the root itself.
        element = &copy;
    }
    UpgradeElement e;
    e.trElement = element;
    e.goElement = element;
    e.image = element->getComponent<eng::Image>();
    e.button = element->getComponent<eng::Button>();
    // The click handler keeps this index, not an address, because _elements may move its contents
    // when it grows. Markers are only appended here, so the index goes on naming the same one. It
    // must be read before the push_back below.
    const int number = static_cast<int>(_elements.size());
    if (eng::Button* b = e.button.get())
        b->onClick.subscribe(this, [this, number] { SelectUpgradeElement(number); });
    _elements.push_back(std::move(e));
}

bool UpgradeElementsController::choosing() const {
    // The stored marker number is no guide here, as it keeps its value after the choice is closed;
    // the backdrop's state, which backdrop() sets as a pair, is.
    return buttonUnSelectUpgradeElement && buttonUnSelectUpgradeElement->interactable() &&
           buttonUnSelectUpgradeElement->gameObject().activeSelf();
}

void UpgradeElementsController::backdrop(bool on) {
    // Away while no marker is chosen: it lies under the whole page and has nothing to catch.
    if (eng::Button* b = buttonUnSelectUpgradeElement.get()) {
        b->setInteractable(on);
        b->gameObject().setActive(on);
    }
}

void UpgradeElementsController::QuantityCheckUpgradeElements(int count) {
    while (static_cast<int>(_elements.size()) < count) {
        // addMarker adds nothing when there is no template; without this comparison the loop would
        // never end.
        const size_t before = _elements.size();
        addMarker();
        if (_elements.size() == before) return;  // no template to copy
    }
}

void UpgradeElementsController::PlacingUpgradeElements(eng::Vec2, eng::Vec2 posPlus, int number,
                                                       bool upgrade) {
    if (number < 0 || number >= static_cast<int>(_elements.size())) return;
    UpgradeElement& e = _elements[static_cast<size_t>(number)];
    show(e.goElement, true);
    if (eng::GameObject* t = e.trElement.get()) {
        t->transform().setLocalPosition({posPlus.x, posPlus.y, 0});
        // A marker is reused with whatever scale an earlier choice left on it, such as 1.5 or
        // 0.75, so it is reset here.
        t->transform().setLocalScale({1, 1, 1});
    }
    e.upgrade = upgrade;
    if (e.image) e.image->setSprite(upgrade ? spriteMark : spritePlus);
    // The marker of an owned module takes no taps, so it cannot be chosen for buying.
    if (e.button) e.button->setInteractable(!upgrade);
}

void UpgradeElementsController::SetNewWeaponOnScreen(WeaponInfo* w, int, int) {
    backdrop(false);
    show(goButtonUpgrade, false);
    show(goInfoUpgradeElement, false);
    _weapon = w;
    // Stays 0 for no weapon or one not yet bought, and the last loop then hides every marker. For
    // a bought weapon with 3 modules and 5 markers, 0 to 2 are placed and 3 and 4 hidden.
    int shown = 0;
    if (w && w->buyWeapon) {
        shown = w->moduleCount();
        QuantityCheckUpgradeElements(shown);
        for (int k = 0; k < shown; ++k) {
            // A module without an authored position is placed at the origin.
            const eng::Vec2 at = k < static_cast<int>(w->posModuls.size())
                                     ? w->posModuls[static_cast<size_t>(k)]
                                     : eng::Vec2{};
            PlacingUpgradeElements({}, at, k, w->modulOwned(k));
        }
    }
    for (int k = shown; k < static_cast<int>(_elements.size()); ++k)
        show(_elements[static_cast<size_t>(k)].goElement, false);
}

void UpgradeElementsController::resize(int number, float size) {
    // Numbers without a marker are ignored, so SelectUpgradeElement can pass the stored number
    // without checking it.
    if (number < 0 || number >= static_cast<int>(_elements.size())) return;
    startSequence(Resize(_elements[static_cast<size_t>(number)].trElement, size));
}

eng::Sequence UpgradeElementsController::Resize(eng::Ref<eng::GameObject> element, float size) {
    if (!element) co_return;
    eng::Engine& e = engine();
    // Starts from the present scale, so a resize begun while another had the marker half-way does
    // not jump. The x scale speaks for both axes.
    const float from = element->transform().localScale().x;
    const double start = e.time().time();
    float u = 0;
    while (u < 1) {
        u = static_cast<float>((e.time().time() - start) / kResizeSeconds);
        const float v = eng::lerp(from, size, u);
        element->transform().setLocalScale({v, v, 1});
        co_await eng::NextFrame{};
        // The marker may have gone during the wait, so the reference is tested again before it is
        // next used.
        if (!element) co_return;
    }
    // Sets the exact size, since the last step in the loop may have been worked out with u past 1.
    element->transform().setLocalScale({size, size, 1});
}

void UpgradeElementsController::SelectUpgradeElement(int numberElement) {
    WeaponInfo* w = _weapon.get();
    if (!w || numberElement < 0 || numberElement >= w->moduleCount()) return;
    backdrop(true);
    // The marker chosen before shrinks below the rest; choosing it again leaves it large.
    resize(_numberSelectElement, 0.75f);
    resize(numberElement, 1.5f);
    // Replaced only after the marker chosen before was shrunk through it. UpgradeStat reads this
    // number when the button is pressed.
    _numberSelectElement = numberElement;
    show(goInfoUpgradeElement, true);
    if (textInfoUpgradeElement && numberElement < static_cast<int>(w->infoModuls.size()))
        textInfoUpgradeElement->setText(w->infoModuls[static_cast<size_t>(numberElement)]);
    show(goButtonUpgrade, true);
    if (textButtonUpgrade && numberElement < static_cast<int>(w->priceModuls.size()))
        textButtonUpgrade->setText(
            std::to_string(w->priceModuls[static_cast<size_t>(numberElement)]));
    eventSelectUpgradeElement.raise(numberElement);
}

void UpgradeElementsController::UnSelectUpgradeElement() {
    backdrop(false);
    // All markers go back to 1, not just the chosen one, because those chosen earlier were left at
    // 0.75.
    for (int k = 0; k < static_cast<int>(_elements.size()); ++k) resize(k, 1);
    show(goInfoUpgradeElement, false);
    show(goButtonUpgrade, false);
    // The number is reported but not cleared, so listeners learn which marker was let go.
    eventUnSelectUpgradeElement.raise(_numberSelectElement);
}

void UpgradeElementsController::UpgradeStat() {
    WeaponInfo* w = _weapon.get();
    const int n = _numberSelectElement;
    // The stored number may come from an earlier weapon, so it is checked against this weapon's
    // module count.
    if (!w || !w->buyWeapon || n < 0 || n >= w->moduleCount()) return;
    // A module is bought once; pressing again never charges again.
    if (w->modulOwned(n)) return;
    // A module without an authored price costs 0.
    const int price =
        n < static_cast<int>(w->priceModuls.size()) ? w->priceModuls[static_cast<size_t>(n)] : 0;
    // Having exactly the price is enough: 30 details pay for a module of 30 and leave 0. Nothing
    // has been changed yet when this returns.
    if (GameData::countDetails < price) return;
    if (n < static_cast<int>(_elements.size())) {
        UpgradeElement& e = _elements[static_cast<size_t>(n)];
        if (e.image) e.image->setSprite(spriteMark);
        if (e.button) e.button->setInteractable(false);
        e.upgrade = true;
    }
    // Closes the choice and raises its event before the module is marked as owned; n is a local
    // copy, so the purchase goes on with the same number.
    UnSelectUpgradeElement();
    w->SetUpdateModul(n);
    // The record's array is the weapon's own, flipped above; a record without one gets it.
    if (const auto* r = GameData::dictionaryWeapons.find(w->intIdentifier); r && *r) {
        // From here the record shares the weapon's array. Too short an array is grown to reach the
        // module: 3 flags and module 4 make it 5, the new ones false until the line that sets
        // module 4.
        if (!(*r)->modules) (*r)->modules = w->moduls;
        if ((*r)->modules->size() <= static_cast<size_t>(n))
            (*r)->modules->resize(static_cast<size_t>(n) + 1, false);
        (*(*r)->modules)[static_cast<size_t>(n)] = true;
    }
    const int details = GameData::countDetails - price;
    if (Bank* bank = _bank.get())
        bank->SetDetails(details);
    else
        GameData::countDetails = details;
    // Comes after both the module flag and the details are updated, so a single write covers the
    // whole purchase.
    GameData::_SaveGame();
    // Raised last, so listeners find the module owned and the purchase already saved.
    eventUpgradeStat.raise(n);
}

}  // namespace vastyn
