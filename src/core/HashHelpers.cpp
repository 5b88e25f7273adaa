/*
 * Chooses prime table sizes: a fixed ascending list answers first, and a search by trial division
 * takes over beyond its last entry. Growth doubles the old size and passes through the same
 * choice.
 */
#include "core/HashHelpers.hpp"

#include <array>
#include <limits>

namespace vastyn {
namespace {

constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,
    89,      107,     131,     163,     197,     239,     293,     353,     431,     521,
    631,     761,     919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,
    4049,    4861,    5839,    7013,    8419,    10103,   12143,   14591,   17519,   21023,
    25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,   108631,  130363,
    156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559,
    5999471, 7199369};

constexpr std::int32_t kHashPrime = 101;
constexpr std::int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

}  // namespace

bool HashHelpers::isPrime(std::int32_t candidate) {
    if ((candidate & 1) != 0) {
        // Odd divisors up to the square root are enough, as even candidates are settled below. The
        // 64-bit divisor keeps its square from overflowing near the 32-bit limit.
        for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
            if (candidate % divisor == 0) return false;
        }
        return true;
    }
    return candidate == 2;
}

std::int32_t HashHelpers::getPrime(std::int32_t min) {
    if (min < 0) min = 0;
    for (std::int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    // Reached only above 7199369. Setting the low bit makes the start odd, and steps of 2 keep it
    // odd; primes one above a multiple of 101 are passed over.
    for (std::int64_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2) {
        const auto c = static_cast<std::int32_t>(i);
        if (isPrime(c) && (c - 1) % kHashPrime != 0) return c;
    }
    return min;
}

std::int32_t HashHelpers::expandPrime(std::int32_t oldSize) {
    // Doubled in 64 bits so that it cannot overflow. A size of 7 gives 14 and so 17, while
    // 1500000000 would give 3000000000 and is held at kMaxPrimeArrayLength.
    const std::int64_t newSize = 2 * static_cast<std::int64_t>(oldSize);
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
    return getPrime(static_cast<std::int32_t>(newSize > std::numeric_limits<std::int32_t>::max()
                                                  ? std::numeric_limits<std::int32_t>::max()
                                                  : newSize));
}

}  // namespace vastyn
