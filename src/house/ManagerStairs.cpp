/*
 * Numbers flights in the order they register and finds those that touch a given floor.
 */
#include "house/ManagerStairs.hpp"

namespace vastyn {

int ManagerStairs::AddStairs(IStairs* addStairs) {
    _listStairs.emplace_back(addStairs);
    return static_cast<int>(_listStairs.size()) - 1;
}

std::vector<IStairs*> ManagerStairs::StairsOnPlatform(int platform) const {
    std::vector<IStairs*> out;
    for (const auto& ref : _listStairs) {
        IStairs* s = ref.get();
        // An empty reference is skipped but keeps its slot, so the other flights' numbers do not
        // shift.
        if (!s) continue;
        Vector2Int p = s->getPlatforms();
        // The pair (0, 1) is listed for floor 0 and for floor 1.
        if (p.x == platform || p.y == platform) out.push_back(s);
    }
    return out;
}

IStairs* ManagerStairs::stairs(int number) const {
    if (number < 0 || number >= static_cast<int>(_listStairs.size())) return nullptr;
    return _listStairs[static_cast<size_t>(number)].get();
}

}  // namespace vastyn
