#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/Harness.hpp"

using eng::Transform;
using eng::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Each angle in [0, 360) and within a thousandth of a degree of the expected one.
testing::AssertionResult anglesAre(Vec3 got, Vec3 want) {
    const float g[] = {got.x, got.y, got.z}, w[] = {want.x, want.y, want.z};
    for (int i = 0; i < 3; ++i) {
        float diff = std::fabs(g[i] - eng::normalizeAngle(w[i]));
        diff = std::min(diff, 360.0f - diff);
        if (g[i] < 0 || g[i] >= 360 || diff > 1e-3f)
            return testing::AssertionFailure()
                   << "read (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                   << ", " << want.y << ", " << want.z << ")";
    }
    return testing::AssertionSuccess();
}
}  // namespace

// Angles read back as one canonical form of the rotation, so code that reads an
// angle (the hero's turn, the weapon's mirror, a note's tilt) sees the same
// numbers wherever the object sits: a root, a child of an unturned parent, a
// child of a hero facing left.
TEST(Transform, EulerAnglesReadBackInOneFormWhereverTheObjectSits) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    auto& plain = h.make("Plain");
    plain.transform().setPosition({4, -2, 0});
    plain.transform().setLocalScale({2, 2, 1});
    auto& facingLeft = h.make("FacingLeft");
    facingLeft.transform().setLocalEulerAngles({0, 180, 0});
    auto& root = h.make("Root").transform();
    auto& child = h.make("Child", &plain).transform();
    auto& turned = h.make("Turned", &facingLeft).transform();
    struct Case {
        Vec3 set, read;
    } cases[] = {
        {{0, -90, 0}, {0, 270, 0}},     {{0, 540, 0}, {0, 180, 0}},     {{0, 0, -0.0f}, {0, 0, 0}},
        {{180, 0, 30}, {0, 180, 210}},  // a top-to-bottom mirror is a half turn about y
        {{180, 0, 370}, {0, 180, 190}}, {{100, 0, 0}, {80, 180, 180}},  // x past a quarter turn
        {{90, 0, 0}, {90, 0, 0}},       {{1, 1, 1}, {1, 1, 1}},  // tilts and swings of the menus
        {{0, 0, -15}, {0, 0, 345}},     {{-30, 45, 20}, {330, 45, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
        for (Transform* t : {&root, &child, &turned}) {
            SCOPED_TRACE(t->gameObject().name());
            t->setEulerAngles(c.set);
            EXPECT_TRUE(anglesAre(t->eulerAngles(), c.read));
            t->setLocalEulerAngles(c.set);
            EXPECT_TRUE(anglesAre(t->localEulerAngles(), c.read));
        }
        EXPECT_TRUE(anglesAre(root.eulerAngles(), c.read));
        EXPECT_TRUE(anglesAre(child.eulerAngles(), c.read)) << "an unturned parent changes nothing";
    }
}

// The hero turns by reading his rotation and adding half a revolution about y.
TEST(Transform, HalfTurnsAboutYReadBackAsWholeTurnsOnARootAndOnAChild) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    auto& root = h.make("Hero").transform();
    auto& child = h.make("Body", &h.make("Holder")).transform();
    for (Transform* t : {&root, &child}) {
        SCOPED_TRACE(t->gameObject().name());
        for (float direction : {-1.0f, 1.0f, -1.0f, -1.0f, 1.0f}) {
            const Vec3 e = t->eulerAngles();
            t->setEulerAngles({0, e.y + direction * 180.0f, 0});
            const bool left = t->eulerAngles().y != 0.0f;
            EXPECT_EQ(t->eulerAngles(), (Vec3{0, left ? 180.0f : 0.0f, 0}));
            EXPECT_NEAR(t->right().x, left ? -1.0f : 1.0f, 1e-6f);
        }
    }
}

