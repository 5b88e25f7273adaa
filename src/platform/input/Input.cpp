/*
 * Turns keyboard, mouse, touch and controller input into per-frame state and a single list of
 * pointer events. processInput() is the frame's entry point: it empties the last frame's edges and
 * events, replays injected input, drains SDL's queue through handle(), polls the controllers,
 * notes the device in use and lets synthesise() press the on-screen controls. Keys arrive as
 * events and controllers are polled, but both meet in the action queries that synthesise() asks.
 * Held keys, finger slots and each control's down flag carry over between frames.
 */
#include "platform/input/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/render/RenderWorld.hpp"

namespace eng {

// handle() casts scancodes straight to Key, and pollControllers() casts its loop counters to SDL's
// button and axis enums, so the numbering must match SDL's. These checks sample it; a new key
// outside the sampled values needs its own.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A &&
              static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
static_assert(static_cast<int>(Key::Escape) == SDL_SCANCODE_ESCAPE &&
              static_cast<int>(Key::F11) == SDL_SCANCODE_F11);
static_assert(static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP &&
              static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(static_cast<int>(Key::AppBack) == SDL_SCANCODE_AC_BACK &&
              kKeyCount == SDL_NUM_SCANCODES);
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

namespace {

// Shared by stickVector(), which applies it to the stick's length, and noteDevice(), which applies
// it to each axis alone.
constexpr float kStickDeadZone = 0.25f;

}  // namespace

Input::Input(Engine& engine, bool pumpSdlEvents) : engine_(engine), pump_(pumpSdlEvents) {
    // Any negative id marks a free slot, which is what fingerSlot() and cancelAll() test for.
    fingers_.fill(-1);
    events_.reserve(64);
    injected_.reserve(64);
    // One pointer per finger: SDL's mouse-from-touch and touch-from-mouse
    // copies would press every control twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A subsystem that fails to start is only logged; the object stays usable with whatever input
    // remains.
    if (pump_) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            Log::line(std::string("SDL events: ") + SDL_GetError());
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::line(std::string("No game controllers: ") + SDL_GetError());
    }
}

Input::~Input() {
    // The controllers have to be closed while their subsystem is still running.
    for (auto* c : controllers_) SDL_GameControllerClose(c);
    if (pump_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

void Input::setKey(Key k, bool down) {
    size_t i = index(k);
    // Slot 0 stands for Unknown and for keys out of range, so both are dropped here. An unchanged
    // state leaves no edge. A press and release within one frame set both down_ and up_, so
    // keyDown() still reports a tap that held_ no longer shows.
    if (i == 0 || held_[i] == down) return;
    held_[i] = down;
    (down ? down_ : up_)[i] = true;
}

bool Input::gamepadButton(GamepadButton b) const {
    return padHeld_[static_cast<int>(b)];
}

bool Input::gamepadButtonDown(GamepadButton b) const {
    // The edge is the difference between the last two polls, so it stays true until the next
    // pollControllers().
    return padHeld_[static_cast<int>(b)] && !padPrev_[static_cast<int>(b)];
}

float Input::gamepadAxis(GamepadAxis a) const {
    return padAxes_[static_cast<int>(a)];
}

bool Input::actionHeld(InputAction a) const {
    const auto& b = bindings_[a];
    for (Key k : b.keys)
        if (key(k)) return true;
    for (GamepadButton g : b.buttons)
        if (gamepadButton(g)) return true;
    return false;
}

bool Input::actionPressed(InputAction a) const {
    const auto& b = bindings_[a];
    // Each binding is tested for its own edge: with A held, pressing Left as well reports MoveLeft
    // as pressed again.
    for (Key k : b.keys)
        if (keyDown(k)) return true;
    for (GamepadButton g : b.buttons)
        if (gamepadButtonDown(g)) return true;
    return false;
}

int Input::addStick(VirtualStick stick) {
    Control c;
    // Ids count up and are not reused after a removal, which keeps the pointer ids derived from
    // them distinct.
    c.id = nextControlId_++;
    c.isStick = true;
    c.stick = std::move(stick);
    controls_.push_back(std::move(c));
    return controls_.back().id;
}

int Input::addButton(VirtualButton button) {
    Control c;
    c.id = nextControlId_++;
    c.button = std::move(button);
    controls_.push_back(std::move(c));
    return controls_.back().id;
}

void Input::removeControl(int id) {
    for (auto it = controls_.begin(); it != controls_.end(); ++it)
        if (it->id == id) {
            // The event needs the control's position, so it is pushed before the erase. It uses
            // the id synthesise() gave the pointer, and stays in the list until the next
            // processInput() clears it.
            if (it->down)
                events_.push_back(
                    {kFirstVirtualPointerId + id, PointerEvent::Phase::Cancel, it->position});
            controls_.erase(it);
            return;
        }
}

void Input::injectKey(Key k, bool down) {
    injected_.push_back({Injected::Kind::Key, k, down, {}});
}

void Input::injectPointer(int pointerId, PointerEvent::Phase phase, Vec2 p) {
    injected_.push_back({Injected::Kind::Pointer, Key::Unknown, false, {pointerId, phase, p}});
}

void Input::injectGamepadButton(GamepadButton b, bool down) {
    // Unlike injected keys, this is a lasting state: pollControllers() starts from it each frame
    // until another call changes it.
    injectedButtons_[static_cast<int>(b)] = down;
}

void Input::injectGamepadAxis(GamepadAxis a, float value) {
    injectedAxes_[static_cast<int>(a)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::processInput() {
    // Edges and events belong to one frame, so they go before anything new is applied; held_
    // stays.
    down_.reset();
    up_.reset();
    events_.clear();
    for (auto& inj : injected_) {
        if (inj.kind == Injected::Kind::Key)
            setKey(inj.key, inj.down);
        else
            events_.push_back(inj.pointer);
    }
    injected_.clear();
    if (pump_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }
    // The order matters. Polling sets the previous and current controller state that noteDevice()
    // compares, and synthesise() needs the final keys and buttons. noteDevice() runs before it so
    // that made-up pointers aren't there to be counted.
    pollControllers();
    noteDevice();
    synthesise();
}

const char* Input::deviceName(InputDevice d) {
    switch (d) {
        case InputDevice::Touch:
            return "touch";
        case InputDevice::Mouse:
            return "mouse";
        case InputDevice::Keyboard:
            return "keyboard";
        case InputDevice::Gamepad:
            return "controller";
        case InputDevice::None:
            break;
    }
    return "none";
}

void Input::noteDevice() {
    bool touch = false, mouse = false;
    for (const PointerEvent& e : events_) {
        if (e.phase != PointerEvent::Phase::Down) continue;
        if (e.pointerId == kMousePointerId)
            mouse = true;
        else if (e.pointerId >= 0 && e.pointerId < kFirstVirtualPointerId)
            touch = true;
    }
    bool pad = false;
    for (int b = 0; b < kGamepadButtonCount; ++b) pad = pad || (padHeld_[b] && !padPrev_[b]);
    // An axis counts only when it crosses the dead zone: 0.1 to 0.4 does, 0.4 to 0.6 does not. A
    // stick held over thus can't take the device back each frame.
    for (int a = 0; a < kGamepadAxisCount; ++a)
        pad = pad || (std::fabs(padAxes_[a]) > kStickDeadZone &&
                      std::fabs(padAxesPrev_[a]) <= kStickDeadZone);
    // The first match wins, and a frame with none of these keeps the earlier device.
    if (touch)
        lastDevice_ = InputDevice::Touch;
    else if (mouse)
        lastDevice_ = InputDevice::Mouse;
    else if (down_.any())
        lastDevice_ = InputDevice::Keyboard;
    else if (pad)
        lastDevice_ = InputDevice::Gamepad;
}

Vec2 Input::toScreen(uint32_t windowId, float x, float y, bool normalised) const {
    auto* world = engine_.service<RenderWorld>();
    Screen screen = world ? world->screen() : Screen{};
    float ow = static_cast<float>(screen.outputWidth), oh = static_cast<float>(screen.outputHeight);
    float px = x, py = y;
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // Mouse positions come in window units, which differ from pixels on high-density displays: x =
    // 400 in a window 800 units and 1600 pixels wide becomes 800. Finger positions run from 0 to 1
    // and are multiplied by the pixel size. Without a window, fingers use the output size and
    // mouse positions pass unscaled.
    if (w) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GetWindowSizeInPixels(w, &pw, &ph);
        if (normalised) {
            px = x * pw;
            py = y * ph;
        } else if (ww > 0 && wh > 0) {
            px = x * pw / ww;
            py = y * ph / wh;
        }
    } else if (normalised) {
        px = x * ow;
        py = y * oh;
    }
    return screen.fromOutput(px, py);
}

int Input::fingerSlot(int64_t fingerId, bool create) {
    // The search for a known finger comes first, so a repeated down keeps its slot. Only a down
    // may claim a slot; a motion or up from an unknown finger, such as one cancelled earlier, gets
    // -1.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == fingerId) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] < 0) {
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    return -1;  // an eleventh finger is ignored
}

void Input::cancelAll() {
    // Going through setKey() makes the releases show in keyUp(). On-screen controls held by these
    // keys are lifted later in the same frame by synthesise(), unless a controller still holds
    // them.
    for (size_t i = 0; i < kKeyCount; ++i)
        if (held_[i]) setKey(static_cast<Key>(i), false);
    if (mouseDown_) events_.push_back({kMousePointerId, PointerEvent::Phase::Cancel, mousePos_});
    mouseDown_ = false;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] >= 0) {
            events_.push_back({static_cast<int>(i), PointerEvent::Phase::Cancel, fingerPos_[i]});
            fingers_[i] = -1;
        }
}

void Input::handle(const SDL_Event& e) {
    using Phase = PointerEvent::Phase;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine_.requestQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // After cancelAll() has released a key that is still physically down, its repeats
            // would otherwise count as a new press.
            if (!e.key.repeat)
                setKey(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mousePos_ = toScreen(e.button.windowID, static_cast<float>(e.button.x),
                                 static_cast<float>(e.button.y), false);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops the button's release after cancelAll() has already ended the pointer, so no Up
            // follows a Cancel.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            events_.push_back({kMousePointerId, down ? Phase::Down : Phase::Up, mousePos_});
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion matters only while the button is down; there is no hover event.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mousePos_ = toScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                 static_cast<float>(e.motion.y), false);
            events_.push_back({kMousePointerId, Phase::Move, mousePos_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            Vec2 p = toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            fingerPos_[slot] = p;
            Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down
                          : e.type == SDL_FINGERUP ? Phase::Up
                                                   : Phase::Move;
            events_.push_back({slot, phase, p});
            // The slot is freed once the Up is queued, so a later finger, even in the same frame,
            // can get this pointer id.
            if (phase == Phase::Up) fingers_[slot] = -1;
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys and fingers let go while the window is away would stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
                    controllers_.push_back(c);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // In this event `which` is an instance id, while in the added event it is a device
            // index, hence the lookup through the joystick. The loop ends at once because the
            // erase invalidates the iterator.
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    break;
                }
            break;
        default:
            break;
    }
}

void Input::pollControllers() {
    // The old state must be saved before it is overwritten, or no edge would be seen.
    padPrev_ = padHeld_;
    padAxesPrev_ = padAxes_;
    // Injected state is the base, and each controller is merged onto it: a button is held if any
    // source holds it.
    padHeld_ = injectedButtons_;
    padAxes_ = injectedAxes_;
    for (auto* c : controllers_) {
        for (int b = 0; b < kGamepadButtonCount; ++b)
            if (SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)))
                padHeld_[b] = true;
        for (int a = 0; a < kGamepadAxisCount; ++a) {
            float v =
                SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a)) / 32767.0f;
            // SDL's range reaches -32768, which divided by 32767 falls just below -1.
            v = std::clamp(v, -1.0f, 1.0f);
            // SDL's sticks point y down; the game's screen points it up.
            if (a == SDL_CONTROLLER_AXIS_LEFTY || a == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
            // The strongest push wins whatever its sign: 0.3 and -0.8 give -0.8.
            if (std::fabs(v) > std::fabs(padAxes_[a])) padAxes_[a] = v;
        }
    }
}

