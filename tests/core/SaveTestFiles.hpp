/*
 * Reads and writes whole files as byte vectors, finds the reference files by set and name, and
 * owns a temporary folder for as long as a test needs it.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Testdata.hpp"

// Files and folders for the save tests: the reference files and a fresh data directory per test.
namespace savetest {

namespace fs = std::filesystem;

inline const fs::path kSaves = vtest::testdataDir() / "saves";
// The names double as keys of the "files" object in expected.json.
inline const char* const kFiles[] = {"GameData.dat", "MySaveDataSettings.dat", "MySaveViewAds.dat"};
inline const char* const kSets[] = {"new-game", "mid-game"};

inline std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces an existing file. The folder must already exist, as the stream does not create it.
inline void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> reference(const std::string& set, const std::string& file) {
    return readBytes(kSaves / set / file);
}

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/vastyn-save-XXXXXX";
        EXPECT_NE(mkdtemp(tmpl), nullptr);
        path_ = tmpl;
    }
    ~TempDir() {
        // With an error code the removal does not throw, which a destructor must not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace savetest
