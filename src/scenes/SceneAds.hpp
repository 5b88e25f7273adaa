#pragma once

#include "scenes/SceneContent.hpp"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace vastyn {

// The scene object "AdsManager" with the scene's ad manager and its
// initialiser, set from tuning.json. Made before the scene's offers, which
// find it when they are created.
eng::GameObject& addAdsManager(eng::Engine& engine, const SceneContent::Shop& shop);

}  // namespace vastyn
