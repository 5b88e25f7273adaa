#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/Key.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/input/VirtualControl.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// The frame's input: SDL's events (with a window) or injected ones (tests),
// turned into key and controller state and one pointer stream. Keys and
// controllers also drive on-screen controls through synthesised pointers, so
// the game reads fingers only. A service and a system; it runs before the UI.
// The kind of device a player used last.
enum class InputDevice { None, Touch, Mouse, Keyboard, Gamepad };

class Input : public EngineSystem {
public:
    // With `pumpSdlEvents` it reads SDL's queue (and opens game controllers)
    // each frame; without, only what is injected.
    Input(Engine& engine, bool pumpSdlEvents);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void processInput() override;

    // --- keys and controllers, as of this frame ---
    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    bool gamepadButton(GamepadButton b) const;
    bool gamepadButtonDown(GamepadButton b) const;
    // -1..1; sticks' y is positive up.
    float gamepadAxis(GamepadAxis a) const;
    int gamepadCount() const { return static_cast<int>(controllers_.size()); }

    InputBindings& bindings() { return bindings_; }
    bool actionHeld(InputAction a) const;
    bool actionPressed(InputAction a) const;
    // Escape or the phone's back key.
    bool backPressed() const { return keyDown(Key::Escape) || keyDown(Key::AppBack); }
    bool backHeld() const { return key(Key::Escape) || key(Key::AppBack); }

    // What the player used last, as of this frame: a finger going down, the
    // mouse's button, a key, a controller's button or a stick or trigger
    // pushed past its dead zone. None before anything. What the input layer
    // makes for on-screen controls does not count; a finger wins a frame
    // that has both, so touch controls come back at once.
    InputDevice lastDevice() const { return lastDevice_; }
    static const char* deviceName(InputDevice d);

    // --- pointers ---
    // This frame's pointer changes in order: real ones, then synthesised.
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

    // --- on-screen controls driven by keys and controllers ---
    int addStick(VirtualStick stick);
    int addButton(VirtualButton button);
    // Lifts its finger if down.
    void removeControl(int id);

    // --- injection (tests, scripted players): applied at the next frame ---
    void injectKey(Key k, bool down);
    void injectPointer(int pointerId, PointerEvent::Phase phase, Vec2 screenPosition);
    void injectGamepadButton(GamepadButton b, bool down);
    void injectGamepadAxis(GamepadAxis a, float value);

private:
    static size_t index(Key k) {
        return static_cast<size_t>(k) < kKeyCount ? static_cast<size_t>(k) : 0;
    }
    void setKey(Key k, bool down);
    void handle(const SDL_Event& e);
    Vec2 toScreen(uint32_t windowId, float x, float y, bool normalised) const;
    int fingerSlot(int64_t fingerId, bool create);
    void cancelAll();
    void pollControllers();
    Vec2 stickVector(GamepadStick s) const;
    void synthesise();
    void noteDevice();

    struct Control {
        int id = 0;
        bool isStick = false;
        VirtualStick stick;
        VirtualButton button;
        bool down = false;
        Vec2 origin, position;
    };
    struct Injected {
        enum class Kind { Key, Pointer } kind;
        Key key;
        bool down;
        PointerEvent pointer;
    };

    Engine& engine_;
    bool pump_;
    InputBindings bindings_ = InputBindings::defaults();
    std::bitset<kKeyCount> held_, down_, up_;
    std::array<bool, kGamepadButtonCount> padHeld_{}, padPrev_{};
    std::array<float, kGamepadAxisCount> padAxes_{}, padAxesPrev_{};
    InputDevice lastDevice_ = InputDevice::None;
    std::array<bool, kGamepadButtonCount> injectedButtons_{};
    std::array<float, kGamepadAxisCount> injectedAxes_{};
    std::vector<_SDL_GameController*> controllers_;
    std::vector<PointerEvent> events_;
    std::vector<Injected> injected_;
    std::array<int64_t, 10> fingers_;  // SDL finger id per pointer id 0..9, -1 free
    std::array<Vec2, 10> fingerPos_{};
    bool mouseDown_ = false;
    Vec2 mousePos_;
    std::vector<Control> controls_;
    int nextControlId_ = 1;
};

}  // namespace eng
