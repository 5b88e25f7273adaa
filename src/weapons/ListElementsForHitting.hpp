#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/Core.hpp"
#include "weapons/IControllableHitting.hpp"

namespace eng {
class Collider;
}

namespace vastyn {

// The registry on "_Game" that turns a collider a ray or a falling bookcase
// found into what it belongs to. Each element registers its own collider.
class ListElementsForHitting : public eng::Behaviour<ListElementsForHitting> {
public:
    // A collider already registered keeps its first element: registering it
    // again is the element's mistake, and the first is the one that knows it.
    void SetIControllHitting(const eng::Collider& collider, IControllableHitting& element);
    // None for a collider nobody registered, or whose element is gone.
    IControllableHitting* GetIControllHitting(const eng::Collider& collider) const;

    size_t count() const { return _dictIControllableHitting.size(); }

private:
    // Keyed by the collider's creation serial, never by its address: a collider
    // made after one is destroyed may sit at the same address. The element is
    // held by a checked reference for the same reason.
    std::unordered_map<uint64_t, eng::Ref<IControllableHitting>> _dictIControllableHitting;
};

}  // namespace vastyn
