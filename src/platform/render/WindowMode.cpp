#include "platform/render/WindowMode.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "platform/core/Log.hpp"

namespace eng {
namespace {

// A window manager takes a moment to honour a full-screen request.
constexpr uint64_t kCheckDelayMs = 600;

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VASTYN_X11)
// False under another video driver, even in a build with X11. The version goes in first because
// SDL reads it to learn which layout of the struct the caller uses.
bool x11(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// An EWMH window manager says so on the root window; full screen is its job.
bool hasWindowManager(Display* display) {
    // True means "only if it exists": an atom no client has created comes back as None, so the
    // property cannot be set either.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                      AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    // Asking for a missing property still returns Success, with type None, so the return code
    // alone proves nothing.
    return rc == Success && type != None && count > 0;
}
#endif

}  // namespace

void WindowMode::toggle() {
    if (!window_) return;
    if (mode_ == Mode::Fullscreen) {
        SDL_SetWindowFullscreen(window_, 0);
        mode_ = Mode::Windowed;
        checkAt_ = 0;
        return;
    }
    if (mode_ == Mode::Borderless) {
        // SDL did not enter this mode as full screen and has nothing to restore, so the saved size
        // and position are put back by hand.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        mode_ = Mode::Windowed;
        return;
    }
    // Read before anything changes. update() may go borderless later without saving again, so
    // these must already be the windowed values.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(VASTYN_X11)
    SDL_SysWMinfo info;
    if (x11(window_, info) && !hasWindowManager(info.info.x11.display)) {
        enterBorderless();
        return;
    }
#endif
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::line(std::string("Full screen refused (") + SDL_GetError() +
                  "); a borderless window covers the screen instead");
        enterBorderless();
        return;
    }
    mode_ = Mode::Fullscreen;
    // A request at tick 10000 is checked in the first update() at tick 10600 or after.
    checkAt_ = SDL_GetTicks64() + kCheckDelayMs;
}

void WindowMode::update() {
    if (!checkAt_ || SDL_GetTicks64() < checkAt_) return;
    checkAt_ = 0;
    if (mode_ != Mode::Fullscreen || coversDisplay()) return;
    Log::line(
        "The window manager did not make the window full screen; a borderless window "
        "covers the screen instead");
    // SDL still counts the window as full screen here; that has to end before the size and
    // position set by enterBorderless() can take effect.
    SDL_SetWindowFullscreen(window_, 0);
    enterBorderless();
}

void WindowMode::enterBorderless() {
    SDL_Rect bounds;
    // Asked before the window is touched: on failure it is still an ordinary window, and Windowed
    // is the right mode for both callers.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) {
        Log::line(std::string("No display size to fill (") + SDL_GetError() + ")");
        mode_ = Mode::Windowed;
        return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    mode_ = Mode::Borderless;
}

bool WindowMode::coversDisplay() const {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(VASTYN_X11)
    SDL_SysWMinfo info;
    SDL_Rect bounds;
    if (x11(window_, info) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a))
            return a.width >= bounds.w && a.height >= bounds.h;
    }
#endif
    return true;
}

}  // namespace eng
