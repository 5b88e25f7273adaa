/*
 * Turns the command line into a filled options struct in three stages: it walks the arguments,
 * refuses combinations that contradict each other, and then fills in folders and frame counts that
 * were left open. Checks across options wait until the walk is over, so the order of arguments
 * does not matter, and a repeated option takes its last value. The first fault sets the message
 * and returns at once, which can leave the struct partly filled, so it is fit for use only after
 * the outcome Run.
 */
#include "app/Options.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace app {

// The adjacent literals join into one string, and puts adds the last line break itself. The text
// is kept by hand beside parse(), so a new option needs an entry in both.
void Options::printHelp() {
    std::puts(
        "Usage: vastyn [options]\n"
        "  --headless          run without a window or audio device\n"
        "  --frames N          run N frames, then exit 0\n"
        "  --seed S            seed of the game's random generator (default 1)\n"
        "  --data-dir DIR      where the save files live (default: the user's data folder)\n"
        "  --asset-dir DIR     the generated art and sound (default: $VASTYN_ASSET_DIR, else the "
        "build's)\n"
        "  --screenshot FILE   draw headless after --frames N (default 1) and write the picture as "
        "a PNG\n"
        "  --content-dir DIR   the designer's data files (default: $VASTYN_CONTENT_DIR, else the "
        "source tree's)\n"
        "  --check-content     read and check every file the game loads, print each error, exit 1 "
        "if any\n"
        "  --level N           start level N (from 0) through the menu's play button, locked or "
        "not;\n"
        "                      live about 3.3 s in (after the slides on level 0's first start)\n"
        "  --no-tutorial       with --level: hand the level over without its first-play slides\n"
        "  --language CODE     the texts' language for this run (EN, RU); default: the system's\n"
        "  --scene N           open scene N (0 menu, 1 results) right after the launch, for a "
        "look\n"
        "  --end-game FILE     with --scene 1: the run's results to show, as JSON fields of "
        "DataEndGame\n"
        "  --size WxH          the window's size, or the picture's headless (default 1280x720)\n"
        "  --input FILE        play a script of timed input events (JSON)\n"
        "  --report FILE       write the game's state as JSON when the run ends\n"
        "  --autoplay          with --level: a scripted player plays the level with the "
        "controller's\n"
        "                      inputs; the run ends when it is won or lost\n"
        "  --demo              show the engine's toolkit demo scene instead of the game\n"
        "  --help              this text\n"
        "A window needs a display; without one, use --headless.\n"
        "In the window: F11 switches full screen and back.");
}

