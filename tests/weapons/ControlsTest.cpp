/*
 * Sends fingers, keys and controller buttons through the injected input and checks which weapon
 * ends up in hand and whether a reload begins. Keys and controller buttons are held for one frame
 * and released for another, so every press counts as new. Two ways of shutting the controls out
 * are tried as well: the click flag and a panel laid over the screen.
 */
#include <functional>

#include "WeaponsFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wtest {
namespace {

using eng::GamepadButton;
using eng::Key;

// Three loaded weapons; the next-weapon and reload buttons by finger, key and controller.
class WeaponControls : public WeaponsFixture {
protected:
    void SetUp() override {
        arm({{.endless = true, .capacity = 12, .reserve = 0}, {}, {}});
        // Both limited weapons start loaded, since switching to an empty one begins a reload by
        // itself and would upset the checks.
        for (int i = 1; i < 3; ++i) setBullets(i, 30, 10);
    }
    void tap(const char* name) {
        eng::Vec3 c[4];
        canvasPanel->findChild(name)->getComponent<eng::RectTransform>()->screenCorners(c);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre of the button.
        const Vec2 at = ((c[0] + c[2]) * 0.5f).xy();
        touch(3, Phase::Down, at);
        touch(3, Phase::Up, at);
    }
    void key(Key k) {
        input->injectKey(k, true);
        h.frame();
        input->injectKey(k, false);
        h.frame();
    }
    void pad(GamepadButton b) {
        input->injectGamepadButton(b, true);
        h.frame();
        input->injectGamepadButton(b, false);
        h.frame();
    }
};

TEST_F(WeaponControls, TheButtonsShowOnceThereAreWeaponsAndNotWhileInputIsLocked) {
    for (const char* b : {"ButtonNextWeapon", "ButtonReload"})
        EXPECT_TRUE(canvasPanel->findChild(b)->activeInHierarchy()) << b;
    tap("ButtonNextWeapon");
    EXPECT_EQ(manager->currentWeapon(), 1);
    setBullets(1, 5, 10);
    tap("ButtonReload");
    EXPECT_TRUE(animation->reloadAmmo());
    // Long enough for the reload to finish: 5 in the magazine and all 10 in reserve make 15, short
    // of the 30 it holds.
    h.seconds(0.7);
    EXPECT_EQ(bullets(1), "15/0");

    vastyn::InterfaceController::clickAvailable = false;
    // There has to be room in the magazine and something in reserve, or a refused reload would say
    // nothing about the lock.
    setBullets(1, 5, 10);
    tap("ButtonNextWeapon");
    tap("ButtonReload");
    EXPECT_EQ(manager->currentWeapon(), 1);
    EXPECT_FALSE(animation->reloadAmmo());
    key(Key::Z);
    EXPECT_EQ(manager->currentWeapon(), 1) << "the previous weapon is locked out too";
}

TEST_F(WeaponControls, KeysAndTheControllerSwitchBothWaysAndReload) {
    // Each row starts from the weapon the row before left in hand: 0, 1, 2, 0, 2, 1. The third and
    // fourth wrap round the ends of the three weapons, so the order of the rows matters.
    struct Case {
        std::function<void()> press;
        int to;
        const char* what;
    } cases[] = {
        {[&] { key(Key::Q); }, 1, "Q"},
        {[&] { key(Key::Tab); }, 2, "Tab"},
        {[&] { pad(GamepadButton::RightShoulder); }, 0, "right shoulder"},
        {[&] { key(Key::Z); }, 2, "Z"},
        {[&] { pad(GamepadButton::Y); }, 1, "controller Y"},
    };
    for (const Case& c : cases) {
        c.press();
        EXPECT_EQ(manager->currentWeapon(), c.to) << c.what;
    }
    for (auto press : {std::function<void()>([&] { key(Key::R); }),
                       std::function<void()>([&] { pad(GamepadButton::X); })}) {
        // Lets the reload from the pass before run out, so that the flag checked below belongs to
        // this press.
        h.seconds(0.7);
        setBullets(1, 5, 50);
        press();
        EXPECT_TRUE(animation->reloadAmmo());
    }

    // Under the pause panel no key reaches the weapons.
    h.seconds(0.7);
    eng::GameObject& pause = h.make("CanvasPause", h->find("Canvases"));
    pause.addComponent<eng::Canvas>().setSortingOrder(10);
    eng::GameObject& cover = h.make("Cover", &pause);
    // Anchors in opposite corners and no extra size stretch the cover over its whole parent, and
    // the higher sorting order lays it above the weapon buttons.
    eng::RectTransform::of(cover).setAnchors({0, 0}, {1, 1});
    eng::RectTransform::of(cover).setSizeDelta({0, 0});
    cover.addComponent<eng::Image>();
    h.frame();
    setBullets(1, 5, 50);
    for (Key k : {Key::Tab, Key::Z, Key::R}) key(k);
    EXPECT_EQ(manager->currentWeapon(), 1);
    EXPECT_FALSE(animation->reloadAmmo());
}

}  // namespace
}  // namespace wtest
