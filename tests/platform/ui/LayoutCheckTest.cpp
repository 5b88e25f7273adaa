/*
 * Builds small screens with known faults and checks which ones LayoutCheck reports and in what
 * words. Positions and sizes are given in reference units, while the messages speak of screen
 * pixels, so the expected figures are half of those in the scene. Most tests first show that a
 * sound layout gives no report, then change one thing and expect exactly one. Those counts guard
 * against false alarms as much as the texts guard the wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/LayoutCheck.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFixture.hpp"

namespace {

using eng::Vec2;

struct Screen : vtest::UiScene {
    Screen() : UiScene(960, 540) {}  // half a pixel per reference unit
    eng::GameObject& button(const std::string& name, Vec2 at, Vec2 size,
                            eng::GameObject* parent = nullptr) {
        eng::GameObject& o = panel(name, at, size, parent);
        o.addComponent<eng::Button>();
        return o;
    }
    eng::GameObject& text(const std::string& name, Vec2 at, Vec2 size, const std::string& value,
                          eng::GameObject* parent = nullptr) {
        eng::GameObject& o = element(name, at, size, parent);
        o.addComponent<eng::Text>(value, 40);
        return o;
    }
    // Lays out first, so the check measures the changes a test has just made. The clearance is in
    // reference units, although the message gives it in pixels.
    std::vector<std::string> check(float clearance = 0) {
        stack.ui().layout();
        return eng::LayoutCheck::check(*root, clearance);
    }
};

// Joins the reports for failure messages, so an unexpected one can be read and not just counted.
std::string all(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

TEST(LayoutCheck, ReportsControlsAndTextsOnEachOtherByWhatTheyShow) {
    Screen s;
    s.button("Play", {0, 200}, {400, 100});
    // Play covers y 150 to 250 and Quit 70 to 170. They share 400 x 20 units, which is 200 x 10
    // px.
    s.button("Quit", {0, 120}, {400, 100});  // 20 units into Play
    // The label covers its own button completely, yet a control and the text inside it are not
    // reported against each other.
    eng::GameObject& ok = s.button("Ok", {0, -100}, {400, 100});
    s.text("Label", {0, 0}, {0, 0}, "A label wider than the button", &ok)
        .getComponent<eng::RectTransform>()
        ->setAnchors({0, 0}, {1, 1});
    // Rects that overlap, glyphs that do not: the left text is short.
    s.text("Left", {-500, -300}, {600, 80}, "Hi")
        .getComponent<eng::Text>()
        ->setAlignment(eng::TextAlign::MiddleLeft);
    // The two rects share x -600 to -200, but the glyphs sit at opposite ends, near -800 and near
    // 0.
    s.text("Right", {-300, -300}, {600, 80}, "There")
        .getComponent<eng::Text>()
        ->setAlignment(eng::TextAlign::MiddleRight);
    const auto problems = s.check();
    ASSERT_EQ(problems.size(), 1u) << all(problems);
    EXPECT_NE(
        problems[0].find("Canvas/Play (control) and Canvas/Quit (control) overlap by 200 x 10 px"),
        std::string::npos)
        << problems[0];
}

TEST(LayoutCheck, AControlCountsWithItsPartsAndNeighboursNeedTheClearance) {
    Screen s;
    for (float y : {0.0f, -60.0f}) {
        eng::GameObject& bar = s.panel(y == 0 ? "Music" : "Sounds", {0, y}, {500, 20});
        auto& slider = bar.addComponent<eng::Slider>();
        eng::GameObject& handle = s.panel("Handle", {0, 0}, {30, 30}, &bar);  // 25 above and below
        slider.setHandleRect(&eng::RectTransform::of(handle));
        slider.setValue(0.5f);
    }
    EXPECT_TRUE(s.check().empty()) << "the handles are 10 units apart";
    // The lower end of one handle is at -25 and the upper end of the other at -35: 10 units or 5
    // px, under the 16 units or 8 px asked for. The bars alone are 40 units apart, so the report
    // proves that the handles are counted.
    const auto close = s.check(16);
    ASSERT_EQ(close.size(), 1u) << all(close);
    EXPECT_NE(close[0].find("Canvas/Music (control) and Canvas/Sounds (control) are 5 px apart, "
                            "less than 8"),
              std::string::npos)
        << close[0];
}

TEST(LayoutCheck, LooksOnlyAtWhatIsShownAndReportsWhatLeavesTheScreen) {
    Screen s;
    s.button("Play", {0, 0}, {400, 100});
    // Hidden, Faded and Empty all lie exactly on Play, so counting any of them would give a report
    // at once.
    eng::GameObject& hidden = s.button("Hidden", {0, 0}, {400, 100});
    hidden.setActive(false);
    eng::GameObject& faded = s.button("Faded", {0, 0}, {400, 100});
    faded.addComponent<eng::CanvasGroup>().setAlpha(0);
    s.text("Empty", {0, 0}, {400, 100}, "");
    EXPECT_TRUE(s.check().empty()) << all(s.check());

    faded.getComponent<eng::CanvasGroup>()->setAlpha(0.5f);
    EXPECT_EQ(s.check().size(), 1u) << "half faded is seen";
    // Faded out again, so that the edge is the only thing left to report.
    faded.getComponent<eng::CanvasGroup>()->setAlpha(0);

    // The canvas is 1920 wide and ends at 960 on the right. The button runs from 800 to 1000, and
    // the 40 units beyond are 20 px.
    s.button("Edge", {900, 400}, {200, 100});  // 40 units past the right edge
    const auto problems = s.check();
    ASSERT_EQ(problems.size(), 1u) << all(problems);
    EXPECT_NE(problems[0].find("Canvas/Edge (control) reaches 20 px past the screen's edge"),
              std::string::npos)
        << problems[0];
}

TEST(LayoutCheck, ACounterRunningIntoTheNextOnesIconIsReported) {
    Screen s;
    // Two counters in a row, each an icon with its number beside it, and a
    // plate under the second number: a backdrop, not a neighbour.
    auto counter = [&](const std::string& name, float x, const std::string& value) {
        eng::GameObject& c = s.element(name, {x, 0}, {300, 80});
        s.panel("Icon", {-120, 0}, {60, 60}, &c);
        s.panel("Plate", {40, 0}, {200, 80}, &c);
        auto& text = *s.text("Value", {40, 0}, {200, 80}, value, &c).getComponent<eng::Text>();
        text.setAlignment(eng::TextAlign::MiddleLeft);
        // Without wrapping, a longer number runs on past its rect in one line and does not break
        // into a second.
        text.setWrap(false);
    };
    counter("Coins", -160, "123");
    counter("Details", 160, "45");
    EXPECT_TRUE(s.check(16).empty()) << "an icon close to its own number is one with it\n"
                                     << all(s.check(16));

    // The number starts at x -220 and the next icon at 10, so it takes more than 230 units of
    // digits to touch. The text's own rect ends at -20, so the report comes from the drawn width.
    s.root->find("Coins/Value")->getComponent<eng::Text>()->setText("1234567890");
    const auto problems = s.check();
    ASSERT_EQ(problems.size(), 1u) << all(problems);
    EXPECT_NE(
        problems[0].find("Canvas/Coins/Value (text) and Canvas/Details/Icon (picture) overlap"),
        std::string::npos)
        << problems[0];
}

TEST(LayoutCheck, WhatLiesOnAPanelStaysOnIt) {
    Screen s;
    eng::GameObject& plate = s.panel("Kits", {0, 0}, {300, 100});
    s.panel("Icon", {-110, 0}, {60, 60}, &plate);
    // The text's rect ends at 140, inside the panel's edge at 150, so the rect alone never leaves
    // the panel.
    auto& value = *s.text("Value", {40, 0}, {200, 80}, "12", &plate).getComponent<eng::Text>();
    value.setWrap(false);
    value.setAlignment(eng::TextAlign::MiddleLeft);
    EXPECT_TRUE(s.check().empty()) << all(s.check());

    // The text starts at -60, and these ten digits need more than the 210 units left before the
    // panel's edge.
    value.setText("2147483647");
    const auto problems = s.check();
    ASSERT_EQ(problems.size(), 1u) << all(problems);
    EXPECT_NE(problems[0].find("Canvas/Kits/Value (text) reaches "), std::string::npos)
        << problems[0];
    // The message is matched in two pieces because the distance between them depends on the font's
    // glyph widths.
    EXPECT_NE(problems[0].find(" px past its panel Canvas/Kits"), std::string::npos) << problems[0];
}

}  // namespace
