/*
 * Checks the camera's three behaviours: following the hero, shaking, and the flight to a target
 * and back. The fixture builds a hero and a camera that carries the controller and the flight side
 * by side, and the tests step time and compare positions and zoom. The flight runs on real time
 * while its zoom back runs on game time, so the time scale decides which of them moves on.
 */
#include <gtest/gtest.h>

#include "core/CameraController.hpp"
#include "core/MoveCameraUnscaledTime.hpp"
#include "platform/render/Camera.hpp"
#include "support/Harness.hpp"

namespace vtest {
namespace {

constexpr eng::Vec3 kOffset{0, 2, -10};

// Whoever starts the flight, as the boss's entrance does.
class Runner : public eng::Behaviour<Runner> {};

class CameraTest : public ::testing::Test {
protected:
    // Has to run first in a test, since the pointers below are null until then. A speed of 0 keeps
    // the controller from pulling the camera back, which leaves the jolts of a shake as its sole
    // movement.
    void build(bool tracking, float speed = 3) {
        h.buildScene([&](eng::Engine& e) {
            hero = &e.createObject("_Player");
            hero->transform().setPosition({5, 0, 0});
            eng::GameObject& cam = e.createObject("Main Camera");
            cam.transform().setPosition(kOffset);
            camera = &cam.addComponent<eng::Camera>();
            camera->setOrthographicSize(5);
            controller = &cam.addComponent<vastyn::CameraController>();
            controller->playerTracking = tracking;
            controller->speed = speed;
            flight = &cam.addComponent<MoveCameraUnscaledTime>();
        });
    }
    using MoveCameraUnscaledTime = vastyn::MoveCameraUnscaledTime;

    eng::Vec3 position() const { return camera->transform().position(); }
    static float distance(eng::Vec3 a, eng::Vec3 b) { return eng::Vec3::distance(a, b); }

    Harness h;
    eng::GameObject* hero = nullptr;
    eng::Camera* camera = nullptr;
    vastyn::CameraController* controller = nullptr;
    MoveCameraUnscaledTime* flight = nullptr;
};

TEST_F(CameraTest, WithoutTrackingAShakeSettlesBackOnTheStartingPosition) {
    build(false);
    h.frame();
    controller->StartCameraShake(1.0f);
    h.frame();
    EXPECT_GT(distance(position(), kOffset), 1e-4f);
    h.seconds(3);
    EXPECT_LT(distance(position(), kOffset), 1e-3f);
}

TEST_F(CameraTest, ANewShakeReplacesTheRunningOneAndTheCameraSettlesOnTheHero) {
    build(true, 0);  // no pull back: every position change is a jolt
    h.frame();
    controller->StartCameraShake(1.0f);
    int jolts = 0;
    // Read after the shake began, so the jolt made by the start itself is already in it and goes
    // uncounted. The 1 added in the comparison below makes up for it.
    eng::Vec3 last = position();
    auto count = [&](double seconds) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when
        // the division comes out just under a whole number.
        for (int i = 0, n = static_cast<int>(seconds / h.frameDelta() + 0.5); i < n; ++i) {
            h.frame();
            if (distance(position(), last) > 1e-6f) ++jolts;
            last = position();
        }
    };
    count(0.25);  // jolts at 0, 0.1 and 0.2 s; the first came with the start
    controller->StartCameraShake(2.0f);
    // The second shake also jolts on its start, so that jolt is compared here, before a further
    // frame can move the camera again.
    if (distance(position(), last) > 1e-6f) ++jolts;
    last = position();
    count(2);
    EXPECT_EQ(jolts + 1, 3 + controller->countPushes)
        << "three of the first shake, all of the second";

    // With the pull back on again, the camera has four seconds to close the gap that the jolts
    // left.
    controller->speed = 3;
    h.seconds(4);
    EXPECT_LT(distance(position(), hero->transform().position() + controller->offsetPosition()),
              1e-3f);
}

TEST_F(CameraTest, TheFlightTakesFiveRealSecondsWhileFrozenThenHandsTheZoomAndTheHeroBack) {
    build(true);
    h.seconds(3);  // on the hero
    const eng::Vec3 onHero = position();
    // Freezes game time; h.seconds() goes on passing real time, which the flight counts.
    h.setTimeScale(0);
    const eng::Vec3 target{20, 8, 0};
    auto* runner = &h.make("Boss").addComponent<Runner>();
    eng::SequenceHandle fly = runner->startSequence(flight->MoveCamera(target, 3, 0.8f));
    h.seconds(4.9);
    EXPECT_TRUE(fly.running());
    EXPECT_LT(position().x, target.x);
    EXPECT_GT(position().x, onHero.x + 1)
        << "flying towards the target, the following stands still";
    EXPECT_EQ(position().z, onHero.z) << "the target's z is the camera's own";
    EXPECT_LT(camera->orthographicSize(), 5.0f);
    // 4.9 and 0.15 make 5.05 seconds, just past the five the flight takes.
    h.seconds(0.15);
    EXPECT_FALSE(fly.running());
    const float zoomed = camera->orthographicSize();
    h.seconds(3);
    EXPECT_EQ(camera->orthographicSize(), zoomed) << "the zoom back waits for the game to go on";

    h.setTimeScale(1);
    h.seconds(1);
    EXPECT_GT(camera->orthographicSize(), zoomed);
    EXPECT_LT(camera->orthographicSize(), 5.0f);
    // 2.1 seconds of game time since the thaw. The zoom has to end on exactly 5, not merely come
    // near it, hence the plain comparison.
    h.seconds(1.1);
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    h.seconds(3);
    EXPECT_LT(distance(position(), onHero), 1e-2f) << "back on the hero";
}

}  // namespace
}  // namespace vtest
