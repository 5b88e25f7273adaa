// Command line, engine start and the main loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/core/Core.hpp"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    uint64_t seed = 1;
    std::string dataDir;
};

void printHelp() {
    std::puts(
        "Usage: vastyn [options]\n"
        "  --headless        run without a window or audio device\n"
        "  --frames N        run N frames, then exit 0\n"
        "  --seed S          seed of the game's random generator (default 1)\n"
        "  --data-dir DIR    where the save files live (default: the user's data folder)\n"
        "  --help            this text");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vastyn: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            printHelp();
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            char* end = nullptr;
            const char* v = value("--frames");
            o.frames = std::strtol(v, &end, 10);
            if (*end || o.frames < 0) {
                std::fprintf(stderr, "vastyn: --frames wants a whole number >= 0, not '%s'\n", v);
                return false;
            }
        } else if (a == "--seed") {
            char* end = nullptr;
            const char* v = value("--seed");
            o.seed = std::strtoull(v, &end, 10);
            if (*end) {
                std::fprintf(stderr, "vastyn: --seed wants a whole number, not '%s'\n", v);
                return false;
            }
        } else if (a == "--data-dir") {
            o.dataDir = value("--data-dir");
        } else {
            std::fprintf(stderr, "vastyn: unknown option '%s' (see --help)\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) return 2;
    eng::EngineConfig cfg;
    cfg.seed = opt.seed;
    cfg.headless = opt.headless;
    eng::Engine engine(cfg);
    engine.registerScene(0, "Empty", [](eng::Engine&) {});
    engine.loadSceneNow(0);
    const double frameDelta = 1.0 / 60.0;
    for (long n = 0; opt.frames < 0 || n < opt.frames; ++n) {
        if (engine.quitRequested()) break;
        engine.frame(frameDelta);
        if (!opt.headless) std::this_thread::sleep_for(std::chrono::duration<double>(frameDelta));
    }
    return 0;
}
