#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vtest {

// The save files the .NET serializer wrote, which the save tests compare with:
// ../shared/testdata beside the clone, or $VASTYN_TESTDATA_DIR.
inline std::filesystem::path testdataDir() {
    if (const char* dir = std::getenv("VASTYN_TESTDATA_DIR"); dir && *dir) return dir;
    return VASTYN_TESTDATA_DIR;
}

inline bool hasTestdata() {
    return std::filesystem::is_directory(testdataDir() / "saves");
}

}  // namespace vtest

// At the top of a test that reads the reference files: without them it is
// skipped, and the one test SharedTestdata fails instead, naming the folder.
#define VASTYN_NEEDS_TESTDATA()                                                       \
    do {                                                                              \
        if (!vtest::hasTestdata())                                                    \
            GTEST_SKIP() << "no reference files in " << vtest::testdataDir().string() \
                         << " (see the SharedTestdata test)";                         \
    } while (0)
