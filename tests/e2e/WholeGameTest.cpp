// The whole game from a fresh data directory, as a player goes through it:
// every level won in turn by the scripted player (a lost run played again),
// what each victory earns spent in the workshop and the shop, advertisements
// watched for coins and for the doubling, two defeats (the revival declined,
// then taken). After every level the three save files are read back and must
// hold what the game shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WholeGame.hpp"
#include "scenes/ShopPaths.hpp"
#include "workshop/UpgradeElementsController.hpp"
#include "workshop/WorkshopPaths.hpp"

namespace {

using e2e::WholeGame;
using nlohmann::json;
namespace fs = std::filesystem;

json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

// A fresh folder under the system's temporary one, removed afterwards.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("vastyn-e2e-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(counter()++));
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

// What the workshop sells, from the weapons' content.
struct Offer {
    int id, cls, tier, price, heroLevel;
    std::vector<int> modulePrices;
};

std::vector<Offer> workshopOffers() {
    std::vector<Offer> out;
    const json content = readJson(fs::path(VASTYN_CONTENT_DIR) / "weapons.json");
    for (const json& w : content["weapons"]) {
        const json& shop = w["workshop"];
        out.push_back({w["id"], w["class"], w["level"], shop["price"], shop["heroLevel"],
                       shop["modules"]["prices"].get<std::vector<int>>()});
    }
    return out;
}

// How many tries a level gets before its failure is reported, each with a seed of its own.
constexpr int kTries = 4;
constexpr int kMedKitPrice = 200;

// The player's own account of what the game should hold, kept from what he
// saw on the screens and spent in the menu: checked against the save files.
struct Ledger {
    int coins = 0, details = 0, medKits = 0;
};

// One whole game from a fresh folder, played by the same plan every time.
class Playthrough {
public:
    Playthrough(const fs::path& dir, uint64_t seed) : dir_(dir), game_(dir, seed) {}

    WholeGame& game() { return game_; }

    // The save files, read back, hold what the game shows, and the ledger agrees.
    void expectSavesHoldTheGame(const std::string& when) {
        SCOPED_TRACE(when);
        const json report = game_.report();
        const json files = game_.dumpSaves();
        const json& p = report["progress"];
        const json& g = files["GameData.dat"]["value"];
        EXPECT_EQ(g["dataCurrentPassedLevel"], p["nextLevel"]);
        EXPECT_EQ(g["dataCoins"], p["coins"]);
        EXPECT_EQ(g["dataDetails"], p["details"]);
        EXPECT_EQ(g["dataLevelVastyn"], p["heroLevel"]);
        EXPECT_EQ(g["dataExperience"], p["experience"]);
        EXPECT_EQ(g["dataCountKill"], p["kills"]);
        EXPECT_EQ(g["dataCountHeadshot"], p["headshots"]);
        EXPECT_EQ(g["dataCountStandartMedKit"], p["medKits"]);
        const json& levels = g["dataLevelsInfo"]["items"];
        EXPECT_EQ(levels.size(), p["levels"].size());
        for (size_t i = 0; i < std::min(levels.size(), p["levels"].size()); ++i) {
            EXPECT_EQ(levels[i]["countStars"], p["levels"][i]["stars"]) << "level " << i;
            EXPECT_EQ(levels[i]["isFirstGame"], p["levels"][i]["firstGame"]) << "level " << i;
        }
        const json& weapons = g["dataDictionaryWeapons"]["entries"];
        EXPECT_EQ(weapons.size(), p["weapons"].size());
        for (size_t i = 0; i < std::min(weapons.size(), p["weapons"].size()); ++i) {
            const json& saved = weapons[i][1];
            const json& shown = p["weapons"][i];
            EXPECT_EQ(weapons[i][0], shown["id"]);
            EXPECT_EQ(saved["buy"], shown["owned"]) << "weapon " << shown["id"];
            EXPECT_EQ(saved["selected"], shown["selected"]) << "weapon " << shown["id"];
            EXPECT_EQ(saved["modules"], shown["modules"]) << "weapon " << shown["id"];
            EXPECT_EQ(saved["eliteStatus"], shown["elite"]) << "weapon " << shown["id"];
        }
        EXPECT_EQ(files["MySaveDataSettings.dat"]["value"]["dataLanguage"], "EN");
        // The advertisement counters: views left and the period's start of each offer.
        std::map<std::string, json> views, starts;
        const json& ads = files["MySaveViewAds.dat"]["value"];
        for (const json& e : ads["dataDictionaryCurrentView"]["entries"]) views[e[0]] = e[1];
        for (const json& e : ads["dataDictionaryLastSaveTime"]["entries"]) starts[e[0]] = e[1];
        if (report["ads"].is_object())
            for (const auto& [key, counter] : report["ads"]["counters"].items()) {
                if (counter["views"].is_null()) continue;
                EXPECT_EQ(views[key], counter["views"]) << key;
                EXPECT_EQ(starts[key], counter["periodStart"]) << key;
            }
        EXPECT_EQ(p["coins"], ledger_.coins);
        EXPECT_EQ(p["details"], ledger_.details);
        EXPECT_EQ(p["medKits"], ledger_.medKits);
        ++checks_;
        keepSaves(when);
    }

