/*
 * Gives the running test a content folder of its own under the system's temporary directory, named
 * after the test and the process, and deletes it whole at the end.
 */
#include "TempContent.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

TempContent::TempContent() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // The name of a parameterised test can hold slashes, and each would start a nested folder:
    // "Set/Reads/0" becomes "Set_Reads_0".
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() /
           ("assetgen_" + name + "_" + std::to_string(::getpid())) / "content";
    // The parent goes too, since it was made for this test alone.
    std::filesystem::remove_all(dir_.parent_path());
    std::filesystem::create_directories(dir_ / "art");
    std::filesystem::create_directories(dir_ / "sound");
}

TempContent::~TempContent() {
    std::filesystem::remove_all(dir_.parent_path());
}

void TempContent::write(const std::string& rel, const std::string& text) const {
    writeBytes(rel, text);
}

void TempContent::writeBytes(const std::string& rel, const std::string& bytes) const {
    std::ofstream out(dir_ / rel, std::ios::binary);
    out << bytes;
}

void TempContent::writePalettes() const {
    write("art/palettes.json", R"({
  "common": {"outline": "#101010", "highlight": ["#806000", "#ffd000", "#fff0a0"]},
  "test": {"wood": ["#402000", "#804000", "#c06000"], "sky": ["#000020", "#000040", "#000060"]}
})");
}
