/*
 * Multiplies the alphas of active, enabled groups from an object up to its root: 0.5 inside 0.5
 * gives 0.25, no group gives 1.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/core/GameObject.hpp"

namespace eng {

float CanvasGroup::alphaAt(const GameObject& obj) {
    float a = 1;
    for (const GameObject* o = &obj; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(&o->component(i));
                g && g->isActiveAndEnabled())
                a *= g->alpha();
    return a;
}

}  // namespace eng