// Expects a struct with its default values, since the checks after the loop read fields that no
// argument may have set, such as -1 for no level.
Options::Outcome Options::parse(int argc, char** argv, Options& o, std::string& error) {
    // Remembers an explicit --frames, 0 included, so that --screenshot does not replace it with
    // its own default.
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves the loop's own index past it, so it is
        // not read as an option. It is taken as it stands: `--data-dir --headless` names a folder
        // called --headless. At the end of the line it sets the error and returns null.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(what) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            // Ends the walk here. `--help --bogus` prints the help, while `--bogus --help` has
            // already returned an error.
            printHelp();
            return Outcome::Exit;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return Outcome::Error;
            char* end = nullptr;
            o.frames = std::strtol(v, &end, 10);
            // strtol leaves `end` at the first character it could not use, so "12x" and "abc" fail
            // on *end. An empty value would pass that test with a result of 0, hence the separate
            // look at *v.
            if (*v == '\0' || *end || o.frames < 0) {
                error = std::string("--frames wants a whole number >= 0, not '") + v + "'";
                return Outcome::Error;
            }
            framesGiven = true;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return Outcome::Error;
            char* end = nullptr;
            // Read as an unsigned 64-bit number to match the field, so seeds beyond the signed
            // range work too.
            o.seed = std::strtoull(v, &end, 10);
            if (*v == '\0' || *end) {
                error = std::string("--seed wants a whole number, not '") + v + "'";
                return Outcome::Error;
            }
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return Outcome::Error;
            o.dataDir = v;
        } else if (a == "--asset-dir") {
            const char* v = value("--asset-dir");
            if (!v) return Outcome::Error;
            o.assetDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return Outcome::Error;
            o.screenshot = v;
        } else if (a == "--content-dir") {
            const char* v = value("--content-dir");
            if (!v) return Outcome::Error;
            o.contentDir = v;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v) return Outcome::Error;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            // The range is checked on the long before the cast. A number too big for strtol comes
            // back as LONG_MAX and fails here instead of being cut down to some int.
            if (*v == '\0' || *end || n < 0 || n > 1000) {
                error = std::string("--level wants a level number from 0, not '") + v + "'";
                return Outcome::Error;
            }
            o.level = static_cast<int>(n);
        } else if (a == "--no-tutorial") {
            o.noTutorial = true;
        } else if (a == "--language") {
            const char* v = value("--language");
            if (!v) return Outcome::Error;
            o.language = v;
            // toupper is undefined for negative values other than EOF, so each char goes through
            // unsigned char first. "ru" becomes "RU".
            for (char& ch : o.language)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // An empty code is refused because an empty field stands for the system's language.
            if (o.language.empty()) {
                error = "--language wants a language code such as EN or RU";
                return Outcome::Error;
            }
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return Outcome::Error;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*v == '\0' || *end || n < 0 || n > 1) {
                error = std::string("--scene wants 0 (menu) or 1 (results), not '") + v + "'";
                return Outcome::Error;
            }
            o.scene = static_cast<int>(n);
        } else if (a == "--end-game") {
            const char* v = value("--end-game");
            if (!v) return Outcome::Error;
            // Only the path is kept; runGame reads the file once the menu has been loaded.
            o.endGame = v;
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return Outcome::Error;
            int w = 0, h = 0;
            char rest = 0;
            // The extra %c catches anything after the height: "1280x720" converts 2 items,
            // "1280x720p" 3 and "1280" only 1. The results go to locals first, so a refused size
            // leaves the fields alone.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2 || w < 320 || h < 240 || w > 8192 ||
                h > 8192) {
                error = std::string("--size wants WIDTHxHEIGHT from 320x240 to 8192x8192, not '") +
                        v + "'";
                return Outcome::Error;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--input") {
            const char* v = value("--input");
            if (!v) return Outcome::Error;
            o.inputScript = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--report") {
            const char* v = value("--report");
            if (!v) return Outcome::Error;
            o.reportFile = v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return Outcome::Error;
        }
    }
    // --level starts from the menu (scene 0), as a player would.
    if (o.level >= 0 && o.scene > 0) {
        // --scene 0 is the menu itself and passes, as does leaving --scene out.
        error = "--level starts its level from the menu; it cannot be combined with --scene " +
                std::to_string(o.scene);
        return Outcome::Error;
    }
    // The scripted player plays a level, and it alone gives the input.
    if (o.autoplay && o.level < 0) {
        error = "--autoplay plays a level; it needs --level N";
        return Outcome::Error;
    }
    if (o.autoplay && !o.inputScript.empty()) {
        error = "--autoplay gives the input itself; it cannot be combined with --input";
        return Outcome::Error;
    }
    // The values are the results screen's; the menu or a level would overwrite them.
    if (!o.endGame.empty() && o.scene != 1) {
        // The field is -1 without --scene, so --end-game on its own is refused as well.
        error = "--end-game gives the results screen its values; it needs --scene 1";
        return Outcome::Error;
    }
    if (o.assetDir.empty()) {
        const char* env = std::getenv("VASTYN_ASSET_DIR");
        // A variable that is set but empty counts as not set, and the build's macro of the same
        // name takes over. The option wins over both, and the content folder below follows the
        // same rule.
        o.assetDir = env && *env ? env : VASTYN_ASSET_DIR;
    }
    if (o.contentDir.empty()) {
        const char* env = std::getenv("VASTYN_CONTENT_DIR");
        o.contentDir = env && *env ? env : VASTYN_CONTENT_DIR;
    }
    if (!o.screenshot.empty()) {
        // A screenshot is drawn headless, so it needs no display.
        o.headless = true;
        // Without this the count would stay at -1 and the run would have no frame limit. An
        // explicit 0 is kept, and runGame then draws the picture by itself.
        if (!framesGiven) o.frames = 1;
    }
    return Outcome::Run;
}

}  // namespace app
