/*
 * Links a collider's id to the element that answers for hits on it, giving null for a collider
 * nobody registered.
 */
#include "weapons/ListElementsForHitting.hpp"

#include "platform/physics/Collider.hpp"

namespace vastyn {

void ListElementsForHitting::SetIControllHitting(const eng::Collider& collider,
                                                 IControllableHitting& element) {
    eng::Ref<IControllableHitting>& slot = _dictIControllableHitting[collider.id()];
    // The first element keeps the collider; a later one gets in only when the slot is empty.
    if (!slot) slot = &element;
}

IControllableHitting* ListElementsForHitting::GetIControllHitting(
    const eng::Collider& collider) const {
    auto it = _dictIControllableHitting.find(collider.id());
    return it == _dictIControllableHitting.end() ? nullptr : it->second.get();
}

}  // namespace vastyn
