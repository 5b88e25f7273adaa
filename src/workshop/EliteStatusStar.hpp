#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The elite star turning, 240 degrees a second of game time.
class EliteStatusStar : public eng::Behaviour<EliteStatusStar> {
public:
    static constexpr float kDegreesPerSecond = 240;

    void onUpdate() override;

private:
    float _z = 0;
};

}  // namespace vastyn
