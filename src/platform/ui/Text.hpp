#pragma once

#include <optional>
#include <string>

#include "platform/render/TextAlign.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

// A UTF-8 text in DejaVu Sans, wrapped at its rect's width and placed by its
// alignment. It is drawn into a texture once and reused until the text, the
// size or the screen's scale changes; the colour is applied when drawing, so
// fading a text costs nothing. Not a touch target unless made one.
class Text : public Behaviour<Text, Graphic> {
public:
    Text();
    explicit Text(std::string text, int fontSize = 36);
    Text(const Text& o);

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // In reference units (pixels at 1080 lines).
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    // An unwrapped text too wide for its rect is drawn smaller, down to this
    // size (reference units), so that a number that grows never runs into its
    // neighbours; 0 (the default) draws it at its size whatever its width.
    int minFontSize() const { return minFontSize_; }
    void setMinFontSize(int size) { minFontSize_ = size > 0 ? size : 0; }

    // How many times the texture has been drawn anew.
    int renderCount() const { return renderCount_; }
    // Size of the drawn text in reference units (zero before the first draw).
    Vec2 renderedSize() const { return renderedSize_; }
    // The size it was last drawn at, in reference units: below fontSize() when shrunk to fit.
    float renderedFontSize() const { return renderedFontSize_; }

    // Where the drawn text lies, in its rect's own units (around the pivot),
    // drawn anew first if anything changed; none for an empty text or without fonts.
    std::optional<RectTransform::Rect> drawnRect(const Canvas& canvas);

    void populate(SpriteBatch& batch, const Canvas& canvas) override;

private:
    // Draws the texture anew if the text, its size or the scale changed; false when there is
    // nothing to show.
    bool refresh(float scale);
    RectTransform::Rect place(float scale) const;

    std::string text_;
    int fontSize_ = 36;
    TextAlign alignment_ = TextAlign::UpperLeft;
    bool wrap_ = true;
    int minFontSize_ = 0;

    // The cache: what the texture shows.
    TexturePtr texture_;
    std::string drawnText_;
    int drawnPixels_ = 0, drawnWrap_ = -1, drawnAlign_ = -1, drawnRoom_ = -1, drawnLeast_ = 0;
    float drawnScale_ = 0;
    int renderCount_ = 0;
    Vec2 renderedSize_;
    float renderedFontSize_ = 0;
};

}  // namespace eng
