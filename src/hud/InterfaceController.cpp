/*
 * Holds the shared input lock, which starts out open.
 */
#include "hud/InterfaceController.hpp"

namespace vastyn {

bool InterfaceController::clickAvailable = true;

}  // namespace vastyn
