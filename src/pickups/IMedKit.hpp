#pragma once

namespace vastyn {

// A med kit of either kind: it heals the hero when used, if he is alive and hurt.
class IMedKit {
public:
    virtual ~IMedKit() = default;
    virtual void UseMedKit() = 0;
};

}  // namespace vastyn
