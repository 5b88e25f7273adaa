#pragma once

#include "platform/ui/PointerEventData.hpp"

namespace eng {

// Implemented by a component next to a UI graphic: a pointer went down on this element (or a child
// without a down handler).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& data) = 0;
};

}  // namespace eng
