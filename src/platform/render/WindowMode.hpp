#pragma once

#include <cstdint>

struct SDL_Window;

namespace eng {

// Full screen and back for one window. Where the display server will not make
// the window full screen (an X server without a window manager ignores the
// request while SDL believes it done, and then draws for a screen the window
// does not have), a borderless window the size of the desktop stands in. The
// way back restores the window's place and size either way.
class WindowMode {
public:
    explicit WindowMode(SDL_Window* window) : window_(window) {}

    void toggle();
    bool fullscreen() const { return mode_ != Mode::Windowed; }
    // Once a frame: settles a switch the display server may still refuse.
    void update();

private:
    enum class Mode { Windowed, Fullscreen, Borderless };

    void enterBorderless();
    // Whether the window really covers its display, asked of the display
    // server itself; true where that cannot be asked (SDL is then trusted).
    bool coversDisplay() const;

    SDL_Window* window_;
    Mode mode_ = Mode::Windowed;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    uint64_t checkAt_ = 0;  // SDL ticks when a full-screen request is checked; 0: none
};

}  // namespace eng
