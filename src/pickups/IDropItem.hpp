#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

class IManagerDropItem;

// An item a dying zombie drops: it flies from the corpse to where it lies,
// lies `timeLife` seconds (0: until taken), fades and goes back to its manager.
class IDropItem {
public:
    virtual ~IDropItem() = default;
    virtual void Droped(eng::Vec2 startPos, eng::Vec2 endPos, float timeLife) = 0;
    // Ends its flight and life where it is; the next Droped starts it over.
    virtual void Stop() = 0;
    virtual void AddIManagerDropItem(IManagerDropItem& manager) = 0;
    virtual eng::Sequence CoroutineDroped(eng::Vec2 startPos, eng::Vec2 endPos) = 0;
    virtual eng::Sequence CoroutineIsLife(float timeLife) = 0;
};

}  // namespace vastyn
