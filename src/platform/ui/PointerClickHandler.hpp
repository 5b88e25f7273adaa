#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace eng {

// Implemented by a component next to a UI graphic: the pointer went down and came up over this
// element.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& data) = 0;
};

}  // namespace eng