    // The first start: the menu opens on level 1, and the files are written.
    void firstStart() {
        game_.waitForMenu();
        const json r = game_.report();
        EXPECT_EQ(r["menu"]["page"], "MainMenu");
        EXPECT_EQ(r["menu"]["level"], 0);
        EXPECT_EQ(r["progress"]["nextLevel"], 0);
        ledger_.coins = r["progress"]["coins"];
        ledger_.details = r["progress"]["details"];
        ledger_.medKits = r["progress"]["medKits"];
        expectSavesHoldTheGame("first start");
    }

    // Level `level` played until it is won, at most kTries times; each run's
    // results counted, doubled when the advertisement is there, and left.
    // Whether it was won.
    bool winLevel(int level) {
        Tally& t = tallies_[level];
        for (int k = 0; k < kTries; ++k) {
            const bool first = k == 0 && level == 0;
            const WholeGame::Run run =
                game_.play(level, 1 + 100 * level + k, WholeGame::Revival::Decline);
            if (first) {
                EXPECT_TRUE(run.tutorial) << "level 1's first start shows its slides";
            }
            const bool won = run.result == "victory";
            std::printf("level %d, try %d: %s at %.0f s, %d kills\n", level + 1, k + 1,
                        run.result.c_str(), run.time, run.kills);
            ++t.tries;
            if (won) t.times.push_back(run.time);
            takeResults(level, run, won);
            if (won) return true;
        }
        return false;
    }

    // Two defeats on level `level`, the hero left standing until the zombies
    // get him: the revival declined, the run is lost; then the revival taken,
    // and the scripted player plays on from there. Whether that run was won.
    bool defeats(int level) {
        const WholeGame::Run declined = game_.play(level, 7, WholeGame::Revival::Decline, true);
        EXPECT_EQ(declined.result, "defeat");
        EXPECT_FALSE(declined.revived);
        takeResults(level, declined, false);
        const WholeGame::Run taken = game_.play(level, 8, WholeGame::Revival::Take, true);
        EXPECT_TRUE(taken.revived);
        const bool won = taken.result == "victory";
        Tally& t = tallies_[level];
        ++t.tries;
        if (won) t.times.push_back(taken.time);
        takeResults(level, taken, won);
        return won;
    }

    // The results of `run` counted up and left; what they granted goes to the ledger.
    void takeResults(int level, const WholeGame::Run& run, bool won) {
        const int nextBefore = game_.report()["progress"]["nextLevel"];
        const json shown = game_.leaveResults(won);
        EXPECT_EQ(shown["victory"], won);
        if (won) {
            EXPECT_TRUE(shown["x2Done"]) << "level " << level << ": the doubling was watched";
        }
        ledger_.coins += shown["coins"].get<int>();
        ledger_.medKits -= run.medKits;
        // A defeat keeps the details as they were.
        if (won) ledger_.details += shown["details"].get<int>();
        const json p = game_.report()["progress"];
        const json& record = p["levels"].at(static_cast<size_t>(level));
        if (!shown["heroLevelShown"].is_null()) {
            EXPECT_EQ(shown["heroLevelShown"], p["heroLevel"]) << "the level bar's last word";
        }
        if (won) {
            EXPECT_EQ(p["nextLevel"], std::max(nextBefore, level + 1));
            EXPECT_GE(record["stars"].get<int>(), 1);
            EXPECT_EQ(record["stars"], shown["starsNew"]);
            EXPECT_FALSE(record["firstGame"]);
            EXPECT_NEAR(record["time"].get<double>(), run.time, 1e-3);
        } else {
            EXPECT_EQ(p["nextLevel"], nextBefore);
        }
        expectSavesHoldTheGame("after level " + std::to_string(level + 1) + " (" +
                               (won ? "won" : "lost") + ")");
    }

    // The player spends what he has: a coin advertisement watched, then the
    // best weapon the workshop lets him buy, the modules his details pay for,
    // and a med kit.
    void shop(int adViews) {
        game_.later(7);
        watchCoinAds(adViews);
        buyWeapons();
        buyModules();
        buyMedKit();
        game_.openPage("Main");
        expectSavesHoldTheGame("after shopping with " + std::to_string(ledger_.coins) + " coins");
    }

