#include "house/PlayerInfoLink.hpp"

namespace vastyn {

PlayerInfo* findPlayerInfo(eng::Engine& /*engine*/) { return nullptr; }

}  // namespace vastyn
