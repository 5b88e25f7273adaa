/*
 * Renders a string into a cached texture and draws it as one quad. populate and drawnRect both
 * call refresh first, which compares the current settings with those of the last rendering and
 * renders again on a difference, then place, which aligns the result inside the rect. Sizes in
 * reference units are multiplied by the canvas scale for rendering and divided by it again for
 * placement.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/SpriteBatch.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

Text::Text() : Behaviour<Text, Graphic>(false) {}

Text::Text(std::string text, int fontSize) : Text() {
    text_ = std::move(text);
    // Through the setter, so that a size below 1 becomes 1.
    setFontSize(fontSize);
}

// A copy draws its own texture: sharing one would let either change the other's pixels.
Text::Text(const Text& o)
    : Behaviour<Text, Graphic>(o),
      text_(o.text_),
      fontSize_(o.fontSize_),
      alignment_(o.alignment_),
      wrap_(o.wrap_),
      minFontSize_(o.minFontSize_) {}

bool Text::refresh(float scale) {
    // Leaves the texture and its cached settings alone, so the same text coming back needs no new
    // rendering.
    if (text_.empty()) return false;
    auto* assets = engine().service<Assets>();
    // Nothing can be rendered without the assets, but a texture from before can still be shown.
    if (!assets) return texture_ && texture_->width() > 0;
    RectTransform::Rect r = rectTransform().rect();
    int pixels = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    int wrap = wrap_ ? std::max(1, static_cast<int>(std::lround(r.w * scale))) : 0;
    int align = static_cast<int>(alignment_);
    // The width an unwrapped text that may shrink has to fit in (0: it may not).
    const bool shrinks = minFontSize_ > 0 && !wrap_;
    // Rounded down, so that a text that fits the room also fits the rect.
    int room = shrinks ? std::max(1, static_cast<int>(std::floor(r.w * scale))) : 0;
    int least =
        shrinks
            ? std::max(1, static_cast<int>(std::lround(std::min(minFontSize_, fontSize_) * scale)))
            : 0;
    // The rect's width counts only through wrap or room: resizing an unwrapped text that may not
    // shrink renders nothing anew.
    if (!texture_ || text_ != drawnText_ || pixels != drawnPixels_ || wrap != drawnWrap_ ||
        align != drawnAlign_ || scale != drawnScale_ || room != drawnRoom_ ||
        least != drawnLeast_) {
        FontLibrary& fonts = assets->fonts();
        int size = pixels;
        // At size 40, a width of 300 in a room of 200 gives 40 * 200 / 300 = 26. Taking at least
        // one off each time makes the loop end, at the latest at the least size.
        if (shrinks) {
            // Widths grow about in step with the size: aim at the size that
            // fits, then step down while hinting still leaves it too wide.
            for (int w = fonts.width(text_, size); w > room && size > least;
                 w = fonts.width(text_, size))
                size = std::max(least, std::min(size - 1, size * room / w));
        }
        SDL_Surface* s = fonts.render(text_, size, wrap, horizontalOf(alignment_));
        if (!texture_)
            texture_ = std::make_shared<Texture>(s, "text");
        else
            texture_->setSurface(s);
        drawnText_ = text_;
        drawnPixels_ = pixels;
        drawnWrap_ = wrap;
        drawnAlign_ = align;
        drawnScale_ = scale;
        drawnRoom_ = room;
        drawnLeast_ = least;
        ++renderCount_;
        renderedSize_ = {texture_->width() / scale, texture_->height() / scale};
        renderedFontSize_ = size / scale;
    }
    return texture_->width() > 0;
}

// Reads the texture, so refresh must have returned true first.
RectTransform::Rect Text::place(float scale) const {
    RectTransform::Rect r = const_cast<Text*>(this)->rectTransform().rect();
    float w = texture_->width() / scale, h = texture_->height() / scale;
    int hAlign = horizontalOf(alignment_), vAlign = verticalOf(alignment_);
    float x0 = hAlign == 0 ? r.x : hAlign == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
    // y grows upwards: an alignment of 0 puts the text's top edge on the rect's top.
    float y0 = vAlign == 0 ? r.y + r.h - h : vAlign == 1 ? r.y + (r.h - h) * 0.5f : r.y;
    return {x0, y0, w, h};
}

std::optional<RectTransform::Rect> Text::drawnRect(const Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    if (!refresh(scale)) return std::nullopt;
    return place(scale);
}

void Text::populate(SpriteBatch& batch, const Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    if (!refresh(scale)) return;
    const RectTransform::Rect d = place(scale);
    const float x0 = d.x, y0 = d.y, w = d.w, h = d.h;
    const Transform& t = transform();
    Color c = drawColor();
    Vec2 p[4] = {batch.toDraw(t.transformPoint({x0, y0, 0})),
                 batch.toDraw(t.transformPoint({x0 + w, y0, 0})),
                 batch.toDraw(t.transformPoint({x0 + w, y0 + h, 0})),
                 batch.toDraw(t.transformPoint({x0, y0 + h, 0}))};
    // Upright text lands on whole pixels so that its glyphs are copied, not resampled.
    if (p[0].y == p[1].y && p[0].x == p[3].x) {
        // One offset, taken from the top left corner, moves all four, so the quad keeps its size:
        // 10.3 shifts everything by -0.3.
        Vec2 snap{std::round(p[3].x) - p[3].x, std::round(p[3].y) - p[3].y};
        for (auto& q : p) q += snap;
    }
    // The texture's rows run from the top down, so the bottom corners take v = 1.
    const BatchVertex quad[4] = {
        SpriteBatch::vertex(p[0], c, 0, 1), SpriteBatch::vertex(p[1], c, 1, 1),
        SpriteBatch::vertex(p[2], c, 1, 0), SpriteBatch::vertex(p[3], c, 0, 0)};
    batch.quad(texture_.get(), quad);
}

}  // namespace eng
