#pragma once

#include <cstdint>

namespace assetgen {

// A small fixed generator (splitmix64), so noise is the same on every machine and
// standard library; std distributions are not.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next();
    // Uniform in [-1, 1).
    double signedUnit();

private:
    uint64_t state_;
};

}  // namespace assetgen
