// A bookcase the hero topples: its fall, what it crushes, what it offers him,
// and the boss smashing it.
#include "ZombieFixture.hpp"
#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"

namespace ztest {
namespace {

constexpr float kX = 20;  // where the bookcase stands, and lies once it has fallen

class Toppling : public ZombieFixture {
protected:
    // A standing bookcase (id 5) and a lying one (id 6) far from it; the hero at heroX.
    void build(float heroX) {
        vtest::TiledMap m = flat();
        m.point("Bookcase", kX, 0);
        m.point("Bookcase", 32, 0, {vtest::TiledMap::flag("lying", true)});
        buildLevel(m, {heroX, 0}, 8, 24, [](eng::GameObject& layout) {
            eng::GameObject* group = layout.find("Bookcases");
            for (size_t i = 0; i < group->childCount(); ++i)
                group->child(i)->createChild("Picture").addComponent<eng::SpriteRenderer>();
        });
        bookcase = level->find("Bookcases/Bookcase5")->getComponent<vastyn::Bookcase>();
        lying = level->find("Bookcases/Bookcase6")->getComponent<vastyn::BookcaseDroped>();
        for (int i = 0; i < 6; ++i)
            bookcase->spritesDrop.push_back(htest::namedSprite("drop" + std::to_string(i)));
        bookcase->spriteStandartBookcase = htest::namedSprite("standing");
        bookcase->spriteSelectBookcase = htest::namedSprite("standing lit");
        bookcase->spriteSelectDropBookcase = lying->spriteSelectDropBookcase =
            htest::namedSprite("lying lit");
        bookcase->spriteDestroyBookcase = lying->spriteDestroyBookcase =
            htest::namedSprite("smashed");
        lying->spriteDrop = htest::namedSprite("drop5");
        bookcase->clipDrop = std::make_shared<eng::AudioClip>("crash", 1.0);
    }
    std::string picture(const eng::Component* c) {
        return shown(c->gameObject().getComponentInChildren<eng::SpriteRenderer>(true));
    }

