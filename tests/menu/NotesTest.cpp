/*
 * Checks two menu effects in small scenes built by hand, without the game around them. The first
 * test drives a note's animations in order: it grows, types its text and shrinks, and is finally
 * closed while opening. The second steps a fade frame by frame and watches the alpha of images and
 * texts. Both depend on the harness advancing time exactly as told.
 */
#include <gtest/gtest.h>

#include "menu/AnimAnnotations.hpp"
#include "menu/DisableAllImagesInScene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/Harness.hpp"

namespace vtest {
namespace {

TEST(Notes, ANoteGrowsInTypesWholeLettersAndShrinksAway) {
    Harness h(1, 0.01);
    vastyn::AnimAnnotations* note = nullptr;
    const std::string words = "Нужен ур. 3";  // Cyrillic letters are two bytes each
    h.buildScene([&](eng::Engine& e) {
        eng::GameObject& o = e.createObject("Note");
        auto& t = o.addComponent<eng::Text>(words);
        note = &o.addComponent<vastyn::AnimAnnotations>();
        note->text = &t;
        note->animRotation = {0, 0, 30};
    });
    eng::Text& text = *note->text;
    EXPECT_EQ(text.text(), "") << "taken into the note when enabled";
    EXPECT_EQ(note->fullText(), words);

    eng::Transform& t = note->gameObject().transform();
    auto in = note->startSequence(note->CoroutineAnimationIn());
    EXPECT_EQ(t.localScale().x, 0.0f);
    h.seconds(0.2);
    // Half of the 0.4 s opening has passed: scale 0 to 1 stands at 0.5, and the turn from 30 to 0
    // degrees at 15.
    EXPECT_NEAR(t.localScale().x, 0.5f, 0.02f);
    EXPECT_NEAR(t.localEulerAngles().z, 15.0f, 0.7f);
    // The extra 0.01 s takes the clock past 0.4 s, after which scale and angle must be exact, not
    // merely near.
    h.seconds(0.21);
    EXPECT_FALSE(in.running());
    EXPECT_EQ(t.localScale().x, 1.0f);
    EXPECT_EQ(t.localEulerAngles().z, 0.0f);

    auto typing = note->startSequence(note->CoroutineAnimationText());
    // Counts characters, not bytes, with spaces and the full stop: 5 + 1 + 3 + 1 + 1.
    const size_t letters = 11;
    std::vector<std::string> seen;
    // The limit of 80 frames makes typing that never ends fail the test instead of hanging it.
    for (int i = 0; i < 80 && typing.running(); ++i) {
        if (seen.empty() || seen.back() != text.text()) seen.push_back(text.text());
        h.frame();
    }
    EXPECT_FALSE(typing.running());
    EXPECT_EQ(text.text(), words);
    EXPECT_EQ(seen.size(), letters) << "one whole letter at a time";
    for (const std::string& s : seen) EXPECT_EQ(words.rfind(s, 0), 0u) << "never half a letter";
    // 0.2 and 0.21 s went by before typing began; eleven letters at 0.06 s then take 0.66 s.
    EXPECT_NEAR(h->time().time() - 0.41, letters * 0.06, 0.03) << "0.06 s a letter";

    note->startSequence(note->CoroutineAnimationOut());
    h.seconds(0.2);
    EXPECT_NEAR(t.localScale().x, 0.5f, 0.02f);
    h.seconds(0.21);
    EXPECT_EQ(t.localScale().x, 0.0f);
    EXPECT_EQ(t.localEulerAngles().z, 30.0f);
    note->AnimationIn();
    h.frames(3);
    // Closing three frames into the opening must bring the scale to 0 at once, as no frame runs
    // before the check.
    note->CloseAnnotation();
    EXPECT_EQ(t.localScale().y, 0.0f);
}

TEST(Notes, TheSceneFadeClearsAnImageAFrameThenATextAFrameKeepingColours) {
    Harness h;
    std::vector<eng::Image*> images;
    std::vector<eng::Text*> texts;
    h.buildScene([&](eng::Engine& e) {
        for (int i = 0; i < 2; ++i) {
            images.push_back(
                &e.createObject("Image" + std::to_string(i)).addComponent<eng::Image>());
            images.back()->setColor({0.2f, 0.4f, 0.6f, 0.9f});
        }
        texts.push_back(&e.createObject("Text").addComponent<eng::Text>("hello"));
        texts.back()->setColor({1, 0.5f, 0, 1});
        // An inactive image, which the fade must pass over.
        eng::GameObject& hidden = e.createObject("Hidden");
        hidden.addComponent<eng::Image>();
        hidden.setActive(false);
        e.createObject("Fade").addComponent<vastyn::DisableAllImagesInScene>();
    });
    auto alphas = [&] {
        return std::vector<float>{images[0]->color().a, images[1]->color().a, texts[0]->color().a};
    };
    h.frame();
    // One object is cleared in each frame: the first image now, the second next, and the text
    // after both images.
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0.9f, 1}));
    h.frame();
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));
    h.frame();
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0}));
    // Red, green and blue are as set; the fade changes alpha alone.
    EXPECT_EQ(images[1]->color(), (eng::Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(texts[0]->color(), (eng::Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(h->find("Hidden")->getComponent<eng::Image>()->color().a, 1.0f) << "not shown: left";
}

}  // namespace
}  // namespace vtest
