/*
 * Picks a font file at construction, opens it on demand once per pixel size, and measures and
 * draws text with those handles. A missing font is no error until a text needs it or file() is
 * called, so a program that shows no text runs without one.
 */
#include "platform/render/FontLibrary.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/render/AssetError.hpp"

namespace eng {

FontLibrary::FontLibrary(std::vector<std::filesystem::path> candidates)
    : candidates_(std::move(candidates)) {
    for (auto& c : candidates_)
        if (std::filesystem::exists(c)) {
            file_ = c;
            break;
        }
    // TTF_Init counts its calls, so several libraries can live at once, each balanced by its own
    // TTF_Quit.
    TTF_Init();
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit, which may shut the library down.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

std::filesystem::path FontLibrary::systemDejaVuSans() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const std::filesystem::path& FontLibrary::file() const {
    if (file_.empty()) {
        std::string where;
        for (auto& c : candidates_) where += (where.empty() ? "" : ", ") + c.string();
        throw AssetError(
            candidates_.empty() ? std::string("DejaVuSans.ttf") : candidates_.front().string(),
            "no font file found (looked at " + where + "; install fonts-dejavu-core)");
    }
    return file_;
}

_TTF_Font* FontLibrary::font(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file().c_str(), pixelSize);
    if (!f)
        throw AssetError(file_.string(),
                         std::string("cannot be opened as a font: ") + TTF_GetError());
    // Stored only after a successful open, so a failure is tried again on the next call.
    fonts_[pixelSize] = f;
    return f;
}

SDL_Surface* FontLibrary::render(std::string_view text, int pixelSize, int wrapWidth,
                                 int horizontal) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(pixelSize);
    // The font is shared by all texts of this size, so the alignment is set each time instead of
    // being left over from the last text.
    TTF_SetFontWrappedAlign(f, horizontal == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_LEFT);
    std::string s(text);
    ++renderCount_;
    // One line that fits is drawn tight; the wrapped form is always as wide as the wrap.
    int w = 0, h = 0;
    if (s.find('\n') == std::string::npos && TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 &&
        (wrapWidth <= 0 || w <= wrapWidth))
        return TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    return TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
}

int FontLibrary::width(std::string_view text, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    int widest = 0;
    // For "ab\ncd" start is 0, then 3, then 6, which ends the loop. The min turns "no more line
    // breaks" into the end of the text.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

}  // namespace eng
