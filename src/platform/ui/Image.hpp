#pragma once

#include "platform/render/Sprite.hpp"
#include "platform/ui/Graphic.hpp"

namespace eng {

// A sprite (or, without one, a plain colour) stretched over its rect. Sliced
// keeps the sprite's 9-slice margins unstretched; Filled shows only a part of
// it: `fillAmount` of its width, height or turn.
class Image : public Behaviour<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
    enum FillOrigin {
        Left = 0,
        Right = 1,
        Bottom = 0,
        Top = 1,
        RadialBottom = 0,
        RadialRight = 1,
        RadialTop = 2,
        RadialLeft = 3
    };

    Image() = default;
    explicit Image(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return clockwise_; }
    void setFillClockwise(bool cw) { clockwise_ = cw; }
    // 0..1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }

    // Sizes the rect to the sprite's pixels (one reference unit per pixel).
    void setNativeSize();

    void populate(SpriteBatch& batch, const Canvas& canvas) override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool clockwise_ = true;
    float fillAmount_ = 1;
};

}  // namespace eng