    // Every level's tries and times.
    struct Tally {
        int tries = 0;
        std::vector<double> times;
    };
    const std::map<int, Tally>& tallies() const { return tallies_; }
    int bought() const { return bought_; }
    int modules() const { return modules_; }
    int kits() const { return kits_; }
    int adsWatched() const { return ads_; }

private:
    json progress() { return game_.report()["progress"]; }

    void watchCoinAds(int views) {
        game_.openPage("Shop");
        const std::string offer = std::string(vastyn::shop::kCoinOffer) + "/Offer";
        for (int n = 0; n < views; ++n) {
            // The advertisement loads a moment after the page opens.
            if (!game_.runUntil([&] { return game_.pressable(offer); }, 180)) break;
            const int before = progress()["coins"];
            game_.tap(offer);
            game_.runUntil([&] { return progress()["coins"] != before; }, 600);
            const int got = progress()["coins"].get<int>() - before;
            EXPECT_EQ(got, 100) << "the coin offer's reward";
            ledger_.coins += got;
            ++ads_;
        }
        if (views >= 3) {
            // Every view of the period used: the offer waits for the next one.
            const json counter = game_.report()["ads"]["counters"]["AdsCoins"];
            EXPECT_EQ(counter["views"], 0);
            EXPECT_TRUE(counter["waiting"]);
            EXPECT_TRUE(game_.engine()
                            .find(std::string(vastyn::shop::kCoinOffer) + "/FieldNotActive")
                            ->activeInHierarchy());
        }
    }

    void buyWeapons() {
        for (;;) {
            const json p = progress();
            std::map<int, bool> owned;
            for (const json& w : p["weapons"]) owned[w["id"]] = w["owned"];
            const Offer* best = nullptr;
            for (const Offer& o : offers_) {
                if (owned[o.id] || o.tier == 0 || !owned[o.id - 1]) continue;
                if (o.heroLevel > p["heroLevel"] || o.price > p["coins"]) continue;
                if (!best || o.price > best->price) best = &o;
            }
            if (!best) return;
            showWeapon(best->cls, best->tier);
            // A weapon the hero's level has just reached unlocks first.
            game_.runUntil([&] { return game_.report()["workshop"]["state"] == "buyable"; }, 240);
            ASSERT_EQ(game_.report()["workshop"]["state"], "buyable") << "weapon " << best->id;
            game_.tap(availability("BuyButton"));
            game_.frame();
            ASSERT_EQ(game_.report()["workshop"]["state"], "selected") << "buying chooses";
            ledger_.coins -= best->price;
            ++bought_;
            const json after = progress();
            for (const json& w : after["weapons"])
                if (w["id"] == best->id) {
                    EXPECT_TRUE(w["owned"]);
                    EXPECT_TRUE(w["selected"]);
                } else if (w["id"] == best->id - 1) {
                    EXPECT_FALSE(w["selected"]) << "the class's former choice";
                }
        }
    }

    // One module on the chosen weapon of each class in turn, while the details last.
    void buyModules() {
        for (bool any = true; any;) {
            any = false;
            for (int cls = 0; cls < 5; ++cls) {
                const json p = progress();
                for (size_t i = 0; i < p["weapons"].size(); ++i) {
                    const json& w = p["weapons"][i];
                    if (!w["selected"] || w["id"].get<int>() / 10 % 10 != cls) continue;
                    const Offer& o = offer(w["id"]);
                    const auto& mods = w["modules"];
                    for (size_t k = 0; k < mods.size(); ++k) {
                        if (mods[k] || o.modulePrices[k] > p["details"]) continue;
                        showWeapon(cls, o.tier);
                        auto* upgrade =
                            game_.engine().componentAt<vastyn::UpgradeElementsController>(
                                vastyn::workshop::kUpgrade);
                        ASSERT_NE(upgrade, nullptr);
                        game_.tap(upgrade->elements().at(k).goElement->path());
                        game_.tap(std::string(vastyn::workshop::kUpgrade) + "/ButtonUpgrade");
                        game_.frame();
                        ASSERT_TRUE(progress()["weapons"][i]["modules"][k])
                            << "module " << k << " of weapon " << w["id"];
                        ledger_.details -= o.modulePrices[k];
                        ++modules_;
                        any = true;
                        break;
                    }
                }
            }
        }
    }

    void buyMedKit() {
        if (progress()["coins"] < kMedKitPrice || progress()["medKits"] >= 2) return;
        game_.openPage("Shop");
        ASSERT_TRUE(game_.pressable(vastyn::shop::kBuy));
        game_.tap(vastyn::shop::kBuy);
        ledger_.coins -= kMedKitPrice;
        ledger_.medKits += 1;
        ++kits_;
        EXPECT_EQ(progress()["medKits"], ledger_.medKits);
    }