Vec2 Input::stickVector(GamepadStick s) const {
    if (s == GamepadStick::None) return {};
    Vec2 v = s == GamepadStick::Left
                 ? Vec2{gamepadAxis(GamepadAxis::LeftX), gamepadAxis(GamepadAxis::LeftY)}
                 : Vec2{gamepadAxis(GamepadAxis::RightX), gamepadAxis(GamepadAxis::RightY)};
    // The length is tested, not each axis, so (0.2, 0.2) passes at about 0.28. A corner push of
    // (1, 1) is cut to length 1, about (0.71, 0.71).
    float len = v.length();
    if (len < kStickDeadZone) return {};
    return len > 1 ? v / len : v;
}

void Input::synthesise() {
    using Phase = PointerEvent::Phase;
    // Count means no action and must not reach actionHeld(), where it would index one past the
    // last binding.
    auto held = [&](InputAction a) { return a != InputAction::Count && actionHeld(a); };
    for (auto& c : controls_) {
        const int pid = kFirstVirtualPointerId + c.id;
        if (c.isStick) {
            const VirtualStick& s = c.stick;
            // Opposite directions cancel out, so left and right together give 0.
            Vec2 dir{(held(s.right) ? 1.0f : 0.0f) - (held(s.left) ? 1.0f : 0.0f),
                     (held(s.up) ? 1.0f : 0.0f) - (held(s.down) ? 1.0f : 0.0f)};
            dir = dir.normalized();
            Vec2 pad = stickVector(s.stick);
            // The longer vector wins; on a tie the keys do.
            if (pad.sqrLength() > dir.sqrLength()) dir = pad;
            bool active = dir.sqrLength() > 0;
            if (active && !c.down) {
                auto at = s.anchor ? s.anchor() : std::nullopt;
                // With no anchor the control stays up and is tried again each frame while the
                // direction is held.
                if (!at) continue;
                c.down = true;
                c.origin = c.position = *at;
                events_.push_back({pid, Phase::Down, c.origin});
            }
            if (active) {
                // The target is measured from where the finger went down, not from the current
                // anchor. With origin (200, 150), radius 100 and right held it is (300, 150). In
                // the first frame this Move follows the Down directly; later ones are sent only
                // when the target changes.
                Vec2 target = c.origin + dir * s.radius;
                if (!(target == c.position)) {
                    c.position = target;
                    events_.push_back({pid, Phase::Move, target});
                }
            } else if (c.down) {
                c.down = false;
                events_.push_back({pid, Phase::Up, c.position});
            }
        } else {
            bool on = held(c.button.action);
            if (on && !c.down) {
                auto at = c.button.anchor ? c.button.anchor() : std::nullopt;
                // As with sticks, a button whose anchor appears while the action is still held
                // goes down then.
                if (!at) continue;
                c.down = true;
                c.position = *at;
                events_.push_back({pid, Phase::Down, c.position});
            } else if (!on && c.down) {
                c.down = false;
                events_.push_back({pid, Phase::Up, c.position});
            }
        }
    }
}

}  // namespace eng
