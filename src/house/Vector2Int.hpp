#pragma once

namespace vastyn {

// A pair of ints; flights keep their two floor numbers in one (x lower, y upper).
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace vastyn
