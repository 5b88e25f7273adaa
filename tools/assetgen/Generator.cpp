/*
 * Turns a content folder into output files held in memory and writes them to disk. The constructor
 * loads the recipes, rejects clashing names and matches each remaining file to the output it
 * replaces, so a bad folder fails before anything is rendered. generate() then renders or
 * substitutes each wanted output without changing the object, and write() brings a folder in line
 * with the resulting map. File names link the steps: the override maps are keyed by them, and
 * output paths are built from the same recipe names.
 */
#include "assetgen/Generator.hpp"

#include <algorithm>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "assetgen/PngCodec.hpp"
#include "assetgen/RecipeError.hpp"
#include "assetgen/RecipeFile.hpp"
#include "assetgen/WavCodec.hpp"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Directory listing order is unspecified, so the paths are sorted to keep the load order, and with
// it the manifest and the first error reported, the same from run to run. A missing directory
// gives an empty list, which lets a content folder have only one of art/ and sound/.
// Subdirectories are not entered.
std::vector<fs::path> sortedFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::vector<uint8_t> bytes(static_cast<size_t>(fs::file_size(path)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after the size query sets the fail bit, so a short read throws instead of
    // returning zero-filled bytes.
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    return bytes;
}

std::vector<uint8_t> textBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

Generator::Generator(fs::path contentDir) : contentDir_(std::move(contentDir)) {
    const fs::path art = contentDir_ / "art";
    const fs::path sound = contentDir_ / "sound";
    if (!fs::is_directory(art) && !fs::is_directory(sound)) {
        throw std::runtime_error(contentDir_.string() + ": has neither art/ nor sound/");
    }

    std::map<std::string, Palette> palettes;
    if (fs::exists(art / "palettes.json")) {
        palettes = Palette::loadAll(
            RecipeFile::read(art / "palettes.json", display(art / "palettes.json")).root());
    }
    std::vector<fs::path> artFiles = sortedFiles(art);
    for (const auto& f : artFiles) {
        auto name = f.filename().string();
        if (endsWith(name, ".atlas.json")) {
            atlases_.push_back(AtlasRecipe::load(f, display(f), palettes));
        }
    }
    // Frame names must be unique across all atlases, not just within one: overrides are looked up
    // by file name alone, so one PNG would otherwise replace frames in two atlases.
    std::set<std::string> entries;
    std::set<std::string> atlasNames;
    for (const auto& a : atlases_) {
        atlasNames.insert(a.name);
        for (const auto& s : a.sprites) {
            for (size_t i = 0; i < s.frames.size(); ++i) {
                if (!entries.insert(s.frameName(i)).second) {
                    throw RecipeError(
                        a.file, "sprites[" + s.name + "]",
                        "entry \"" + s.frameName(i) + "\" is also made by another sprite");
                }
            }
        }
    }
    // This is a second pass over the same list, since a replacement can sort before the recipe
    // that makes its name known, as cat.png does before hero.atlas.json.
    for (const auto& f : artFiles) {
        auto name = f.filename().string();
        auto stem = f.stem().string();
        if (endsWith(name, ".atlas.json") || name == "palettes.json" || f.extension() == ".md")
            continue;
        // A PNG can stand for a whole atlas or for one frame, a JSON file only for an atlas index,
        // because frames have no index of their own.
        bool known = (f.extension() == ".png" && (atlasNames.count(stem) || entries.count(stem))) ||
                     (f.extension() == ".json" && atlasNames.count(stem));
        if (!known) {
            throw RecipeError(
                display(f), "",
                "no generated atlas or sprite frame has this name, so it replaces nothing");
        }
        artOverrides_[name] = f;
    }

    std::vector<fs::path> soundFiles = sortedFiles(sound);
    for (const auto& f : soundFiles) {
        auto name = f.filename().string();
        if (endsWith(name, ".sounds.json")) {
            auto list = SoundRecipe::load(f, display(f));
            sounds_.insert(sounds_.end(), list.begin(), list.end());
        } else if (endsWith(name, ".music.json")) {
            music_.push_back(MusicRecipe::load(f, display(f)));
        }
    }
    // Sounds and music share one set of names because both are written to sound/ as the name plus
    // .wav, and one would overwrite the other.
    std::set<std::string> clips;
    for (const auto& s : sounds_) {
        if (!clips.insert(s.name).second)
            throw RecipeError(s.file, "sounds[" + s.name + "]", "is defined in two files");
    }
    for (const auto& m : music_) {
        if (!clips.insert(m.name).second)
            throw RecipeError(m.file, "", "a sound already has the name " + m.name);
    }
    for (const auto& f : soundFiles) {
        auto name = f.filename().string();
        if (endsWith(name, ".sounds.json") || endsWith(name, ".music.json") ||
            f.extension() == ".md")
            continue;
        if (f.extension() != ".wav" || !clips.count(f.stem().string())) {
            throw RecipeError(display(f), "",
                              "no generated sound has this name, so it replaces nothing");
        }
        soundOverrides_[name] = f;
    }
}

// Paths in messages start at the content folder's own name and use forward slashes, as in
// content/art/hero.atlas.json.
std::string Generator::display(const fs::path& file) const {
    return (contentDir_.filename() / fs::relative(file, contentDir_)).generic_string();
}

std::set<std::string> Generator::names() const {
    std::set<std::string> out;
    for (const auto& a : atlases_) out.insert(a.name);
    for (const auto& s : sounds_) out.insert(s.name);
    for (const auto& m : music_) out.insert(m.name);
    return out;
}

Generator::Files Generator::generate(const std::set<std::string>& only,
                                     std::vector<BuiltAtlas>* built) const {
    // Requested names are checked before any work starts, so a typo throws instead of giving an
    // empty result.
    auto all = names();
    for (const auto& n : only) {
        if (!all.count(n))
            throw std::runtime_error("--only " + n + ": no atlas, sound or music of that name");
    }
    auto wanted = [&](const std::string& n) { return only.empty() || only.count(n) > 0; };

    // Atlases draw on one thread, the sounds and music on another: the two halves take
    // about as long, and a build machine has at least two cores.
    auto soundJob = std::async(std::launch::async, [&] {
        // This task fills its own map and only reads the members, so it takes no lock. It uses
        // locals of generate() by reference; if the atlas half throws, the future's destructor
        // waits for the task before those locals go away.
        Files files;
        // render is passed as a callable so that a replaced clip is never synthesized; the bytes
        // of its file go out unchanged.
        auto clip = [&](const std::string& name, auto render) {
            auto it = soundOverrides_.find(name + ".wav");
            files["sound/" + name + ".wav"] = it != soundOverrides_.end()
                                                  ? readBytes(it->second)
                                                  : WavCodec::encode(render(), kSampleRate);
        };
        for (const auto& s : sounds_) {
            if (wanted(s.name)) clip(s.name, [&] { return s.render(); });
        }
        for (const auto& m : music_) {
            if (wanted(m.name)) clip(m.name, [&] { return m.render(); });
        }
        return files;
    });

    Files files;
    std::vector<BuiltAtlas> atlases;
    for (const auto& recipe : atlases_) {
        if (!wanted(recipe.name)) continue;
        // Looks for a PNG named after a single frame. It is decoded to pixels here, unlike a
        // whole-atlas PNG, whose bytes are copied to the output as they are.
        auto entryOverride = [&](const std::string& entry) -> std::optional<Image> {
            auto it = artOverrides_.find(entry + ".png");
            if (it == artOverrides_.end()) return std::nullopt;
            return PngCodec::load(it->second);
        };
        // The atlas is built even when its PNG is replaced, since its size is compared with the
        // replacement and its index may still be written.
        BuiltAtlas atlas = AtlasBuilder::build(recipe, entryOverride);
        auto png = artOverrides_.find(recipe.name + ".png");
        auto index = artOverrides_.find(recipe.name + ".json");
        if (png != artOverrides_.end()) {
            Image replacement = PngCodec::load(png->second);
            // The generated index describes the generated picture, so a replacement of another
            // size is accepted only with its own index. A 512 x 256 PNG for a 256 x 256 atlas
            // throws unless the matching .json is there.
            if (index == artOverrides_.end() && (replacement.width() != atlas.image.width() ||
                                                 replacement.height() != atlas.image.height())) {
                throw RecipeError(display(png->second), "",
                                  "is " + std::to_string(replacement.width()) + " x " +
                                      std::to_string(replacement.height()) +
                                      " px but the generated atlas is " +
                                      std::to_string(atlas.image.width()) + " x " +
                                      std::to_string(atlas.image.height()) + "; give its index " +
                                      recipe.name + ".json too");
            }
            files["art/" + recipe.name + ".png"] = readBytes(png->second);
        } else {
            files["art/" + recipe.name + ".png"] = PngCodec::encode(atlas.image);
        }
        files["art/" + recipe.name + ".json"] =
            index != artOverrides_.end() ? readBytes(index->second) : textBytes(atlas.index);
        atlases.push_back(std::move(atlas));
    }
    // get() waits for the other thread and rethrows what it threw. Keys start with sound/ there
    // and art/ here, so merge drops nothing.
    files.merge(soundJob.get());

    // A partial run makes no manifest. write() then leaves an existing one alone, as pruning looks
    // only in art/ and sound/.
    if (only.empty()) {
        // What there is, for a loader that wants to find everything without a list of its own.
        nlohmann::ordered_json manifest;
        manifest["atlases"] = nlohmann::ordered_json::array();
        for (const auto& a : atlases_) manifest["atlases"].push_back("art/" + a.name + ".json");
        manifest["sounds"] = nlohmann::ordered_json::array();
        for (const auto& s : sounds_) {
            manifest["sounds"].push_back({{"name", s.name}, {"file", "sound/" + s.name + ".wav"}});
        }
        manifest["music"] = nlohmann::ordered_json::array();
        for (const auto& m : music_) {
            manifest["music"].push_back({{"name", m.name}, {"file", "sound/" + m.name + ".wav"}});
        }
        files["manifest.json"] = textBytes(manifest.dump(1) + "\n");
    }
    if (built) *built = std::move(atlases);
    return files;
}

void Generator::write(const Files& files, const fs::path& outDir, bool prune) {
    for (const auto& [rel, bytes] : files) {
        fs::path target = outDir / rel;
        fs::create_directories(target.parent_path());
        // The cheap size test comes first, so contents are read only when the lengths agree.
        // Skipping equal files keeps their modification times.
        if (fs::exists(target) && fs::file_size(target) == bytes.size() &&
            readBytes(target) == bytes)
            continue;
        // Write beside, then rename: a reader never sees half a file.
        fs::path temp = target;
        // The temporary file lies in the target's own folder, so the rename does not have to move
        // data between file systems. The block below closes the stream before the rename.
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
        }
        fs::rename(temp, target);
    }
    // With prune set, files has to hold the full output: after a run limited to one atlas, the
    // other atlases and the sounds would be absent from the map and get deleted.
    if (!prune) return;
    for (const char* sub : {"art", "sound"}) {
        for (const auto& f : sortedFiles(outDir / sub)) {
            auto ext = f.extension().string();
            if (ext != ".png" && ext != ".json" && ext != ".wav") continue;
            auto rel = (fs::path(sub) / f.filename()).generic_string();
            if (!files.count(rel)) fs::remove(f);
        }
    }
}

}  // namespace assetgen
