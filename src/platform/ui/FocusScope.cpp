/*
 * Lists the scope with the FocusNavigator service, if there is one, while enabled.
 */
#include "platform/ui/FocusScope.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/FocusNavigator.hpp"

namespace eng {

void FocusScope::onEnable() {
    if (auto* nav = engine().service<FocusNavigator>()) nav->addScope(this);
}

void FocusScope::onDisable() {
    if (auto* nav = engine().service<FocusNavigator>()) nav->removeScope(this);
}

void FocusScope::remapRefs(RefRemap& remap) {
    // Both control references pass through the remap; one left out would keep its old target.
    remap(firstSelected);
    remap(lastFocused_);
}

}  // namespace eng
