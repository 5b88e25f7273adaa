/*
 * Pushes hand-built SDL events onto SDL's own queue and checks what eng::Input turns them into:
 * pointer events, key states, cancelled pointers on focus loss and a request to quit. A test
 * queues events through the fixture, runs one harness frame so that Input handles them, then reads
 * the result of that frame. SDL counts y downwards over the whole output while the engine counts
 * it upwards from the bottom of the game area, so expected positions are 700 minus the SDL y.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"
#include "platform/render/RenderWorld.hpp"
#include "support/Harness.hpp"

using eng::PointerEvent;
using eng::Vec2;
using Phase = eng::PointerEvent::Phase;

namespace {

// An engine whose input reads SDL's real event queue, on an 800 x 800 output:
// the game area is 800 x 600 between bars of 100 above and below.
struct SdlInput {
    SdlInput() {
        world->setScreen(eng::Screen::fit(800, 800));
        h->setService<eng::RenderWorld>(world);
        input = std::make_shared<eng::Input>(h.engine(), true);
        h->setService<eng::Input>(input);
        // The harness gets a plain pointer here; the shared_ptr in the fixture keeps the object
        // alive.
        h->addSystem(input.get());
        // SDL's queue is shared by the whole process, so anything left in it would turn up in the
        // first frame of this test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlInput() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // SDL gives touch positions as fractions of the output, so x = 0.25 means pixel 200 of 800.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events lie in different members, and the type
        // decides which one is read.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    // Tests copy the returned list with auto, so that running a later frame cannot change the
    // events they are still checking.
    const std::vector<PointerEvent>& frame() {
        h.frame();
        return input->pointerEvents();
    }

    vtest::Harness h;
    std::shared_ptr<eng::RenderWorld> world = std::make_shared<eng::RenderWorld>();
    std::shared_ptr<eng::Input> input;
};

}  // namespace

TEST(SdlInput, EachFingerIsOnePointerAndSdlsSyntheticCopiesAreDropped) {
    SdlInput s;
    s.finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    // What SDL would add for the same touch: a mouse press from the touch device.
    s.mouse(SDL_MOUSEBUTTONDOWN, 200, 400, SDL_TOUCH_MOUSEID);
    s.finger(SDL_FINGERDOWN, 22, 0.75f, 0.25f);
    // And a touch made up from a real mouse press.
    s.finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    auto ev = s.frame();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].pointerId, 0);
    EXPECT_EQ(ev[0].phase, Phase::Down);
    EXPECT_EQ(ev[0].position, (Vec2{200, 300}))
        << "output (200, 400) is 300 up from the game area's bottom";
    EXPECT_EQ(ev[1].pointerId, 1);
    // A quarter of 800 is 200 down, which is 100 below the top of the game area: 600 - 100 = 500.
    EXPECT_EQ(ev[1].position, (Vec2{600, 500}));

    s.finger(SDL_FINGERMOTION, 22, 0.8f, 0.25f);
    s.finger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    s.finger(SDL_FINGERDOWN, 33, 0.5f, 0.5f);  // takes the freed number
    ev = s.frame();
    ASSERT_EQ(ev.size(), 3u);
    // Events keep the order of the queue, and finger 22 keeps number 1 although number 0 is freed
    // and given out again in the same frame.
    EXPECT_EQ(ev[0].pointerId, 1);
    EXPECT_EQ(ev[0].phase, Phase::Move);
    EXPECT_EQ(ev[1].pointerId, 0);
    EXPECT_EQ(ev[1].phase, Phase::Up);
    EXPECT_EQ(ev[2].pointerId, 0);
    EXPECT_EQ(ev[2].phase, Phase::Down);
    EXPECT_TRUE(s.frame().empty()) << "events belong to one frame";
}

TEST(SdlInput, TheMouseIsAPointerWhileItsLeftButtonIsDown) {
    SdlInput s;
    s.mouse(SDL_MOUSEMOTION, 10, 10);  // hovering is not a pointer
    s.mouse(SDL_MOUSEBUTTONDOWN, 100, 150);
    s.mouse(SDL_MOUSEMOTION, 120, 150);
    s.mouse(SDL_MOUSEBUTTONUP, 120, 150);
    auto ev = s.frame();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].pointerId, eng::kMousePointerId);
    // 150 down the output is 50 into the game area, so 600 - 50 = 550.
    EXPECT_EQ(ev[0].position, (Vec2{100, 550}));
    EXPECT_EQ(ev[1].phase, Phase::Move);
    EXPECT_EQ(ev[2].phase, Phase::Up);
}

TEST(SdlInput, KeysHaveHeldPressedAndReleasedStatesAndFocusLossLetsGo) {
    SdlInput s;
    s.key(SDL_KEYDOWN, SDL_SCANCODE_D);
    s.finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    s.frame();
    EXPECT_TRUE(s.input->key(eng::Key::D));
    EXPECT_TRUE(s.input->keyDown(eng::Key::D));
    EXPECT_TRUE(s.input->actionHeld(eng::InputAction::MoveRight));
    s.key(SDL_KEYDOWN, SDL_SCANCODE_D, true);  // auto-repeat is no new press
    s.frame();
    EXPECT_TRUE(s.input->key(eng::Key::D));
    EXPECT_FALSE(s.input->keyDown(eng::Key::D));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    // D and finger 5 are both still down at this point, so one event has to end both.
    auto ev = s.frame();
    EXPECT_FALSE(s.input->key(eng::Key::D)) << "a key let go while away would run on for ever";
    EXPECT_TRUE(s.input->keyUp(eng::Key::D));
    ASSERT_EQ(ev.size(), 1u);
    // The finger never lifted, so its pointer ends with Cancel and not with Up.
    EXPECT_EQ(ev[0].phase, Phase::Cancel);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    s.frame();
    EXPECT_TRUE(s.h->quitRequested());
}
