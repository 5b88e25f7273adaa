#include "scenes/ContentCheck.hpp"

#include <algorithm>
#include <map>

#include "core/CameraTuning.hpp"
#include "hero/HeroTuning.hpp"
#include "house/HouseContentCheck.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseTuning.hpp"
#include "house/LevelList.hpp"
#include "pickups/PickupsContentCheck.hpp"
#include "pickups/PickupsTuning.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Atlas.hpp"
#include "platform/services/Localization.hpp"
#include "scenes/SceneContent.hpp"
#include "scenes/WorkshopContent.hpp"
#include "weapons/ShootingTuning.hpp"
#include "weapons/WeaponsContent.hpp"
#include "weapons/WeaponsContentCheck.hpp"
#include "zombies/BossDoorCheck.hpp"
#include "zombies/PoolsTuning.hpp"
#include "zombies/WavesContent.hpp"
#include "zombies/ZombiesContent.hpp"
#include "zombies/ZombiesContentCheck.hpp"

namespace vastyn {
namespace {

namespace fs = std::filesystem;

// What the readers leave for the rows after them and for the cross-checks.
struct Loaded {
    const ContentCheck::Options& options;
    ContentCheck::Report& report;
    HouseTuning houseTuning;
    SceneContent scenes;
    ZombiesContent zombies;
    WorkshopContent workshop;
    PickupsTuning pickups;
    std::map<std::string, eng::Localization::Table> strings;  // by language code
    std::map<std::string, eng::AtlasPtr> atlases;             // by atlas name; null: unreadable
};

enum class Root { Content, Assets };

// Reads one file; `name` is how messages call it ("houses/01_cottage.tmj").
using Reader = void (*)(Loaded&, const fs::path& file, const std::string& name);

void readStrings(Loaded& l, const fs::path& file, const std::string& name) {
    eng::Localization::Table table;
    std::string error;
    if (eng::Localization::readTable(file, table, error))
        l.strings[file.stem().string()] = std::move(table);
    else
        l.report.errors.push_back(name + ": " + error);
}

void readTuning(Loaded& l, const fs::path& file, const std::string& name) {
    l.houseTuning = HouseTuning::load(file, name, l.report.errors);
    // The two readers of one file: an unreadable one is said once.
    std::vector<std::string> shooting;
    ShootingTuning::load(file, name, shooting);
    for (std::string& e : shooting)
        if (std::find(l.report.errors.begin(), l.report.errors.end(), e) == l.report.errors.end())
            l.report.errors.push_back(std::move(e));
    SceneContent::readHeroLevel(l.options.contentDir, l.scenes.heroLevel, l.report.errors);
    SceneContent::readResultsTuning(l.options.contentDir, l.scenes.results, l.report.errors);
    SceneContent::readHud(l.options.contentDir, l.scenes.hud, l.report.errors);
    SceneContent::readShopTuning(l.options.contentDir, l.scenes.shop, l.report.errors);
    PoolsTuning::load(file, name, l.report.errors);
    l.pickups = PickupsTuning::load(file, name, l.report.errors);
}

void readZombies(Loaded& l, const fs::path& file, const std::string& name) {
    l.zombies = ZombiesContent::load(file, name, l.report.errors);
}

// A wave's zombies are zombies.json's, read before.
void readWaves(Loaded& l, const fs::path& file, const std::string& name) {
    WavesContent::load(file, name, &l.zombies, l.report.errors);
}

void readHero(Loaded& l, const fs::path& file, const std::string& name) {
    HeroTuning::load(file, name, l.report.errors);
}

void readLevels(Loaded& l, const fs::path&, const std::string&) {
    l.scenes.levels = LevelList::load(l.options.contentDir, l.report.errors);
}

void readMenu(Loaded& l, const fs::path&, const std::string&) {
    SceneContent::readMenu(l.options.contentDir, l.scenes.menu, l.report.errors);
}

void readResults(Loaded& l, const fs::path&, const std::string&) {
    SceneContent::readResults(l.options.contentDir, l.scenes.results, l.report.errors);
}

void readLevelScene(Loaded& l, const fs::path&, const std::string&) {
    SceneContent::readLevel(l.options.contentDir, l.scenes.level, l.report.errors);
}

void readHouse(Loaded& l, const fs::path& file, const std::string& name) {
    checkHouse(file, name, l.houseTuning, l.report.errors);
}

// The weapons are checked against the built art and sounds, and with the hero's
// frames that drive them; a fault of hero.json its own row found is not repeated.
void readWeapons(Loaded& l, const fs::path& file, const std::string& name) {
    for (std::string& e : checkWeaponContent(l.options.contentDir, l.options.assetDir))
        if (std::find(l.report.errors.begin(), l.report.errors.end(), e) == l.report.errors.end())
            l.report.errors.push_back(std::move(e));
    std::vector<std::string> said;  // just reported above
    const WeaponsContent weapons = WeaponsContent::load(file, name, said);
    l.workshop = WorkshopContent::load(file, name, weapons, l.report.errors);
}

void readAtlas(Loaded& l, const fs::path& file, const std::string&) {
    try {
        l.atlases[file.stem().string()] = eng::Atlas::load(file);
    } catch (const eng::AssetError& e) {
        l.report.errors.push_back(e.what());
        l.atlases[file.stem().string()] = nullptr;  // reported: its sprites are not again
    }
}

// Every file the game loads, with the reader it loads it with, in the order
// the check runs them: the houses walk their routes with the tuning read
// before them, and the texts and sprites the scenes ask for are looked up
// once everything is read. A new kind of content (weapons.json, zombies.json,
// waves/*.json) is one more row; "*" stands for every file of a folder with
// that ending, and such a folder must hold at least one.
struct ContentFile {
    const char* path;
    Root root;
    Reader read;
};
constexpr ContentFile kFiles[] = {
    {"strings/*.json", Root::Content, readStrings},
    {"tuning.json", Root::Content, readTuning},
    {"hero.json", Root::Content, readHero},
    {"zombies.json", Root::Content, readZombies},
    {"levels.json", Root::Content, readLevels},
    {"waves/*.json", Root::Content, readWaves},
    {"scenes/menu.json", Root::Content, readMenu},
    {"scenes/results.json", Root::Content, readResults},
    {"scenes/level.json", Root::Content, readLevelScene},
    {"houses/*.tmj", Root::Content, readHouse},
    {"weapons.json", Root::Content, readWeapons},
    {"art/*.json", Root::Assets, readAtlas},
};

void readAll(Loaded& l, const ContentFile& row) {
    const fs::path root = row.root == Root::Content ? l.options.contentDir : l.options.assetDir;
    const std::string path = row.path;
    const size_t star = path.find('*');
    if (star == std::string::npos) {
        row.read(l, root / path, path);
        return;
    }
    const std::string folder = path.substr(0, star);   // "houses/"
    const std::string ending = path.substr(star + 1);  // ".tmj"
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / folder, ec)) {
        const std::string n = e.path().filename().string();
        if (e.is_regular_file() && n.size() > ending.size() &&
            n.compare(n.size() - ending.size(), ending.size(), ending) == 0)
            files.push_back(e.path());
    }
    const std::string shown = row.root == Root::Content ? folder : (root / folder).string();
    if (ec) {
        l.report.errors.push_back(shown + ": cannot be listed (" + ec.message() + ")");
        return;
    }
    if (files.empty())
        l.report.errors.push_back(shown + ": holds no " + path.substr(star) + " file");
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) row.read(l, f, folder + f.filename().string());
}

