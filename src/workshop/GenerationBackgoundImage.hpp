#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace eng {
class Image;
}

namespace vastyn {

// The workshop's background: small pictures fade in and out, one at a time
// every 0.08 to 0.2 s, at random free cells of a grid that fills the screen
// (cells 2.38 x 1.51 world units of the main camera), at most
// `countActiveImage` at once. The pictures are canvas images under the child
// "Images", which is scaled so that one of its units is a world unit on the
// screen; the menu's backdrop is a canvas image too.
class GenerationBackgoundImage : public eng::Behaviour<GenerationBackgoundImage> {
public:
    static constexpr float kCellWidth = 2.38f;
    static constexpr float kCellHeight = 1.51f;
    static constexpr double kFadeSeconds = 1;

    int countActiveImage = 8;
    std::vector<eng::SpritePtr> sprites;
    // One picture: an image of the canvas.
    eng::Ref<eng::GameObject> prefImage;

    void onStart() override;
    // The page hidden stops every fade where it is: they all go back to the
    // pool, and the spawner starts again when the page is shown again.
    void onEnable() override;
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override;

    int columns() const { return _columns; }
    int lines() const { return _lines; }
    // Pictures fading in or out now.
    int showing() const { return static_cast<int>(_all.size() - _pool.size()); }
    float widht() const { return _widht; }
    float height() const { return _height; }

private:
    eng::Sequence Spawner();
    eng::Sequence Fade(eng::Ref<eng::Image> picture, int column, int line);
    std::vector<bool>::reference cell(int column, int line) {
        return _cells[static_cast<size_t>(column) * static_cast<size_t>(_lines) +
                      static_cast<size_t>(line)];
    }

    std::vector<bool> _cells;  // [columns][lines]
    int _columns = 0;
    int _lines = 0;
    float _widht = 0;
    float _height = 0;
    std::vector<eng::Ref<eng::Image>> _pool;
    std::vector<eng::Ref<eng::Image>> _all;
    bool _started = false;
};

}  // namespace vastyn
