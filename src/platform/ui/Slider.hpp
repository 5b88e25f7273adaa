#pragma once

#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/Selectable.hpp"

namespace eng {

class RectTransform;

// A value between minValue and maxValue chosen by pressing or dragging along
// the slider's rect. User changes raise onValueChanged; setValue does not.
// The fill rect's anchors span 0..value, the handle's sit at the value.
class Slider : public Behaviour<Slider, Selectable>, public DragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    // 0..1 along the slider.
    float normalizedValue() const;
    // A user change by `fraction` of the range (a key or a controller on a
    // focused slider): raises onValueChanged when the value moves.
    void step(float fraction);

    void setFillRect(RectTransform* r);
    void setHandleRect(RectTransform* r);

    void onPointerDown(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;
    void onEnable() override;
    void remapRefs(RefRemap& remap) override;

private:
    float clampValue(float v) const;
    void userSet(Vec2 screenPosition);
    void showValue();

    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace eng
