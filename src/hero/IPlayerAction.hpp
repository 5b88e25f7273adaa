#pragma once

namespace vastyn {

// The somersault as the hero's contact collider sees it. The hero's actions implement it.
class IPlayerAction {
public:
    virtual ~IPlayerAction() = default;
    virtual bool somersault() const = 0;
    virtual void StopSomersault() = 0;
};

}  // namespace vastyn
