#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// 32 named indices and which pairs of them may touch: the physics layers, and
// the collision groups that keep apart colliders sharing a layer (the hero's
// stair zones and zombie legs both meet layer 12). Everything touches by default.
class LayerMatrix {
public:
    static constexpr int kCount = 32;

    LayerMatrix();

    static bool valid(int index) { return index >= 0 && index < kCount; }

    void setName(int index, std::string name);
    // Empty for an unnamed or invalid index.
    const std::string& name(int index) const;
    // -1 when no index has that name.
    int indexOf(std::string_view name) const;

    // Symmetric: (a, b) and (b, a) are one entry.
    void setCollision(int a, int b, bool collide);
    bool collides(int a, int b) const { return (rows_[a] >> b) & 1u; }
    // Bit i set when `a` touches index i.
    uint32_t row(int a) const { return valid(a) ? rows_[a] : 0u; }

private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> rows_;
};

}  // namespace eng
