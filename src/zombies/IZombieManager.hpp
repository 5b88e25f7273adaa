#pragma once

#include <vector>

#include "platform/render/Color.hpp"

namespace vastyn {

class BaseZombie;
class IZombieController;
class SoundsController;

// What a zombie body asks of the zombie manager on "LevelData": the lists of
// living and pooled zombies, the death and headshot events, and the manager's
// authored values a body reads.
class IZombieManager {
public:
    virtual ~IZombieManager() = default;
    virtual SoundsController* soundsController() const = 0;
    virtual float coeffXpPerKill() const = 0;
    // Entry n tints a zombie that comes alive with sorting order n.
    virtual const std::vector<eng::Color>& colorSortingOrder() const = 0;
    virtual void AddActiveZombie(IZombieController& zombie, int type) = 0;
    virtual void RemoveActiveZombie(IZombieController& zombie, int type) = 0;
    virtual void AddNotActiveZombie(IZombieController& zombie, int type) = 0;
    virtual void DeathZombie(BaseZombie& zombie) = 0;
    virtual void ZombieHeadshot(BaseZombie& zombie) = 0;
};

}  // namespace vastyn
