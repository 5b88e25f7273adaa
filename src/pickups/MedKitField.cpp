/*
 * Writes the saved stock as a plain number, 0 included and without the level counter's cap.
 */
#include "pickups/MedKitField.hpp"

#include "pickups/ManagerUseMedKit.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

void MedKitField::onEnable() {
    UpdateCounter();
}

void MedKitField::UpdateCounter() {
    if (eng::Text* text = textCounter.get())
        text->setText(std::to_string(ManagerUseMedKit::stock()));
}

}  // namespace vastyn
