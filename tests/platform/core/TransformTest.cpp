#include <gtest/gtest.h>

#include "support/Harness.hpp"

using eng::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesReadBackNormalised) {
    vtest::Harness h;
    h.buildScene([](eng::Engine&) {});
    auto& t = h.make("T").transform();
    struct Case {
        Vec3 set, read;
    } cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 540, 0}, {0, 180, 0}},
        {{0, 0, -0.0f}, {0, 0, 0}},
        {{180, 0, 370}, {180, 0, 10}},
    };
    for (auto& c : cases) {
        t.setLocalEulerAngles(c.set);
        expectNear(t.localEulerAngles(), c.read);
        expectNear(t.eulerAngles(), c.read);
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
