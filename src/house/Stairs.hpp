#pragma once

#include "house/IStairs.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// An ordinary flight between two floors. Seen from the side it doubles back: a
// lower ramp from the entry point up to the landing, where a walker changes
// floor, and an upper ramp from the landing back above the entry point. So the
// entry x is the same on both floors, and the centre lies on the landing.
class Stairs : public eng::Behaviour<Stairs>, public IStairs {
public:
    // After the floors (they number themselves first).
    static constexpr int kExecutionOrder = -100;
    int executionOrder() const override { return kExecutionOrder; }

    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    float posXCenter() const override { return _posXCenter; }
    float posXEnter() const override { return _posXEnter; }
    int numberStairs() const override { return _numberStairs; }
    bool leftStairs() const override { return _leftStairs; }
    PlayerInfo* playerInfo() const override { return _playerInfo; }
    bool fall() const override { return _fall; }
    Vector2Int getPlatforms() const override { return _platforms; }
    IFallStairs* getIFallStairs() const override { return nullptr; }

    // Authored settings.
    eng::Ref<eng::GameObject> goPlatformDown;
    eng::Ref<eng::GameObject> goPlatformUp;
    float distanceForCenter = 0;
    float distanceForEnter = 0;
    bool _leftStairs = false;
    bool _fall = false;

private:
    PlayerInfo* _playerInfo = nullptr;
    Vector2Int _platforms;
    float _posXCenter = 0;
    float _posXEnter = 0;
    int _numberStairs = -1;
};

}  // namespace vastyn
