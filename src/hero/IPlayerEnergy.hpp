#pragma once

namespace vastyn {

// What the hero's body asks of his energy on revival. The energy component implements it.
class IPlayerEnergy {
public:
    virtual ~IPlayerEnergy() = default;
    // Current energy back to its maximum.
    virtual void FillEnergy() = 0;
};

}  // namespace vastyn
