#include "platform/render/Screen.hpp"

#include <cmath>

namespace eng {

Screen Screen::fit(int w, int h) {
    Screen s;
    s.outputWidth = w > 0 ? w : 1;
    s.outputHeight = h > 0 ? h : 1;
    s.width = s.outputWidth;
    s.height = s.outputHeight;
    float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    // A little slack so that 1280 x 960 or 2520 x 1080 are not cut by a pixel.
    if (aspect < kMinAspect - 1e-3f) {
        s.height = static_cast<int>(std::lround(s.width / kMinAspect));
    } else if (aspect > kMaxAspect + 1e-3f) {
        s.width = static_cast<int>(std::lround(s.height * kMaxAspect));
    }
    s.viewportX = (s.outputWidth - s.width) / 2;
    s.viewportY = (s.outputHeight - s.height) / 2;
    return s;
}

}  // namespace eng
