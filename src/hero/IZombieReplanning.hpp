#pragma once

namespace vastyn {

// The zombies' side of the hero's floor tracking: every change of the hero's
// floor or stairs state makes all zombies choose their way again. The zombie
// manager on "LevelData" implements it.
class IZombieReplanning {
public:
    virtual ~IZombieReplanning() = default;
    virtual void ChoiceOfActionAllZombies() = 0;
};

}  // namespace vastyn
