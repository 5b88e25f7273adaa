#pragma once

#include <cstdint>

namespace vastyn {

// Bucket-table sizes of the platform library's map, which the save files
// record as "HashSize": the same primes, so our files match its files.
class HashHelpers {
public:
    // The smallest table size for `min` entries (3 for 0, 7 for 6, 59 for 50).
    static std::int32_t getPrime(std::int32_t min);
    // The size a full table of `oldSize` grows to.
    static std::int32_t expandPrime(std::int32_t oldSize);
    static bool isPrime(std::int32_t candidate);
};

}  // namespace vastyn