// Each key in English, which every language falls back to; elsewhere a gap is a warning.
void checkTexts(Loaded& l) {
    std::vector<SceneContent::Use> keys = l.scenes.textKeys();
    for (auto& [key, by] : l.workshop.textKeys()) keys.push_back({key, by});
    for (const std::string& k : l.options.codeTextKeys) keys.push_back({k, "the game's code"});
    const std::string fallback = eng::Localization::kFallback;
    const auto en = l.strings.find(fallback);
    if (en == l.strings.end()) {
        // An unreadable EN.json is reported already.
        if (!fs::exists(l.options.contentDir / "strings" / (fallback + ".json")))
            l.report.errors.push_back("strings/" + fallback +
                                      ".json: missing; every language falls back to it");
        return;
    }
    for (const SceneContent::Use& k : keys) {
        if (!en->second.count(k.name)) {
            l.report.errors.push_back("strings/" + fallback + ".json: no text for \"" + k.name +
                                      "\", asked for by " + k.by);
            continue;
        }
        for (const auto& [code, table] : l.strings)
            if (code != fallback && !table.count(k.name))
                l.report.warnings.push_back("strings/" + code + ".json: no text for \"" + k.name +
                                            "\", asked for by " + k.by +
                                            "; the English one stands in");
    }
}

