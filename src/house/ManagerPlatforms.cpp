/*
 * Numbers floors in the order they register and passes each route question to the floor it starts
 * from.
 */
#include "house/ManagerPlatforms.hpp"

namespace vastyn {

int ManagerPlatforms::AddPlatform(IPlatform* addPlatform) {
    // Entries are only ever appended, so a number once handed out keeps naming the same slot; the
    // first floor added gets 0.
    _listPlatforms.emplace_back(addPlatform);
    return static_cast<int>(_listPlatforms.size()) - 1;
}

IPlatform* ManagerPlatforms::platform(int number) const {
    // Tested while still signed: cast to size_t first, -1 would become a huge index.
    if (number < 0 || number >= static_cast<int>(_listPlatforms.size())) return nullptr;
    return _listPlatforms[static_cast<size_t>(number)].get();
}

IStairs* ManagerPlatforms::RandomStairsOnTheWay(int startPlatform, int targetPlatform) {
    IPlatform* p = platform(startPlatform);
    return p ? p->RandomStairsOnTheWay(targetPlatform) : nullptr;
}

IStairs* ManagerPlatforms::RandomStairsOnTheWayNotFall(int startPlatform, int targetPlatform) {
    IPlatform* p = platform(startPlatform);
    return p ? p->RandomStairsOnTheWayNotFall(targetPlatform) : nullptr;
}

bool ManagerPlatforms::IsTheLadderSuitable(int startPlatform, int targetPlatform, IStairs* iStairs) {
    IPlatform* p = platform(startPlatform);
    return p ? p->IsTheLadderSuitable(targetPlatform, iStairs) : false;
}

}  // namespace vastyn
