#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vastyn {

// What `vastyn --check-content` does: reads every file the game loads, through
// the readers the game loads it with, and checks what one file asks of another
// (the texts the scenes and the code show, the sprites the scenes draw).
struct ContentCheck {
    struct Options {
        std::filesystem::path contentDir;
        // The build's generated art and sound (art/<atlas>.json and its image).
        std::filesystem::path assetDir;
        // Text keys the code asks for itself, beyond those the scenes name.
        std::vector<std::string> codeTextKeys;
    };
    struct Report {
        // Each a line naming the file and the place: the game would refuse to
        // start or show something wrong.
        std::vector<std::string> errors;
        // The game copes (a missing Russian text falls back to English).
        std::vector<std::string> warnings;
    };

    static Report run(const Options& options);
};

}  // namespace vastyn