// A sprite the game cannot find is drawn as nothing: the game goes on, so a warning.
void checkSprites(Loaded& l) {
    for (const SceneContent::Use& s : l.scenes.sprites()) {
        const std::string sprite = "sprite \"" + s.name + "\", asked for by " + s.by;
        const size_t slash = s.name.find('/');
        const std::string atlas = s.name.substr(0, slash);
        auto it = l.atlases.find(atlas);
        if (slash == std::string::npos)
            l.report.warnings.push_back(sprite + ", is not named as atlas/sprite");
        else if (it == l.atlases.end())
            l.report.warnings.push_back(sprite + ": no atlas \"" + atlas + "\" in " +
                                        (l.options.assetDir / "art").string());
        else if (it->second && !it->second->find(s.name.substr(slash + 1)))
            l.report.warnings.push_back(sprite + ": no such entry in " + atlas + ".json");
    }
}

// A clip the build does not make plays as silence: an error, as for the weapons' sounds.
void checkSounds(Loaded& l) {
    for (const SceneContent::Use& s : l.scenes.sounds()) {
        const fs::path dir = l.options.assetDir / "sound";
        if (!fs::exists(dir / (s.name + ".wav")) && !fs::exists(dir / (s.name + ".ogg")))
            l.report.errors.push_back(s.by + " names the sound \"" + s.name +
                                      "\", which the build does not make");
    }
}

// Each weapon's big picture in the workshop: at rest and the two frames of a shot.
void checkWorkshopArt(Loaded& l) {
    for (const WorkshopContent::Weapon& w : l.workshop.weapons) {
        const std::string picture = "sprite \"" + w.picture +
                                    "\", asked for by weapons.json, weapon " +
                                    std::to_string(w.id) + ".workshop.picture";
        const size_t slash = w.picture.find('/');
        auto it = l.atlases.find(w.picture.substr(0, slash));
        if (it == l.atlases.end())
            l.report.warnings.push_back(picture + ": no atlas \"" + w.picture.substr(0, slash) +
                                        "\"");
        else if (it->second && it->second->frames(w.picture.substr(slash + 1)).size() < 3)
            l.report.warnings.push_back(picture + ": needs 3 frames (at rest, two of a shot)");
    }
}

// What the zombies and the bookcases ask of the built art.
void checkArt(Loaded& l) {
    auto atlas = [&l](std::string_view name) -> const eng::Atlas* {
        auto it = l.atlases.find(std::string(name));
        return it == l.atlases.end() ? nullptr : it->second.get();
    };
    // An atlas that could not be read is reported already; its sets are not again.
    ZombiesContent known;
    for (const ZombiesContent::Zombie& z : l.zombies.zombies) {
        auto it = l.atlases.find(z.atlas);
        if (it == l.atlases.end() || it->second) known.zombies.push_back(z);
    }
    checkZombieArt(known, "zombies.json", atlas, l.report.errors);
    const fs::path sounds = l.options.assetDir / "sound";
    checkZombieSounds(
        l.zombies, "zombies.json",
        [&sounds](const std::string& name) {
            return fs::exists(sounds / (name + ".wav")) || fs::exists(sounds / (name + ".ogg"));
        },
        l.report.errors);
    checkBookcaseArt(atlas("house"), l.report.errors);
    checkPickupArt(l.pickups, "tuning.json", atlas, l.options.assetDir, l.report.errors);
}

// A level's boss against its house: the two files are read by their own rows,
// which tell their faults; a level whose files are not sound is not checked again.
void checkBosses(Loaded& l) {
    const fs::path& dir = l.options.contentDir;
    for (const LevelList::Level& level : l.scenes.levels.levels) {
        if (level.waves.empty() || level.house.empty()) continue;
        std::vector<std::string> told;
        const WavesContent waves =
            WavesContent::load(dir / level.waves, level.waves, &l.zombies, told);
        if (!waves.boss || !told.empty()) continue;
        const HouseMap map = HouseMapLoader::load(dir / level.house, level.house, told);
        if (told.empty())
            checkBossDoor(waves, level.waves, l.zombies, map, level.house, l.report.errors);
    }
}

}  // namespace

ContentCheck::Report ContentCheck::run(const Options& options) {
    Report report;
    Loaded loaded{options, report, {}, {}, {}, {}, {}, {}, {}};
    for (const ContentFile& row : kFiles) readAll(loaded, row);
    checkTexts(loaded);
    checkSprites(loaded);
    checkSounds(loaded);
    checkArt(loaded);
    checkBosses(loaded);
    checkWorkshopArt(loaded);
    return report;
}

}  // namespace vastyn
