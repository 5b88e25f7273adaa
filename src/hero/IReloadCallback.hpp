#pragma once

namespace vastyn {

// What the hero's reload frames call once the last one has been shown: the
// weapon that asked for them moves its bullets. Cut short (aiming, a switch,
// a move), it is not called. The weapons implement it.
class IReloadCallback {
public:
    virtual ~IReloadCallback() = default;
    virtual void ReloadAmmo() = 0;
};

}  // namespace vastyn
