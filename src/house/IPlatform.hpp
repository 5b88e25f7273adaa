#pragma once

namespace vastyn {

class IStairs;

// A floor of the house and its route queries. The queries answer none (nullptr)
// when the floor has no route to the target.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual IStairs* RandomStairsOnTheWay(int targetPlatform) = 0;
    virtual IStairs* RandomStairsOnTheWayNotFall(int targetPlatform) = 0;
    virtual int getNumberPlatform() const = 0;
    virtual bool IsTheLadderSuitable(int targetPlatform, IStairs* iStairs) = 0;
};

}  // namespace vastyn