    const Offer& offer(int id) const {
        for (const Offer& o : offers_)
            if (o.id == id) return o;
        throw std::runtime_error("no weapon " + std::to_string(id));
    }
    static std::string availability(const std::string& rest) {
        return std::string(vastyn::workshop::kShowcase) + "/Availability/" + rest;
    }
    // The workshop shows the weapon of class `cls` and tier `tier`, by its tabs and arrows.
    void showWeapon(int cls, int tier) {
        if (game_.report()["menu"]["page"] != "Weapons") game_.openPage("Workshop");
        const std::string menu = vastyn::workshop::kWeaponsMenu;
        if (game_.report()["workshop"]["class"] != cls)
            game_.tap(menu + "/Tabs/Tab" + std::to_string(cls));
        for (int n = 0; n < 3 && game_.report()["workshop"]["level"] != tier; ++n)
            game_.tap(menu + "/Next");
        ASSERT_EQ(game_.report()["workshop"]["class"], cls);
        ASSERT_EQ(game_.report()["workshop"]["level"], tier);
    }

    // With $VASTYN_E2E_SAVES set, the files of every state go into a folder of their own there.
    void keepSaves(const std::string& when) {
        const char* to = std::getenv("VASTYN_E2E_SAVES");
        if (!to || !*to) return;
        std::string name = std::to_string(checks_) + "-";
        for (char c : when) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        const fs::path out = fs::path(to) / name;
        fs::create_directories(out);
        for (const char* f : e2e::kSaveFiles)
            fs::copy_file(dir_ / f, out / f, fs::copy_options::overwrite_existing);
    }

    fs::path dir_;
    WholeGame game_;
    Ledger ledger_;
    std::vector<Offer> offers_ = workshopOffers();
    std::map<int, Tally> tallies_;
    int bought_ = 0, modules_ = 0, kits_ = 0, ads_ = 0, checks_ = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string fileHash(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // FNV-1a, enough to tell two files apart.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

json levelsContent() {
    return readJson(fs::path(VASTYN_CONTENT_DIR) / "levels.json")["levels"];
}

// The plan, from the first start through the first `count` levels: the menu
// visited before each (after the first) to spend what was earned, the coin
// offer emptied once, the two defeats on level 2. The first level not won in
// kTries, or -1.
int playLevels(Playthrough& play, int count) {
    play.firstStart();
    for (int level = 0; level < count; ++level) {
        if (level > 0) play.shop(level == 4 ? 3 : 1);
        if (level == 1 && play.defeats(level)) continue;
        if (!play.winLevel(level)) return level;
    }
    return -1;
}

// The save files' hashes, by name.
std::map<std::string, std::string> hashes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const char* f : e2e::kSaveFiles) out[f] = fileHash(dir / f);
    return out;
}

TEST(WholeGame, FromAFreshDataDirectoryThroughEveryLevel) {
    TempDir dir;
    Playthrough play(dir.path, 1);
    const json levels = levelsContent();
    const int count = static_cast<int>(levels.size());
    const int lost = playLevels(play, count);
    EXPECT_EQ(lost, -1) << "level " << lost + 1 << " was not won in " << kTries << " tries";
    EXPECT_GT(play.bought(), 0);
    EXPECT_GT(play.modules(), 0);
    EXPECT_GT(play.kits(), 0);
    EXPECT_GT(play.adsWatched(), 0);
    if (lost < 0) {
        EXPECT_EQ(play.game().report()["progress"]["nextLevel"], count);
    }
    for (const auto& [level, t] : play.tallies())
        std::printf("level %2d: won %zu of %d tries, median time %5.1f s, goal %3d s\n", level + 1,
                    t.times.size(), t.tries, median(t.times), levels[level]["goalTime"].get<int>());
    std::printf("weapons bought %d, modules %d, med kits %d, coin advertisements %d; %ld frames\n",
                play.bought(), play.modules(), play.kits(), play.adsWatched(),
                play.game().frames());
    const std::vector<std::string> warnings = play.game().warnings();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The same seed and plan from two fresh folders give the same save files,
// byte for byte, through the first three levels (the two defeats and the
// revival among them); the whole run twice over would double the longest test.
TEST(WholeGame, TheSameSeedGivesTheSameSaveFiles) {
    std::map<std::string, std::string> first;
    for (int n = 0; n < 2; ++n) {
        TempDir dir;
        {
            Playthrough play(dir.path, 1);
            ASSERT_EQ(playLevels(play, 3), -1);
            play.game().flushSaves();
        }
        const auto files = hashes(dir.path);
        if (n == 0) {
            first = files;
        } else {
            EXPECT_EQ(files, first);
        }
    }
}

}  // namespace
