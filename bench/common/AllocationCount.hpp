#pragma once

// Heap allocations counted since the program started: operator new for C++
// code, malloc, calloc and realloc for C code (Box2D's b2Alloc is malloc).
// A benchmark reads them before and after the frames it counts.

namespace bench {

struct Allocations {
    long news = 0;
    long mallocs = 0;
};

Allocations allocationsSoFar();

}  // namespace bench
