#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class Text;
}

namespace vastyn {

// The main menu's count of standard med kits, shown each time the page opens
// and whenever the stock changes there (a bonus, the shop).
class MedKitField : public eng::Behaviour<MedKitField> {
public:
    // Authored settings.
    eng::Ref<eng::Text> textCounter;

    void onEnable() override;
    void UpdateCounter();
};

}  // namespace vastyn
