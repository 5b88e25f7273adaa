#pragma once

#include <limits>

namespace vastyn::shop {

// A saved count plus a reward, stopping at the largest int rather than
// wrapping to a negative purse.
inline int addClamped(int count, int reward) {
    const long long sum = static_cast<long long>(count) + reward;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace vastyn::shop
