#pragma once

#include <vector>

#include "house/IStairs.hpp"
#include "platform/core/Core.hpp"

namespace vastyn {

// The flight registry on `_Game`: a flight's (or drop's) number is its index here.
class ManagerStairs : public eng::Behaviour<ManagerStairs> {
public:
    ManagerStairs() { _listStairs.reserve(12); }

    int AddStairs(IStairs* addStairs);

    // Every registered flight with an end on `platform`, in registry order. A drop
    // has no lower floor in its pair (-1), so only the floor it begins on lists it.
    std::vector<IStairs*> StairsOnPlatform(int platform) const;

    size_t count() const { return _listStairs.size(); }
    IStairs* stairs(int number) const;

private:
    std::vector<eng::Ref<IStairs>> _listStairs;
};

}  // namespace vastyn
