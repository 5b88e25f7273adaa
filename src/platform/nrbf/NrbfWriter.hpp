#pragma once

#include <cstdint>
#include <vector>

#include "platform/nrbf/Graph.hpp"

namespace eng::nrbf {

// Writes a graph as the reference .NET serializer writes the same objects:
// objects in first-referenced order, each class record in full the first time
// and as ClassWithId after, strings inline where first used, structs inline
// with negative ids, null runs folded, and object ids handed out exactly as
// that serializer hands them out, so the bytes match its files.
class NrbfWriter {
public:
    // The graph's root must be a class object.
    static std::vector<std::uint8_t> write(const Graph& graph);
};

}  // namespace eng::nrbf
