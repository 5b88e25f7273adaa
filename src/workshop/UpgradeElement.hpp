#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// A module marker's slow float around where it was when enabled. On the
// marker template's root, so that placing its Element moves what floats.
class UpgradeElement : public eng::Behaviour<UpgradeElement> {
public:
    static constexpr float kDriftRange = 80;
    static constexpr float kDriftSpeed = 8;

    void onEnable() override;
    void onUpdate() override;

private:
    eng::Vec3 _rest;
    eng::Vec3 _target;
    bool _newTarget = true;
};

}  // namespace vastyn
