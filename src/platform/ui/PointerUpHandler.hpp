#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace eng {

// Implemented by a component next to a UI graphic: the pointer that went down here was lifted,
// wherever it is now.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& data) = 0;
};

}  // namespace eng
