#pragma once

#include <filesystem>
#include <string>

// A throw-away content folder (art/ and sound/) for one test, removed afterwards.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Writes text to art/ or sound/ (rel is "art/x.atlas.json" and so on).
    void write(const std::string& rel, const std::string& text) const;
    void writeBytes(const std::string& rel, const std::string& bytes) const;
    // A palettes.json with a few colours for small test atlases.
    void writePalettes() const;

private:
    std::filesystem::path dir_;
};
