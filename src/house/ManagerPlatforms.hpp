#pragma once

#include <vector>

#include "house/IPlatform.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

class IStairs;

// The floor registry on `_Game`: a floor's number is its index here.
class ManagerPlatforms : public eng::Behaviour<ManagerPlatforms> {
public:
    ManagerPlatforms() { _listPlatforms.reserve(25); }

    int AddPlatform(IPlatform* addPlatform);

    // These forward to the floor numbered startPlatform. A number that names no
    // floor (-1 while a zombie falls, say) answers none.
    IStairs* RandomStairsOnTheWay(int startPlatform, int targetPlatform);
    IStairs* RandomStairsOnTheWayNotFall(int startPlatform, int targetPlatform);
    bool IsTheLadderSuitable(int startPlatform, int targetPlatform, IStairs* iStairs);

    size_t count() const { return _listPlatforms.size(); }
    IPlatform* platform(int number) const;

private:
    std::vector<eng::Ref<IPlatform>> _listPlatforms;
};

}  // namespace vastyn
