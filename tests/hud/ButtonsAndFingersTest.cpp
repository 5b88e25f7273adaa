/*
 * Drives the on-screen controls with injected fingers. One test follows the action button's stored
 * callback through taps, the click switch and clearing; the other runs both joysticks at once and
 * then presses a button beside them. SetUp lays the controls out first, and each tap is a press
 * and a release with a frame after each.
 */
#include "ControlsFixture.hpp"
#include "platform/ui/Button.hpp"

namespace htest {
namespace {

class ButtonsAndFingersTest : public ControlsFixture {
protected:
    void SetUp() override { build(); }
    Vec2 centre(const char* name) {
        eng::Vec3 c[4];
        canvasPanel->findChild(name)->getComponent<eng::RectTransform>()->screenCorners(c);
        return ((c[0] + c[2]) * 0.5f).xy();
    }
    void tap(Vec2 at) {
        touch(4, Phase::Down, at);
        touch(4, Phase::Up, at);
    }
};

TEST_F(ButtonsAndFingersTest, TheActionButtonRunsTheStoredActionWhileInputIsAccepted) {
    vastyn::ButtonAction& button = *controls.action;
    int runs = 0;
    // Nothing is stored yet, so this tap must do nothing; the two taps after the store then bring
    // runs to exactly 2.
    tap(centre("ButtonAction"));
    button.ActivateButton([&] { ++runs; });
    tap(centre("ButtonAction"));
    tap(centre("ButtonAction"));
    EXPECT_EQ(runs, 2) << "it stays stored after it runs";
    vastyn::InterfaceController::clickAvailable = false;
    // Called directly, so the check of clickAvailable has to sit in Action() itself.
    button.Action();
    EXPECT_EQ(runs, 2);
    vastyn::InterfaceController::clickAvailable = true;
    button.InactiveButton();
    button.Action();
    EXPECT_EQ(runs, 2);

    // A ladder clears the button as its climb begins, from inside the action.
    std::string big(200, 'x');
    // The callback clears the button that holds it, then reads its own captured string, so it must
    // stay alive until it returns: 2 + 200 = 202.
    button.ActivateButton([&, big] {
        button.InactiveButton();
        runs += static_cast<int>(big.size());
    });
    button.Action();
    EXPECT_EQ(runs, 202);
    EXPECT_FALSE(button.hasAction());
}

TEST_F(ButtonsAndFingersTest, TwoFingersRunAndFireAtOnceAndLiftApart) {
    finger(0, Phase::Down, kLeft);
    finger(1, Phase::Down, kRight);
    h.frame();
    finger(0, Phase::Move, kLeft + Vec2{-50, 0});
    finger(1, Phase::Move, kRight + Vec2{0, 120});
    h.frame();
    EXPECT_EQ(movement().direction(), (Vec3{-1, 0, 0}));
    EXPECT_TRUE(attack().attack());
    EXPECT_EQ(events.take(), "aim fire ");

    touch(0, Phase::Up, kLeft);
    EXPECT_EQ(movement().direction(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(attack().attack()) << "the other thumb keeps firing";
    touch(0, Phase::Down, kLeft);
    touch(0, Phase::Move, kLeft + Vec2{30, 0});
    touch(1, Phase::Up, kRight);
    EXPECT_EQ(events.take(), "/fire /aim ");
    EXPECT_EQ(movement().direction(), (Vec3{1, 0, 0}));
    // The buttons sit above the touch areas and keep their own touches.
    int somersaults = 0;
    controls.somersault->onClick.subscribe([&] { ++somersaults; });
    tap(centre("ButtonSomersault"));
    EXPECT_EQ(somersaults, 1);
    EXPECT_EQ(events.take(), "");
}

}  // namespace
}  // namespace htest