// The weapon sets its local rotation along the aim, reads its angle back, and
// mirrors itself top to bottom when aiming left, whichever way the hero faces.
TEST(Transform, AnAimReadsBackItsAngleAndTheMirrorKeepsTheWeaponUpright) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    auto& hero = h.make("Hero");
    auto& weapon = h.make("Weapon", &h.make("WeaponPoint", &hero)).transform();
    for (float facing : {0.0f, 180.0f}) {
        hero.transform().setEulerAngles({0, facing, 0});
        for (float aim : {30.0f, 89.0f, 150.0f, 210.0f, 330.0f}) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << ", aim " << aim);
            const eng::Vec2 d{std::cos(aim * eng::kDeg2Rad), std::sin(aim * eng::kDeg2Rad)};
            weapon.setLocalEulerAngles({0, 0, aim});
            const float z = weapon.localEulerAngles().z;
            EXPECT_NEAR(z, aim, 1e-3f);
            weapon.setEulerAngles(d.x > 0 ? Vec3{0, 0, z} : Vec3{180, 0, -z});
            expectNear(weapon.right(), {d.x, d.y, 0});
            EXPECT_GT(weapon.up().y, 0.0f) << "never drawn upside down";
            const Vec3 world = weapon.eulerAngles();
            EXPECT_TRUE(anglesAre(world, d.x > 0 ? Vec3{0, 0, aim} : Vec3{0, 180, 180 - aim}));
        }
    }
}

TEST(Transform, HalfTurnAboutYMirrorsChildrenSideways) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    auto& hero = h.make("Hero");
    hero.transform().setPosition({10, 2, 0});
    auto& point = hero.createChild("WeaponPoint");
    point.transform().setLocalPosition({1.5f, 0.5f, 0});
    expectNear(point.transform().position(), {11.5f, 2.5f, 0});
    expectNear(hero.transform().right(), {1, 0, 0});

    hero.transform().setLocalEulerAngles({0, 180, 0});
    expectNear(point.transform().position(), {8.5f, 2.5f, 0});
    expectNear(hero.transform().right(), {-1, 0, 0});
    expectNear(point.transform().eulerAngles(), {0, 180, 0});

    // A rotation about z under the mirrored parent turns the other way on screen.
    point.transform().setLocalEulerAngles({0, 0, 30});
    Vec3 r = point.transform().right();
    EXPECT_NEAR(r.x, -std::cos(30 * eng::kDeg2Rad), 1e-4f);
    EXPECT_NEAR(r.y, std::sin(30 * eng::kDeg2Rad), 1e-4f);
}

TEST(Transform, WorldAndLocalPoseRoundTripThroughParents) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    auto& a = h.make("A");
    a.transform().setPosition({3, 4, 0});
    a.transform().setLocalEulerAngles({0, 0, 90});
    a.transform().setLocalScale({2, 2, 1});
    auto& b = a.createChild("B");
    b.transform().setPosition({1, 1, 0});
    expectNear(b.transform().position(), {1, 1, 0});
    expectNear(a.transform().inverseTransformPoint(b.transform().position()), b.transform().localPosition());

    // Re-parenting keeps the world pose when asked to.
    auto& c = h.make("C");
    c.transform().setPosition({-5, 0, 0});
    b.setParent(&c, true);
    expectNear(b.transform().position(), {1, 1, 0});
    b.setParent(nullptr, false);
    expectNear(b.transform().position(), b.transform().localPosition());
}

// Game code asks "has it arrived" with a squared distance below 9.9999994e-11
// (a hundred-thousandth of a unit), not with the exact ==.
TEST(Positions, AreTheSameWhenTheirSquaredDistanceIsBelowATenBillionth) {
    using eng::Vec2;
    const struct Case {
        Vec3 a, b;
        bool same;
    } cases[] = {
        {{3, 4, 0}, {3, 4, 0}, true},
        {{3, 4, 0}, {3 + 9e-6f, 4, 0}, true},
        {{3, 4, 0}, {3 + 1.1e-5f, 4, 0}, false},
        {{0, 0, 0}, {7e-6f, 7e-6f, 0}, true},       // 9.8e-11
        {{0, 0, 0}, {8e-6f, 8e-6f, 0}, false},      // 1.28e-10: each axis alone would pass
        {{0, 0, 0}, {0, 0, 1.1e-5f}, false},        // z counts for three-dimensional positions
        {{1000, 0, 0}, {1000.0001f, 0, 0}, false},  // the next float after 1000 is 6e-5 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << ", " << c.b.y << ", " << c.b.z);
        EXPECT_EQ(Vec3::samePosition(c.a, c.b), c.same);
        EXPECT_EQ(Vec3::samePosition(c.b, c.a), c.same);
        if (c.a.z == 0 && c.b.z == 0) {
            EXPECT_EQ(Vec2::samePosition(c.a.xy(), c.b.xy()), c.same);
        }
    }
    EXPECT_NE((Vec3{3, 4, 0}), (Vec3{3 + 9e-6f, 4, 0})) << "== stays exact";
}
