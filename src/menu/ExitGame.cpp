/*
 * Polls the input service for the back key and asks the engine to quit.
 */
#include "menu/ExitGame.hpp"

#include "platform/input/Input.hpp"

namespace vastyn {

void ExitGame::onUpdate() {
    auto* input = engine().service<eng::Input>();
    if (input && input->key(eng::Key::AppBack)) engine().requestQuit();
}

}  // namespace vastyn
