#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace eng {

// Implemented by a component next to a UI graphic: the pointer that went down here moved.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& data) = 0;
};

}  // namespace eng
