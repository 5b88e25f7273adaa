/*
 * Checks when a text is drawn anew, where its glyphs land and how its font size gives way to its
 * rect. The tests change a Text component, run a frame and then read its render count, rendered
 * size and font size, the renderer's upload count or the picture itself. Nothing is drawn before
 * the frame runs, so reading any of these earlier shows the state of the frame before.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.hpp"
#include "platform/ui/UiFixture.hpp"

using vtest::rgb;

namespace {

// Lit pixels inside a box of the picture.
int lit(const eng::PixelImage& img, int x0, int y0, int x1, int y1) {
    // The box takes in x0 and y0 but not x1 and y1. Whatever is not pure black counts, so the soft
    // edges of glyphs do too, and the background has to be black.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (rgb(img, x, y) != 0) ++n;
    return n;
}

}  // namespace

TEST(Text, IsDrawnOnceAndReusedUntilTextOrSizeChangesColourIsFree) {
    vtest::UiScene s;
    auto& text = s.element("Coins", {0, 0}, {1600, 400}).addComponent<eng::Text>("1250", 120);
    s.h.frame();
    EXPECT_EQ(text.renderCount(), 1);
    // A reference, so it shows the latest frame. The upload count is per frame: it reads 1 after a
    // change and 0 one frame later.
    const auto& stats = s.stack.renderer().stats();
    for (int i = 0; i < 3; ++i) {
        s.h.frame();
        EXPECT_EQ(stats.textureUploads, 0) << "unchanged text uploads nothing";
    }
    text.setColor({1, 0.5f, 0, 0.5f});
    s.h.frame();
    EXPECT_EQ(text.renderCount(), 1) << "a colour change reuses the texture";
    EXPECT_EQ(stats.textureUploads, 0);

    struct Change {
        std::function<void()> apply;
        const char* what;
    } changes[] = {
        {[&] { text.setText("1300"); }, "text"},
        {[&] { text.setFontSize(60); }, "size"},
        {[&] { text.setAlignment(eng::TextAlign::MiddleRight); }, "alignment"},
    };
    // The changes pile up on the same text, so the render count goes 2, 3, 4.
    int expected = 1;
    for (auto& c : changes) {
        c.apply();
        s.h.frame();
        EXPECT_EQ(text.renderCount(), ++expected) << c.what;
        EXPECT_EQ(stats.textureUploads, 1) << c.what;
        // A second frame without a change shows that the redraw happened once and does not repeat.
        s.h.frame();
        EXPECT_EQ(stats.textureUploads, 0) << c.what;
    }
}

TEST(Text, CyrillicAndLatinShowAndAlignmentPlacesThem) {
    // The rects are 1800 units wide, 450 pixels, and so span x 15 to 465 of the picture. Reference
    // y 200 is 50 pixels above the middle row 135, which gives row 85.
    vtest::UiScene s;
    auto& ru = s.element("Ru", {0, 200}, {1800, 300}).addComponent<eng::Text>("Уровень 5", 140);
    ru.setAlignment(eng::TextAlign::MiddleRight);
    auto& en = s.element("En", {0, -200}, {1800, 300}).addComponent<eng::Text>("Level 5", 140);
    en.setAlignment(eng::TextAlign::MiddleLeft);
    auto img = s.frame();
    // Ru sits in rows 72..22 from the top (centre 85), En around row 185.
    EXPECT_GT(lit(img, 240, 70, 465, 100), 200) << "Cyrillic glyphs are drawn, on the right";
    EXPECT_EQ(lit(img, 15, 70, 200, 100), 0) << "nothing on the left of a right-aligned text";
    EXPECT_GT(lit(img, 15, 170, 200, 200), 200) << "left-aligned Latin";
    EXPECT_EQ(lit(img, 300, 170, 465, 200), 0);
    EXPECT_GT(ru.renderedSize().x, 0);
    EXPECT_LT(ru.renderedSize().x, 1800);
}

TEST(Text, AnUnwrappedTextShrinksToItsRectButNotBelowItsLeastSize) {
    vtest::UiScene s;
    struct Case {
        const char* text;
        int minFontSize;
        bool wrap;
        float size;  // drawn at, in reference units; 0: shrunk to fit the 400 units
    } cases[] = {
        {"12345", 40, false, 100},      // fits: full size
        {"2147483647", 40, false, 0},   // shrinks to fit
        {"2147483647", 80, false, 80},  // stops at its least size, past the rect
        {"2147483647", 0, false, 100},  // may not shrink
        {"2147483647", 40, true, 100},  // wraps instead
    };
    // Ten digits at size 100 are wider than 400 units, and even at 80 they still are, as the third
    // case shows. So the second case has to end below 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " down to " + std::to_string(c.minFontSize));
        auto& text = s.element(c.text, {0, 0}, {400, 300}).addComponent<eng::Text>(c.text, 100);
        // Wrapping, least size and alignment are set before the first frame, so the one drawing
        // that is measured already obeys them.
        text.setWrap(c.wrap);
        text.setMinFontSize(c.minFontSize);
        text.setAlignment(eng::TextAlign::MiddleCenter);
        s.h.frame();
        if (c.size > 0) {
            EXPECT_FLOAT_EQ(text.renderedFontSize(), c.size);
        } else {
            // Bounded from both sides: a text shrunk further than needed would fit as well, but
            // leave more than a tenth of the rect empty.
            EXPECT_LE(text.renderedSize().x, 400);
            EXPECT_GT(text.renderedSize().x, 360) << "as large as fits";
            EXPECT_LT(text.renderedFontSize(), 100);
        }
        // The cases share one scene and one place, so a finished text is switched off before the
        // next is made.
        text.gameObject().setActive(false);
    }
}
