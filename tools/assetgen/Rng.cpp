/*
 * Steps the state by a fixed odd constant and scrambles a copy of it, so a draw depends only on
 * seed and position.
 */
#include "assetgen/Rng.hpp"

namespace assetgen {

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::signedUnit() {
    // The top 53 bits fit a double exactly: 0 gives -1 and the largest value stays just below 1.
    return static_cast<double>(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

}  // namespace assetgen
