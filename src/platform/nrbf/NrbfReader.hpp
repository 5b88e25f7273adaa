#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/Graph.hpp"

namespace eng::nrbf {

// Bounds on what one file may hold. The defaults fit save files many times
// over and keep a hostile file from costing more than a few megabytes.
struct ReaderLimits {
    std::size_t maxBytes = 1u << 20;
    std::size_t maxRecords = 1u << 16;
    std::size_t maxMembers = 256;           // per class
    std::size_t maxArrayLength = 1u << 16;  // per array
    std::size_t maxTotalSlots = 1u << 18;   // all arrays of the file together
    std::size_t maxStringBytes = 1u << 16;
    std::size_t maxDepth = 32;              // nesting of records and of the object graph
};

struct ReadError {
    std::size_t offset = 0;
    std::string record;  // the record where the problem is ("BinaryArray", "end of file", ...)
    std::string message;

    // "at offset 0x354 (SystemClassWithMembersAndTypes): ..."
    std::string text() const;
};

struct ReadResult {
    std::optional<Graph> graph;
    ReadError error;

    bool ok() const { return graph.has_value(); }
};

// Reads one MS-NRBF stream into a graph of records, safely: it creates no
// types, only records; accepts only the record kinds plain data needs (header,
// libraries, class records with member types, ClassWithId, strings,
// single-dimension arrays, primitives, references, nulls, end); bounds every
// length by the limits and by the bytes left; requires unique ids; resolves
// references after reading and rejects dangling ones, references to structs
// written in place, cycles and graphs nested deeper than the limit. Anything
// else is reported as an error; nothing throws.
class NrbfReader {
public:
    static ReadResult read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {});
};

}  // namespace eng::nrbf
