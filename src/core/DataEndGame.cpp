/*
 * Keeps the object alive through scene loads, with its results.
 */
#include "core/DataEndGame.hpp"

namespace vastyn {

void DataEndGame::onCreate() {
    engine().dontDestroyOnLoad(gameObject());
}

}  // namespace vastyn
