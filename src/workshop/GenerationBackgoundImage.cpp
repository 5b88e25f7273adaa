/*
 * Fades pictures in and out at random places on a grid of cells over the view. onStart measures
 * the grid and builds a fixed pool of images, Spawner picks random cells, and one Fade per picture
 * shows it and gives it back. _cells marks the cells in use, _pool holds the idle pictures, and
 * _all holds every picture made, from which onDisable rebuilds the pool.
 */
#include "workshop/GenerationBackgoundImage.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace vastyn {

void GenerationBackgoundImage::remapRefs(eng::RefRemap& remap) {
    remap(prefImage);
    for (auto& p : _pool) remap(p);
    for (auto& p : _all) remap(p);
}

void GenerationBackgoundImage::onStart() {
    eng::Camera* camera = eng::Camera::main(engine());
    if (!camera) {
        eng::Log::line("GenerationBackgoundImage: no main camera; no background pictures");
        return;
    }
    const eng::Screen& screen = camera->screen();
    // With the camera centred on the world's origin these are half the view's width and height,
    // hence the doubling below. A half width of 9 with cells 4 wide, say, gives 18 / 4 = 4.5, so 4
    // columns.
    _widht = camera->screenToWorldPoint({static_cast<float>(screen.width), 0, 0}).x;
    _height = camera->screenToWorldPoint({0, static_cast<float>(screen.height), 0}).y;
    // Whole cells only: a screen narrower than a cell gets none, and no pictures.
    _columns = std::max(0, static_cast<int>(std::trunc(2 * _widht / kCellWidth)));
    _lines = std::max(0, static_cast<int>(std::trunc(2 * _height / kCellHeight)));
    _cells.assign(static_cast<size_t>(_columns) * static_cast<size_t>(_lines), false);

    eng::GameObject* images = gameObject().findChild("Images");
    if (!images) images = &gameObject().createChild("Images");
    // Scales world units to canvas units, so pictures can be placed and sized in world units. The
    // test keeps a zero height out of the division.
    if (_height > 0)
        images->transform().setLocalScale(eng::Vec3{1, 1, 1} *
                                          (eng::Canvas::kReferenceResolution.y / (2 * _height)));
    if (prefImage)
        for (int i = 0; i < countActiveImage; ++i) {
            eng::GameObject& copy = engine().instantiate(*prefImage, images);
            copy.setActive(false);
            eng::Image* image = copy.getComponent<eng::Image>();
            if (!image) image = &copy.addComponent<eng::Image>();
            image->setRaycastTarget(false);
            _pool.emplace_back(image);
            _all.emplace_back(image);
        }
    _started = true;
    startSequence(Spawner());
}

void GenerationBackgoundImage::onEnable() {
    // Before onStart has built the grid and the pool there is nothing to spawn from; onStart
    // starts the first Spawner itself.
    if (_started) startSequence(Spawner());
}

void GenerationBackgoundImage::onDisable() {
    // A fade cut off midway neither returns its picture nor frees its cell, so both are reset
    // here. Clearing first keeps an idle picture from being listed twice.
    _pool.clear();
    for (const eng::Ref<eng::Image>& picture : _all)
        if (eng::Image* image = picture.get()) {
            image->setColor({1, 1, 1, 0});
            image->gameObject().setActive(false);
            _pool.push_back(picture);
        }
    std::fill(_cells.begin(), _cells.end(), false);
}

eng::Sequence GenerationBackgoundImage::Spawner() {
    eng::Random& random = engine().random();
    for (;;) {
        if (!_pool.empty() && _columns > 0 && _lines > 0) {
            const int column = random.range(0, _columns);
            const int line = random.range(0, _lines);
            // A taken cell skips this turn, as an empty pool does; another is drawn after the
            // wait.
            if (!cell(column, line)) {
                eng::Ref<eng::Image> picture = _pool.front();
                _pool.erase(_pool.begin());
                // Marked before the fade starts, so a later turn cannot pick the same cell.
                cell(column, line) = true;
                startSequence(Fade(picture, column, line));
            }
        }
        co_await eng::WaitForSeconds{random.range(0.08f, 0.2f)};
    }
}

// picture is taken by value because the fade outlives the Spawner block whose local it was.
eng::Sequence GenerationBackgoundImage::Fade(eng::Ref<eng::Image> picture, int column, int line) {
    eng::Engine& e = engine();
    if (eng::Image* image = picture.get()) {
        if (!sprites.empty()) {
            const eng::SpritePtr& sprite =
                sprites[static_cast<size_t>(e.random().range(0, static_cast<int>(sprites.size())))];
            image->setSprite(sprite);
            // Sized as a sprite renderer would draw it: in world units.
            if (sprite) eng::RectTransform::of(image->gameObject()).setSizeDelta(sprite->size());
        }
        image->transform().setLocalPosition(
            {column * kCellWidth - _widht, line * kCellHeight - _height, 0});
        image->setColor({1, 1, 1, 0});
        image->gameObject().setActive(true);
    }
    for (float from : {0.0f, 1.0f}) {
        const double start = e.time().time();
        float u = 0;
        while (u < 1) {
            u = static_cast<float>((e.time().time() - start) / kFadeSeconds);
            // The first pass gives alpha u, the second 1 - u: at u = 0.25 that is 0.25, then 0.75.
            // The min keeps a late last step from passing the end.
            if (picture) picture->setColor({1, 1, 1, from + (1 - 2 * from) * std::min(u, 1.0f)});
            co_await eng::NextFrame{};
        }
    }
    if (picture) {
        picture->setColor({1, 1, 1, 0});
        picture->gameObject().setActive(false);
        _pool.push_back(picture);
    }
    // Freed even when the picture itself is gone.
    cell(column, line) = false;
}

}  // namespace vastyn
