// The level's med-kit button: the saved stock on its counter, one kit spent
// and saved per press on a hurt hero, and the button off with none left.
#include "PickupsFixture.hpp"
#include "hero/HillEffect.hpp"
#include "pickups/ManagerUseMedKit.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace ptest {
namespace {

class MedKitButton : public PickupsFixture {
protected:
    // The stock as saved, then the level's button built on it.
    void open(int stock) {
        vastyn::GameData::countStandartMedKit = stock;
        vastyn::GameData::_SaveGame();
        buildLevel();
        vastyn::PickupsBuilder::addMedKitButton(h.engine(), tuning);
        h.frame();
    }
    eng::GameObject& button() { return *h->find(vastyn::controls::kButtonMedKit); }
    std::string counter() {
        return h->componentAt<eng::Text>(vastyn::controls::kMedKitCounter)->text();
    }
    bool on() { return button().getComponent<eng::Button>()->interactable(); }
    // H, as a player presses it: down a frame, up the next.
    void pressH() {
        input->injectKey(eng::Key::H, true);
        h.frame();
        input->injectKey(eng::Key::H, false);
        h.frame();
    }
    vastyn::HillEffect& effect() {
        return *hero->findChild("HillEffect")->getComponent<vastyn::HillEffect>();
    }
};

struct Stock {
    int saved;
    const char* shows;
    bool on;
    int after;  // in memory and in the file after one press
    const char* showsAfter;
    bool onAfter;
};

class ButtonStock : public MedKitButton, public ::testing::WithParamInterface<Stock> {};

TEST_P(ButtonStock, OnePressOnAHurtHero) {
    const Stock s = GetParam();
    open(s.saved);
    EXPECT_TRUE(button().activeSelf());
    EXPECT_EQ(counter(), s.shows);
    EXPECT_EQ(on(), s.on);
    hurt(60);
    pressH();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, s.after);
    EXPECT_EQ(counter(), s.showsAfter);
    EXPECT_EQ(on(), s.onAfter);
    const bool used = s.on;
    EXPECT_EQ(health->currentHealth(), used ? 90 : 40);
    EXPECT_EQ(effect().playing(), used);
    EXPECT_EQ(saves.savedMedKits(), used ? s.after : std::max(s.saved, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonStock,
                         ::testing::Values(Stock{150, "99+", true, 149, "99+", true},
                                           Stock{100, "99+", true, 99, "99", true},
                                           Stock{1, "1", true, 0, "", false},
                                           Stock{0, "", false, 0, "", false},
                                           Stock{-3, "", false, -3, "", false}));

// Neither a hero at full health nor a dead one takes a kit off the stock.
TEST_F(MedKitButton, NoKitIsSpentOnAHeroAtFullHealthOrDead) {
    open(5);
    pressH();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 5);
    health->TakingDamage(1000);
    ASSERT_TRUE(health->death());
    pressH();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 5);
    EXPECT_EQ(health->currentHealth(), 0);
    EXPECT_EQ(counter(), "5");
    EXPECT_EQ(saves.savedMedKits(), 5);
}

// The controller's left shoulder presses it as H does; a finger and the mouse on it too.
TEST_F(MedKitButton, TheShoulderAFingerAndTheMousePressItToo) {
    open(4);
    hurt(30);
    input->injectGamepadButton(eng::GamepadButton::LeftShoulder, true);
    h.frame();
    input->injectGamepadButton(eng::GamepadButton::LeftShoulder, false);
    h.frame();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 3);
    hurt(30);
    eng::Vec3 c[4];
    eng::RectTransform::of(button()).screenCorners(c);
    const Vec2 centre = ((c[0] + c[2]) * 0.5f).xy();
    touch(3, htest::Phase::Down, centre);
    touch(3, htest::Phase::Up, centre);
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 2);
    hurt(30);
    touch(eng::kMousePointerId, htest::Phase::Down, centre);
    touch(eng::kMousePointerId, htest::Phase::Up, centre);
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 1);
    EXPECT_EQ(counter(), "1");
}

}  // namespace
}  // namespace ptest
