// assetgen: draws the game's sprites and renders its sounds from the recipes in
// content/art and content/sound.

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "assetgen/ContactSheet.hpp"
#include "assetgen/Generator.hpp"
#include "assetgen/PngCodec.hpp"

#ifndef VASTYN_CONTENT_DIR
// Fallback when the build sets no folder. It is relative, so it depends on the directory the tool
// is started from.
#define VASTYN_CONTENT_DIR "content"
#endif

namespace {

constexpr const char* kUsage =
    "usage: assetgen [--content DIR] [--out DIR] [--only NAME]... [--contact-sheet FILE.png]\n"
    "                [--sheet-scale N] [--sheet-only PREFIX] [--list] [--quiet]\n"
    "\n"
    "  --content DIR          the content folder with art/ and sound/ (default: the source "
    "tree's)\n"
    "  --out DIR              write art/<atlas>.png and .json, sound/<name>.wav and manifest.json\n"
    "  --only NAME            only this atlas, sound or music loop (repeatable)\n"
    "  --contact-sheet FILE   every sprite on one labelled PNG, to look at\n"
    "  --sheet-scale N        pixel size on the contact sheet (default 2)\n"
    "  --sheet-only PREFIX    only sprites whose names start with PREFIX on the sheet\n"
    "  --list                 print the names --only accepts\n"
    "  --quiet                no summary line\n";

// Returns 2 for a bad command line, which keeps it apart from the 1 that main returns when the
// work itself fails.
int usage(const char* problem) {
    std::fprintf(stderr, "assetgen: %s\n%s", problem, kUsage);
    return 2;
}

}  // namespace

// Options are read in full before any work starts, so a mistake in a later one stops the run
// before anything is written.
int main(int argc, char** argv) {
    std::filesystem::path content = VASTYN_CONTENT_DIR;
    std::filesystem::path out;
    std::filesystem::path sheet;
    std::set<std::string> only;
    std::string sheetOnly;
    int sheetScale = 2;
    bool list = false;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value it returns, so it must be called just once per option. Null
        // means the command line ended.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--content" || arg == "--out" || arg == "--only" ||
                   arg == "--contact-sheet" || arg == "--sheet-scale" || arg == "--sheet-only") {
            const char* v = value();
            if (!v) return usage((arg + " needs a value").c_str());
            if (arg == "--content") content = v;
            if (arg == "--out") out = v;
            if (arg == "--only") only.insert(v);
            if (arg == "--contact-sheet") sheet = v;
            if (arg == "--sheet-only") sheetOnly = v;
            if (arg == "--sheet-scale") {
                // Text without a leading number reads as 0, which the range check then refuses.
                sheetScale = std::atoi(v);
                if (sheetScale < 1 || sheetScale > 8) return usage("--sheet-scale is 1 to 8");
            }
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (out.empty() && sheet.empty() && !list) {
        return usage("nothing to do: give --out, --contact-sheet or --list");
    }

    // Paired with IMG_Quit after the catch block, so an exception from the generator still reaches
    // the clean-up.
    IMG_Init(IMG_INIT_PNG);
    int rc = 0;
    try {
        auto start = std::chrono::steady_clock::now();
        assetgen::Generator generator(content);
        // Listing does not end the run; combined with --out or --contact-sheet, both are done.
        if (list) {
            for (const auto& name : generator.names()) std::printf("%s\n", name.c_str());
        }
        if (!out.empty() || !sheet.empty()) {
            std::vector<assetgen::BuiltAtlas> built;
            // Fills built with the atlases the contact sheet is composed from, so nothing is drawn
            // a second time for it. With --only, the sheet is limited along with the files.
            auto files = generator.generate(only, &built);
            // The last argument is true only for a full run, when no --only narrowed the set of
            // files.
            if (!out.empty()) assetgen::Generator::write(files, out, only.empty());
            if (!sheet.empty()) {
                auto image = assetgen::ContactSheet::compose(built, sheetScale, sheetOnly);
                auto bytes = assetgen::PngCodec::encode(image);
                // The sheet goes through the same writer as a set of one file. A bare "sheet.png"
                // has no parent folder, so "." stands in for it.
                assetgen::Generator::write({{sheet.filename().string(), bytes}},
                                           sheet.has_parent_path() ? sheet.parent_path() : ".",
                                           false);
            }
            // Covers loading the content, generating and writing, as the clock starts before the
            // generator is built.
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!quiet) {
                // The count covers the generated files and not the contact sheet, even when --out
                // is absent. The temporary strings behind c_str() live until the printf call has
                // returned.
                std::printf("assetgen: %zu files in %.2f s%s%s\n", files.size(), seconds,
                            out.empty() ? "" : (" into " + out.string()).c_str(),
                            sheet.empty() ? "" : (", contact sheet " + sheet.string()).c_str());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        rc = 1;
    }
    IMG_Quit();
    return rc;
}
