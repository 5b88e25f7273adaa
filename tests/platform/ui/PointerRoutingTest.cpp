/*
 * Feeds pointer presses, moves and lifts into a small UI scene and checks which object hears of
 * them, in what order and with what data. Positions are given in reference units from the canvas
 * centre and injected as pixels; handlers hear of them while a frame runs, so h.frame() has to
 * follow a step before its result is read. The recorders write to a PointerLog whose lines and
 * data grow together, so lines[2] and data[2] describe the same event.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFixture.hpp"

using eng::Vec2;
using Lines = std::vector<std::string>;

TEST(PointerRouting, TheTopmostTouchTargetTakesThePointerAndBlocksWhatLiesBelow) {
    vtest::UiScene s;
    vtest::PointerLog log;
    s.panel("Button", {0, 0}, {400, 200}).addComponent<vtest::PointerRecorder>(&log, "button");
    // A full-screen fader drawn over it, as every scene opens with.
    eng::GameObject& fader = s.element("Fader", {0, 0}, {0, 0});
    auto& fr = eng::RectTransform::of(fader);
    // Anchors at opposite corners with a size delta of {0, 0} stretch the rect over its whole
    // parent. With the centre anchors that element() sets, the same size would cover nothing.
    fr.setAnchors({0, 0}, {1, 1});
    auto& faderImage = fader.addComponent<eng::Image>();
    faderImage.setColor({0, 0, 0, 0});  // clear, yet it blocks
    s.tap({0, 0});
    EXPECT_TRUE(log.lines.empty()) << "the fader blocks touches";
    EXPECT_EQ(s.stack.ui().raycast(vtest::UiScene::at({0, 0})), &fader);

    faderImage.setRaycastTarget(false);
    s.tap({0, 0});
    EXPECT_EQ(log.lines, (Lines{"down button", "up button", "click button"}))
        << "not a touch target: passes";

    // A touch target again, so that the next tap can get through for one reason alone: the object
    // is inactive.
    faderImage.setRaycastTarget(true);
    fader.setActive(false);
    log.lines.clear();
    s.tap({0, 0});
    EXPECT_EQ(log.lines, (Lines{"down button", "up button", "click button"}))
        << "deactivated: blocks nothing";

    // A canvas of a higher order lies on top even when made earlier or later.
    log.lines.clear();
    // The fader stays inactive from here on, so the canvas order alone decides between the button
    // and the 600 by 600 cover centred over it.
    auto& top = s.canvas(5, "Pause");
    eng::GameObject& cover = s.h.make("Cover", &top.gameObject());
    eng::RectTransform::of(cover).setSizeDelta({600, 600});
    cover.addComponent<eng::Image>();
    cover.addComponent<vtest::PointerRecorder>(&log, "cover");
    s.tap({0, 0});
    EXPECT_EQ(log.lines, (Lines{"down cover", "up cover", "click cover"}));
    // The cover is still active and still a touch target; a changed order has to count from the
    // next tap on.
    top.setSortingOrder(-1);
    log.lines.clear();
    s.tap({0, 0});
    EXPECT_EQ(log.lines, (Lines{"down button", "up button", "click button"}));
}

TEST(PointerRouting, DragAndReleaseGoToWhatTookThePressWhereverThePointerIs) {
    vtest::UiScene s;
    vtest::PointerLog log;
    s.panel("Stick", {-400, 0}, {300, 300}).addComponent<vtest::PointerRecorder>(&log, "stick");
    s.panel("Other", {400, 0}, {300, 300}).addComponent<vtest::PointerRecorder>(&log, "other");
    // In pixels the press lands at x 240 - 400 * 0.25 = 140 and the moves go to 240 and 340. The
    // frame after each move gives it a drag event of its own.
    s.press(0, {-400, 0});
    s.h.frame();
    s.move(0, {0, 0});
    s.h.frame();
    s.move(0, {400, 0});  // over the other panel
    s.h.frame();
    s.lift(0, {400, 0});
    s.h.frame();
    EXPECT_EQ(log.lines, (Lines{"down stick", "drag stick", "drag stick", "up stick"}))
        << "no click: released elsewhere";
    // The last entry is the up event: its position is where the pointer lifted, while
    // pressPosition still holds where it went down.
    EXPECT_EQ(log.data.back().position, vtest::UiScene::at({400, 0}));
    EXPECT_EQ(log.data.back().pressPosition, vtest::UiScene::at({-400, 0}));
    // Entry 2 is the second drag, from x 240 to 340. Measured from the press it would be 200.
    EXPECT_EQ(log.data[2].delta, (Vec2{100, 0}))
        << "drags carry the move since the last one, in pixels";

    log.lines.clear();
    // The canvas ends 960 units from its centre and the Other panel at 550, so x 1000 is past
    // both. The move and the lift that follow are over that panel and still must not reach it.
    s.press(0, {1000, 0});  // on nothing
    s.h.frame();
    s.move(0, {400, 0});
    s.h.frame();
    s.lift(0, {400, 0});
    s.h.frame();
    EXPECT_TRUE(log.lines.empty()) << "a press on nothing takes nothing along";
}

TEST(PointerRouting, AClickNeedsTheReleaseOverAnInteractableButtonButDownAndUpAlwaysArrive) {
    struct Case {
        bool interactable;
        Vec2 release;
        int clicks;
    } cases[] = {
        {true, {10, 10}, 1},
        {true, {700, 0}, 0},   // slid off before lifting
        {false, {10, 10}, 0},  // disabled: no click
    };
    for (const Case& c : cases) {
        // A new scene and log for each case, so that entries 0 and 1 below belong to this case.
        vtest::UiScene s;
        vtest::PointerLog log;
        eng::GameObject& plus = s.panel("Plus", {0, 0}, {200, 200});
        auto& button = plus.addComponent<eng::Button>();
        button.setInteractable(c.interactable);
        int clicks = 0;
        button.onClick.subscribe([&] { ++clicks; });
        // A press-and-hold repeater on the same button hears down and up either way.
        plus.addComponent<vtest::PointerRecorder>(&log, "repeater");
        // The panel reaches 100 units from its centre, so a release at {10, 10} is on it and one
        // at {700, 0} is not. No move is injected, so no drag line comes between down and up.
        s.press(0, {0, 0});
        s.h.frame();
        // Holds for the disabled button too: being interactable decides about the click, not about
        // the pressed state.
        EXPECT_EQ(button.pressed(), true);
        s.lift(0, c.release);
        s.h.frame();
        EXPECT_EQ(clicks, c.clicks) << "interactable " << c.interactable;
        // Just the first two lines are compared, because a click line may follow them when the
        // release is over the button.
        EXPECT_EQ(log.lines[0], "down repeater");
        EXPECT_EQ(log.lines[1], "up repeater");
        EXPECT_FALSE(button.pressed());
    }
    vtest::UiScene s;
    auto& b = s.panel("B", {0, 0}, {200, 200}).addComponent<eng::Button>();
    int n = 0;
    b.onClick.subscribe([&] { ++n; });
    b.onClick.clear();
    s.tap({0, 0});
    EXPECT_EQ(n, 0) << "listeners removed";
}

// A panel a click opens runs its first frame before its frame and late callbacks,
// in the frame of the click.
TEST(PointerRouting, APanelOpenedByAClickStartsBeforeItsFirstUpdate) {
    struct Ticks : eng::Behaviour<Ticks> {
        Lines seen;
        void onStart() override { seen.push_back("start"); }
        void onUpdate() override { seen.push_back("update"); }
        void onLateUpdate() override { seen.push_back("late"); }
    };
    vtest::UiScene s;
    eng::GameObject& panel = s.panel("Pause", {0, 300}, {200, 200});
    // Switched off before Ticks is added, so the frame of the press leaves its list empty. On an
    // active panel that frame would already write a start, an update and a late.
    panel.setActive(false);
    auto& ticks = panel.addComponent<Ticks>();
    auto& button = s.panel("Open", {0, 0}, {200, 200}).addComponent<eng::Button>();
    button.onClick.subscribe([&] { panel.setActive(true); });
    s.press(0, {0, 0});
    s.h.frame();
    s.lift(0, {0, 0});
    s.h.frame();
    // Exactly one of each: the panel has lived through a single frame, the one that delivered the
    // click.
    EXPECT_EQ(ticks.seen, (Lines{"start", "update", "late"}));
}

TEST(PointerRouting, TwoFingersWorkTwoControlsAtOnce) {
    vtest::UiScene s;
    vtest::PointerLog left, right;
    s.panel("Move", {-500, -200}, {600, 500}).addComponent<vtest::PointerRecorder>(&left, "move");
    s.panel("Attack", {500, -200}, {600, 500})
        .addComponent<vtest::PointerRecorder>(&right, "attack");
    // Ids 3 and 4 show that a pointer is told apart by its id, which need not start at 0.
    s.press(3, {-500, -200});
    s.press(4, {500, -200});
    s.h.frame();
    s.move(3, {-450, -200});
    s.move(4, {500, -100});
    s.h.frame();
    // One finger lifts in the same frame in which the other moves; the release must not end the
    // other finger's drag.
    s.lift(3, {-450, -200});
    s.move(4, {520, -100});
    s.h.frame();
    s.lift(4, {520, -100});
    s.h.frame();
    // The click comes in spite of the drag, since x -450 is still on the panel, which spans -800
    // to -200.
    EXPECT_EQ(left.lines, (Lines{"down move", "drag move", "up move", "click move"}));
    EXPECT_EQ(right.lines,
              (Lines{"down attack", "drag attack", "drag attack", "up attack", "click attack"}));
    for (auto& d : left.data) EXPECT_EQ(d.pointerId, 3);
    for (auto& d : right.data) EXPECT_EQ(d.pointerId, 4);
    EXPECT_EQ(right.data[2].position, vtest::UiScene::at({520, -100}));
}

TEST(PointerRouting, EachEventGoesToTheNearestObjectUpTheParentsThatHandlesIt) {
    // Handles clicks and nothing else, so a press on its object has to look further up the parents
    // for someone to take down and up.
    struct ClickOnly : eng::Behaviour<ClickOnly>, eng::PointerClickHandler {
        int* n;
        explicit ClickOnly(int* count) : n(count) {}
        void onPointerClick(const eng::PointerEventData&) override { ++*n; }
    };
    vtest::UiScene s;
    vtest::PointerLog log;
    eng::GameObject& panel = s.panel("Panel", {0, 0}, {800, 800});
    panel.addComponent<vtest::PointerRecorder>(&log, "panel");
    eng::GameObject& icon = s.panel("Icon", {0, 0}, {200, 200}, &panel);
    int iconClicks = 0;
    icon.addComponent<ClickOnly>(&iconClicks);
    // A label over it all is not a touch target by default.
    s.element("Label", {0, 0}, {800, 800}, &panel).addComponent<eng::Text>("Hold to fire");
    // The icon is hit. Down and up find no handler there and climb to the panel, while the click
    // stops at the icon, so the panel logs no click.
    s.tap({0, 0});
    EXPECT_EQ(log.lines, (Lines{"down panel", "up panel"})) << "the icon only handles clicks";
    EXPECT_EQ(iconClicks, 1);
    // The icon ends 100 units from the centre and the panel 400, so {300, 300} is on the panel
    // alone.
    s.tap({300, 300});
    EXPECT_EQ(log.lines.back(), "click panel") << "outside the icon the panel gets the click";
}

TEST(PointerRouting, EveryElementOfABigPageTakesPointers) {
    vtest::UiScene s;
    vtest::PointerLog log;
    // A level list of 150 cells, 10 to a row.
    for (int i = 0; i < 150; ++i)
        s.panel("Cell" + std::to_string(i), {-900.0f + (i % 10) * 180, 450.0f - (i / 10) * 60},
                {170, 50})
            .addComponent<vtest::PointerRecorder>(&log, std::to_string(i));
    // Cells of 170 by 50 on steps of 180 by 60 do not overlap, so the centre of a cell belongs to
    // that cell alone.
    s.tap({-900.0f, 450.0f});
    // Cell 149 is column 9 of row 14, centred on {720, -390}: the last one made has to answer like
    // the first.
    s.tap({-900.0f + 9 * 180, 450.0f - 14 * 60});
    EXPECT_EQ(log.lines, (Lines{"down 0", "up 0", "click 0", "down 149", "up 149", "click 149"}));
}
