#pragma once

#include "house/IFallStairs.hpp"
#include "house/IStairs.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// A one-way drop through a pit, from the floor with the pit down to the floor
// where the faller lands. Its edge x serves as both centre and entry.
class FallStairs : public eng::Behaviour<FallStairs>, public IStairs, public IFallStairs {
public:
    static constexpr int kExecutionOrder = -100;
    int executionOrder() const override { return kExecutionOrder; }

    void onCreate() override;
    void remapRefs(eng::RefRemap& remap) override;

    float posXCenter() const override { return posCenterStairs.x; }
    float posXEnter() const override { return posCenterStairs.x; }
    int numberStairs() const override { return _numberStairs; }
    bool leftStairs() const override { return _leftStairs; }
    PlayerInfo* playerInfo() const override { return _playerInfo; }
    bool fall() const override { return _fall; }
    Vector2Int getPlatforms() const override { return _platforms; }
    IFallStairs* getIFallStairs() const override { return _iFallStairs; }

    eng::Vec2 getEndPos() const override { return endPos; }
    int fallPlatform() const override { return _fallPlatform; }

    // Authored settings.
    eng::Ref<eng::GameObject> goPlatformUp;
    eng::Ref<eng::GameObject> goFallPlatform;
    eng::Vec2 posCenterStairs;
    eng::Vec2 endPos;
    bool _leftStairs = false;
    bool _fall = true;

private:
    PlayerInfo* _playerInfo = nullptr;
    Vector2Int _platforms{-1, -1};
    int _fallPlatform = -1;
    IFallStairs* _iFallStairs = nullptr;
    int _numberStairs = -1;
};

}  // namespace vastyn
