/*
 * Gives the HUD tests one scene and the means to drive and observe it. The constructor sets up the
 * services, camera and canvas; build() then adds the hero and the controls, wires the fake
 * magazine and the event log, and runs a frame. Input goes in through finger() or touch(), and
 * results are read from the joysticks, the fakes and the log. build() must come before any use of
 * controls or magazine.
 */
#pragma once

// The level's controls on a headless 1920 x 1080 screen (one screen pixel per
// reference unit), with the input layer and UI routing but no drawing, a main
// camera of size 5 (108 pixels per world unit) and a stand-in hero.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "hud/ButtonAction.hpp"
#include "hud/IAttackMagazine.hpp"
#include "hud/IReloadAnimation.hpp"
#include "hud/InterfaceController.hpp"
#include "hud/JoystickAttack.hpp"
#include "hud/JoystickMovement.hpp"
#include "hud/LevelControlsBuilder.hpp"
#include "hud/UIAttackPanelController.hpp"
#include "hud/UIMovementPanelController.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/Harness.hpp"

namespace htest {

using eng::Vec2;
using eng::Vec3;
using Phase = eng::PointerEvent::Phase;

// The weapons' magazine as the attack joystick asks for it.
struct FakeMagazine : eng::Behaviour<FakeMagazine>, vastyn::IAttackMagazine {
    int bullets = 10;
    int currentBulletsInMagazine() const override { return bullets; }
};

// The hero's reload as the attack joystick sees it.
struct FakeReload : eng::Behaviour<FakeReload>, vastyn::IReloadAnimation {
    bool reloading = false;
    int stops = 0;
    bool reloadAmmo() const override { return reloading; }
    void StopReloadAmmo() override {
        // From here reloadAmmo() answers false, as for a reload that was really cut short.
        ++stops;
        reloading = false;
    }
};

// Counts the four events of the attack joystick, in order.
struct AttackEvents {
    std::string order;
    void watch(vastyn::JoystickAttack& j) {
        // A slash marks an end, so one press and release of the mouse reads "aim fire /fire /aim
        // ". Each entry ends in a space, which expected strings must include.
        j.StartAimingEvent.subscribe([this] { order += "aim "; });
        j.EndAimingEvent.subscribe([this] { order += "/aim "; });
        j.StartAttackEvent.subscribe([this] { order += "fire "; });
        j.EndAttackEvent.subscribe([this] { order += "/fire "; });
    }
    // Empties the log as it reads it, so each check sees just the events since the last take(); an
    // empty string means that none were raised.
    std::string take() {
        std::string s = order;
        order.clear();
        return s;
    }
};

// Compares each axis by itself, so a point may be off by the tolerance in both x and y and still
// pass. A failure prints both points.
inline ::testing::AssertionResult near(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// The name is what tells one plain 2 x 2 sprite from another: tests read it back through
// spriteName() or the sprite's own name().
inline eng::SpritePtr namedSprite(const std::string& name) {
    return std::make_shared<eng::Sprite>(eng::Texture::solid(2, 2, 0xffffffff, name),
                                         eng::PixelRect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 32.0f, name);
}

class ControlsFixture : public ::testing::Test {
protected:
    ControlsFixture() {
        // The flag is static and so outlives a fixture. It is set here and again in the
        // destructor, so a test that turns it off, or stops halfway on a failed ASSERT, cannot
        // block the clicks of the next one.
        vastyn::InterfaceController::clickAvailable = true;
        eng::Engine& e = h.engine();
        world = std::make_shared<eng::RenderWorld>();
        e.setService<eng::RenderWorld>(world);
        input = std::make_shared<eng::Input>(e, false);
        e.setService<eng::Input>(input);
        ui = std::make_shared<eng::UiSystem>(e);
        e.setService<eng::UiSystem>(ui);
        // Systems are handed over as raw pointers, so the shared_ptr members must keep both
        // objects alive while frames run.
        e.addSystem(input.get());
        e.addSystem(ui.get());
        h.buildScene([](eng::Engine&) {});

        eng::GameObject& cam = h.make("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        // The size is half the view's height in world units: 1080 / (2 x 5) = 108 pixels to the
        // unit. With the camera at x 0, y 0, the world's origin falls on the screen's centre,
        // (960, 540).
        cam.addComponent<eng::Camera>().setOrthographicSize(5);

        eng::GameObject& canvases = h.make("Canvases");
        canvasPanel = &h.make("CanvasPanel", &canvases);
        canvasPanel->addComponent<eng::Canvas>();
    }
    ~ControlsFixture() override { vastyn::InterfaceController::clickAvailable = true; }

    // Builds the controls with recognisable sprites; the magazine is wired.
    // Without a hero, a stand-in "_Player" that can reload.
    void build(vastyn::ControlsTuning tuning = {}) {
        // A test that sets player before calling build() keeps its own hero; reload then stays
        // null unless the test fills it in.
        if (!player) {
            player = &h.make("_Player");
            reload = &player->addComponent<FakeReload>();
        }
        vastyn::HudArt art;
        art.moveFieldUp = namedSprite("field up");
        art.moveFieldDown = namedSprite("field down");
        art.stairsUp = namedSprite("indicator up");
        art.stairsDown = namedSprite("indicator down");
        art.attackFieldIdle = namedSprite("not firing");
        art.attackFieldFire = namedSprite("firing");
        controls = vastyn::buildControls(h.engine(), *canvasPanel, tuning, art);
        // The fake sits on the attack joystick's own object and is wired before the frame below,
        // so the joystick already has 10 bullets to count in its first frame.
        magazine = &controls.attack->gameObject().addComponent<FakeMagazine>();
        controls.attack->managerWeapons = magazine;
        events.watch(*controls.attack);
        h.frame();
    }

    // Runs no frame, so several fingers can be put into the same one, as a test of two thumbs at
    // once needs.
    void finger(int id, Phase phase, Vec2 at) { input->injectPointer(id, phase, at); }
    // One finger event, then a frame.
    void touch(int id, Phase phase, Vec2 at) {
        finger(id, phase, at);
        h.frame();
    }

    vastyn::JoystickMovement& movement() { return *controls.movement; }
    vastyn::JoystickAttack& attack() { return *controls.attack; }
    Vec2 basePosition(vastyn::JoystickMovement& j) {
        return j.trCirculeStick->transform().position().xy();
    }
    Vec2 basePosition(vastyn::JoystickAttack& j) {
        return j.trCirculeStick->transform().position().xy();
    }
    Vec2 knobPosition(vastyn::JoystickMovement& j) {
        return j.trGoalStick->transform().position().xy();
    }
    Vec2 knobPosition(vastyn::JoystickAttack& j) {
        return j.trGoalStick->transform().position().xy();
    }
    // A missing image and an image without a sprite both give "none", so callers need no null
    // check.
    static std::string spriteName(const eng::Image* image) {
        return image && image->sprite() ? image->sprite()->name() : "none";
    }

    vtest::Harness h{1, 1.0 / 60.0};
    std::shared_ptr<eng::RenderWorld> world;
    std::shared_ptr<eng::Input> input;
    std::shared_ptr<eng::UiSystem> ui;
    eng::GameObject* player = nullptr;
    eng::GameObject* canvasPanel = nullptr;
    FakeReload* reload = nullptr;
    FakeMagazine* magazine = nullptr;
    vastyn::LevelControls controls;
    AttackEvents events;

    // Where the tests touch: well inside each half, clear of the buttons.
    static constexpr Vec2 kLeft{500, 500};
    // The screen's halves meet at x = 960, so kLeft at 500 falls on the movement side and kRight
    // at 1300 on the attack side.
    static constexpr Vec2 kRight{1300, 600};
};

}  // namespace htest
