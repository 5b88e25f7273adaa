#include <gtest/gtest.h>

#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiFixture.hpp"

using eng::Vec2;

// A settings panel sets its controls from the saved values: that must not run
// the handlers, which would write the values straight back.
TEST(Controls, SettingAToggleFromCodeIsSilentAClickIsNot) {
    vtest::UiScene s;
    eng::GameObject& box = s.panel("MusicOn", {0, 0}, {100, 100});
    auto& toggle = box.addComponent<eng::Toggle>();
    auto& check = *s.panel("Check", {0, 0}, {60, 60}, &box).getComponent<eng::Image>();
    toggle.setGraphic(&check);
    std::vector<bool> heard;
    toggle.onValueChanged.subscribe([&](bool on) { heard.push_back(on); });

    toggle.setIsOn(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled()) << "the check mark shows";
    toggle.setIsOn(false);
    EXPECT_FALSE(check.enabled());
    EXPECT_TRUE(heard.empty()) << "set from code: no callback";

    s.tap({0, 0});
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(check.enabled());
    toggle.setInteractable(false);
    s.tap({0, 0});
    EXPECT_EQ(heard.size(), 1u) << "not interactable: a tap changes nothing";
    EXPECT_TRUE(toggle.isOn());
}

TEST(Controls, SettingASliderFromCodeIsSilentPressingAndDraggingAreNot) {
    vtest::UiScene s;
    eng::GameObject& bar = s.panel("Volume", {0, 0}, {800, 80});
    auto& slider = bar.addComponent<eng::Slider>();
    eng::GameObject& fill = s.element("Fill", {0, 0}, {0, 0}, &bar);
    eng::RectTransform& fillRect = eng::RectTransform::of(fill);
    slider.setFillRect(&fillRect);
    std::vector<float> heard;
    slider.onValueChanged.subscribe([&](float v) { heard.push_back(v); });

    slider.setValue(0.8f);
    slider.setValue(2.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "clamped to the range";
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(fillRect.anchorMax().x, 1.0f);

    // The bar spans -400..400 reference units: a press at -200 is a quarter.
    s.press(0, {-200, 0});
    s.h.frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-3f);
    EXPECT_NEAR(fillRect.anchorMax().x, 0.25f, 1e-3f);
    s.move(0, {200, 300});  // off the bar vertically: still its drag
    s.h.frame();
    s.move(0, {900, 0});  // past the end
    s.h.frame();
    s.lift(0, {900, 0});
    s.h.frame();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[1], 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(heard[2], 1.0f);

    slider.setRange(0, 10);
    slider.setWholeNumbers(true);
    heard.clear();
    s.tap({-100, 0});  // 0.375 of the way: 3.75 rounds to 4
    EXPECT_EQ(heard, (std::vector<float>{4.0f}));
    s.tap({-100, 0});
    EXPECT_EQ(heard.size(), 1u) << "the same value again is no change";
}
