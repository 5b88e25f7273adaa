#pragma once

namespace vastyn {

class Door;

// A zombie's brain as the manager and the body reach it: which pool it
// belongs to, the spawn through an entrance, and choosing what to do next.
class IZombieController {
public:
    virtual ~IZombieController() = default;
    virtual int numberZombie() const = 0;
    virtual void setNumberZombie(int value) = 0;
    virtual void StartActivateZombie(Door& door) = 0;
    virtual void ChoiceOfAction() = 0;
};

}  // namespace vastyn