    vastyn::Bookcase* bookcase = nullptr;
    vastyn::BookcaseDroped* lying = nullptr;
};

// At the impact, 0.6 s after the drop, every hit area within 1.2 of the fallen
// case's middle is crushed: a zombie with both areas under it dies once.
TEST_F(Toppling, TheImpactCrushesWhatLiesWithinItsCircleOnce) {
    build(12);
    // The body's box is 0.8 wide: its near edge lies 1.15 or 1.3 from the middle.
    vastyn::Zombie& under = spawn({kX, 0});
    vastyn::Zombie& near = spawn({kX + 1.55f, 0}, -1);
    vastyn::Zombie& clearRight = spawn({kX + 1.7f, 0}, -1);
    vastyn::Zombie& clearLeft = spawn({kX - 1.7f, 0});
    // Mended: a collider on the hit areas' layer that nobody registered is passed over.
    eng::GameObject& stray = h.make("Stray");
    stray.transform().setPosition({kX + 0.5f, 0.5f, 0});
    stray.setLayer(house.physicsLayers.zombieHit);
    stray.addComponent<eng::BoxCollider2D>().setTrigger(true);
    const double start = now();
    bookcase->Drop();
    EXPECT_EQ(bookcase->state(), vastyn::Bookcase::State::Falling);
    h.runUntil([&] { return now() - start >= 0.57; });
    EXPECT_TRUE(manager->deaths.empty());
    EXPECT_EQ(picture(bookcase), "drop3");
    h.runUntil([&] { return now() - start >= 0.63; });
    EXPECT_EQ(picture(bookcase), "drop4");
    EXPECT_TRUE(under.death());
    EXPECT_TRUE(near.death());
    EXPECT_FALSE(clearRight.death());
    EXPECT_FALSE(clearLeft.death());
    EXPECT_EQ(manager->log, "death death ") << "one death a body";
    EXPECT_TRUE(
        level->find("Bookcases/Bookcase5/Collision")->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(under.spriteRenderer()->drawOrder(), -11) << "drawn under the fallen case";
    run(1);
    EXPECT_NEAR(under.posVec2().x, kX, 0.01f) << "crushed where it stood";
    run(2);
    EXPECT_EQ(manager->log, "death death pooled pooled ");
    EXPECT_EQ(bookcase->state(), vastyn::Bookcase::State::Lying);
}

TEST_F(Toppling, TheCrashSoundsOnTheSecondToLastFrame) {
    build(12);
    bookcase->spritesDrop.push_back(
        htest::namedSprite("drop6"));  // seven frames: impact 0.6 s, crash 0.75 s
    vastyn::Zombie& z = spawn({kX, 0});
    const double start = now();
    bookcase->Drop();
    h.runUntil([&] { return now() - start >= 0.63; });
    EXPECT_TRUE(z.death());
    EXPECT_EQ(recorded().playCount("crash"), 0);
    h.runUntil([&] { return now() - start >= 0.77; });
    EXPECT_EQ(recorded().playCount("crash"), 1);
    run(1);
    EXPECT_EQ(recorded().playCount("crash"), 1);
}

// A zombie that comes later is stopped by the fallen case and climbs over it.
TEST_F(Toppling, OneArrivingLaterIsStoppedAndGetsOver) {
    build(30);
    bookcase->Drop();
    run(1);
    vastyn::Zombie& z = spawn({kX - 6, 0});
    ASSERT_TRUE(h.runUntil(
        [&] {
            z.Move({1, 0}, 1.8f);
            return z.bookcase();
        },
        400));
    run(1);
    EXPECT_GT(z.posVec2().x, kX + 1.5f);
    EXPECT_FALSE(z.death());
}

// Standing at it the hero is offered the drop; at the lying case, the jump over it.
TEST_F(Toppling, TheHeroDropsItAndJumpsIt) {
    build(12);
    hero->transform().setPosition({18, 0, 0});
    h.frames(2);
    EXPECT_TRUE(bookcase->contact());
    EXPECT_EQ(picture(bookcase), "standing lit");
    ASSERT_TRUE(controls.action->hasAction());
    controls.action->Action();
    EXPECT_FALSE(controls.action->hasAction()) << "the drop clears the button";
    run(1);
    EXPECT_EQ(picture(bookcase), "lying lit") << "the hero is still at it";
    ASSERT_TRUE(controls.action->hasAction());
    const float x = at().x;
    controls.action->Action();
    EXPECT_NEAR(at().x, x < kX ? kX + 2.2f : kX - 2.2f, 1e-4f);
}

// The hero standing where the case lands stays on his floor, moved off its end.
TEST_F(Toppling, AHeroWhereItLandsIsPutBesideIt) {
    build(kX + 0.5f);
    ASSERT_TRUE(controls.action->hasAction());
    controls.action->Action();
    run(1.5);
    EXPECT_NEAR(at().y, 0, 0.05f);
    EXPECT_GE(at().x, kX + 1.2f + 0.4f - 0.01f);
    EXPECT_LT(at().x, kX + 2.0f);
    EXPECT_TRUE(controls.action->hasAction()) << "still at it: the jump";
}

TEST_F(Toppling, LeavingMidFallShowsTheLyingCaseAndOffersNothing) {
    build(18);
    controls.action->Action();
    run(0.3);
    hero->transform().setPosition({12, 0, 0});
    h.frames(2);
    EXPECT_FALSE(bookcase->contact());
    EXPECT_EQ(picture(bookcase), "drop5") << "the exit shows the last frame at once";
    run(0.15);
    EXPECT_EQ(picture(bookcase), "drop3") << "the fall goes on";
    run(0.6);
    EXPECT_EQ(picture(bookcase), "drop5");
    EXPECT_FALSE(controls.action->hasAction());
}

// The boss walks through: smashed, no collider left, the button cleared. The
// trigger's exit inside the call shows the lying case; the smashed one stays.
TEST_F(Toppling, DestroyingEndsSmashedWithTheHeroInsideAndSparesTheRest) {
    build(18);
    vastyn::Zombie& z = spawn({kX, 0});
    controls.action->Action();
    run(0.3);
    bookcase->DestroyBookcase();
    EXPECT_EQ(bookcase->state(), vastyn::Bookcase::State::Smashed);
    EXPECT_EQ(picture(bookcase), "smashed");
    EXPECT_FALSE(controls.action->hasAction());
    run(1);
    EXPECT_FALSE(z.death()) << "spared: the impact never came";
    EXPECT_EQ(picture(bookcase), "smashed");
    for (const char* path : {"Bookcases/Bookcase5", "Bookcases/Bookcase5/Collision"})
        EXPECT_FALSE(level->find(path)->getComponent<eng::Collider>()->enabled()) << path;

    // The lying one, the hero at it.
    hero->transform().setPosition({30.2f, 0, 0});
    h.frames(3);
    ASSERT_TRUE(controls.action->hasAction());
    EXPECT_EQ(picture(lying), "lying lit");
    lying->DestroyBookcase();
    EXPECT_EQ(picture(lying), "smashed");
    EXPECT_FALSE(controls.action->hasAction());
    h.frames(3);
    EXPECT_EQ(picture(lying), "smashed");
    EXPECT_TRUE(lying->smashed());
}

}  // namespace
}  // namespace ztest
