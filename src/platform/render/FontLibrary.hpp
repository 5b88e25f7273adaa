#pragma once

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct _TTF_Font;

namespace eng {

// The game's one typeface (DejaVu Sans), opened once per pixel size, and text
// drawn with it into surfaces.
class FontLibrary {
public:
    // The first of `candidates` that exists is the font file.
    explicit FontLibrary(std::vector<std::filesystem::path> candidates);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Where the Debian package fonts-dejavu-core installs the face.
    static std::filesystem::path systemDejaVuSans();

    // The font file in use; throws AssetError listing the places looked at when there is none.
    const std::filesystem::path& file() const;

    // UTF-8 text in white on transparent, wrapped at `wrapWidth` pixels (0:
    // only at line breaks), lines lined up by `horizontal` (0 left, 1 centre,
    // 2 right). Null for an empty text. The caller owns the surface.
    SDL_Surface* render(std::string_view text, int pixelSize, int wrapWidth, int horizontal);
    // How many pixels wide `text` is drawn unwrapped: its longest line.
    int width(std::string_view text, int pixelSize);

    // Counts surfaces drawn, for tests and benchmarks of the text cache.
    int renderCount() const { return renderCount_; }

private:
    _TTF_Font* font(int pixelSize);

    std::vector<std::filesystem::path> candidates_;
    std::filesystem::path file_;
    std::map<int, _TTF_Font*> fonts_;
    int renderCount_ = 0;
};

}  // namespace eng
