#pragma once

#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window is closed
    uint64_t seed = 1;
    std::string dataDir;
    std::string assetDir;  // resolved: --asset-dir, else $VASTYN_ASSET_DIR, else the build's folder
    std::string screenshot;
    std::string
        contentDir;  // resolved: --content-dir, else $VASTYN_CONTENT_DIR, else the source tree's
    bool checkContent = false;
    bool demo = false;
    int level = -1;           // --level N: level N, started through the menu's play button
    bool noTutorial = false;  // --no-tutorial: --level N hands over without the slides
    std::string language;     // --language CODE, upper case; empty: the system's
    int scene = -1;           // --scene N: open build index N after the menu's launch (development)
    std::string endGame;      // --end-game FILE: the results' hand-over values, with --scene 1
    int width = 1280, height = 720;  // --size WxH: the window, or the headless picture
    std::string inputScript;
    bool autoplay = false;  // --autoplay: a scripted player plays --level N
    std::string reportFile;

    enum class Outcome { Run, Exit, Error };
    // Fills `out`; Exit after --help (printed), Error with `error` set.
    static Outcome parse(int argc, char** argv, Options& out, std::string& error);
    static void printHelp();
};

}  // namespace app
