/*
 * Stores 32 names and a symmetric bit table with one row per index. The setters log and ignore
 * indices outside the range.
 */
#include "platform/physics/LayerMatrix.hpp"

#include "platform/core/Log.hpp"

namespace eng {

LayerMatrix::LayerMatrix() {
    rows_.fill(0xFFFFFFFFu);
    names_[0] = "Default";
}

void LayerMatrix::setName(int index, std::string name) {
    if (!valid(index)) {
        Log::line("Physics: layer index " + std::to_string(index) + " is outside 0..31; name '" +
                  name + "' ignored");
        return;
    }
    names_[index] = std::move(name);
}

const std::string& LayerMatrix::name(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return valid(index) ? names_[index] : none;
}

int LayerMatrix::indexOf(std::string_view name) const {
    // Unnamed indices hold empty strings, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

void LayerMatrix::setCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) {
        Log::line("Physics: collision rule (" + std::to_string(a) + ", " + std::to_string(b) +
                  ") ignored: indices run 0..31");
        return;
    }
    // Both rows change together: for 3 and 12, bit 12 of row 3 and bit 3 of row 12.
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

}  // namespace eng
