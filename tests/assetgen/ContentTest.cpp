// The real recipes in content/: everything the game expects is made, well formed and
// the same every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "assetgen/Generator.hpp"
#include "assetgen/PngCodec.hpp"
#include "assetgen/WavCodec.hpp"

using assetgen::Generator;

namespace {

// The build passes in the path, so the tests do not depend on the folder they are run from.
const std::filesystem::path kContent = VASTYN_CONTENT_DIR;

// Serves both to tell generate() which atlases are wanted and to walk their index files
// afterwards.
std::set<std::string> atlasNames(const Generator& g) {
    std::set<std::string> names;
    for (const auto& a : g.atlases()) names.insert(a.name);
    return names;
}

// at() throws if the atlas was not generated, which fails the test instead of checking nothing.
nlohmann::json indexOf(const Generator::Files& files, const std::string& atlas) {
    const auto& bytes = files.at("art/" + atlas + ".json");
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

// The frame count a recipe file declares for each sprite, read straight from the JSON
// so the check does not lean on the parser it checks.
std::map<std::string, size_t> declaredFrames() {
    std::map<std::string, size_t> out;
    for (const auto& e : std::filesystem::directory_iterator(kContent / "art")) {
        auto name = e.path().filename().string();
        // ".atlas.json" has 11 characters. The length is tested first because size() - 11 would
        // wrap around for a shorter name.
        if (name.size() < 11 || name.substr(name.size() - 11) != ".atlas.json") continue;
        std::ifstream in(e.path());
        auto root = nlohmann::json::parse(in);
        // Begins anew with each file, so "like" can only refer to a sprite that stands earlier in
        // the same one; any other name makes at() throw.
        std::map<std::string, nlohmann::json> byName;
        // Taken by value, as the sprite may be replaced by its merged form below.
        for (auto sprite : root["sprites"]) {
            if (sprite.contains("like")) {
                auto base = byName.at(sprite["like"].get<std::string>());
                // The sprite's own keys win over those of its base. One that is like an 8-frame
                // sprite and gives no frames of its own counts 8 as well.
                for (auto it = sprite.begin(); it != sprite.end(); ++it)
                    base[it.key()] = it.value();
                sprite = base;
            }
            auto spriteName = sprite["name"].get<std::string>();
            // Stores the merged form, so a sprite can be like one that is itself like another.
            byName[spriteName] = sprite;
            size_t frames = 1;
            // An explicit "frames" goes before the number of "keys", also when it was inherited; a
            // sprite with neither has one frame.
            if (sprite.contains("frames")) {
                frames = sprite["frames"].get<size_t>();
            } else if (sprite.contains("keys")) {
                frames = sprite["keys"].size();
            }
            out[spriteName] = frames;
        }
    }
    return out;
}

}  // namespace

TEST(Content, GeneratesTheSameBytesEveryTime) {
    // Two generators, each built from the recipes, so nothing kept inside the first can make the
    // second agree with it.
    auto first = Generator(kContent).generate();
    auto second = Generator(kContent).generate();
    // Two empty results would be equal as well and prove nothing.
    ASSERT_FALSE(first.empty());
    // Equal sizes, together with each file of the first being found in the second, mean that both
    // made the same set of files.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [file, bytes] : first) {
        ASSERT_TRUE(second.count(file)) << file;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the bytes
        // of two whole files.
        EXPECT_TRUE(bytes == second.at(file)) << file << " differs between two runs";
    }
}

TEST(Content, EverySpriteHasTheFramesItsRecipeDeclares) {
    Generator g(kContent);
    auto files = g.generate(atlasNames(g));
    auto declared = declaredFrames();
    std::map<std::string, size_t> produced;
    for (const auto& atlas : atlasNames(g)) {
        auto index = indexOf(files, atlas);
        // The index lists pictures as entries and sprites as lists of entry names; each name a
        // sprite uses must be among the entries.
        std::set<std::string> entries;
        for (const auto& e : index["entries"]) entries.insert(e["name"].get<std::string>());
        for (const auto& s : index["sprites"]) {
            auto name = s["name"].get<std::string>();
            produced[name] = s["frames"].size();
            for (const auto& frame : s["frames"])
                EXPECT_TRUE(entries.count(frame.get<std::string>())) << frame;
            // Several frames carry a number from 0: bookcase_falling with its 6 frames has
            // bookcase_falling_0 to bookcase_falling_5.
            if (s["frames"].size() == 1) {
                EXPECT_EQ(s["frames"][0], name)
                    << "a one-frame sprite's entry carries its own name";
            } else {
                for (size_t i = 0; i < s["frames"].size(); ++i)
                    EXPECT_EQ(s["frames"][i], name + "_" + std::to_string(i));
            }
        }
    }
    // Compares both maps whole, so a sprite that is missing, extra or of another length fails
    // here.
    EXPECT_EQ(produced, declared);

    // What the game's components need, with the counts they rely on.
    const std::map<std::string, size_t> needed = {
        {"house_wall", 1},
        {"house_slab", 1},
        {"house_roof", 1},
        {"house_window", 1},
        {"house_door", 1},
        {"house_stair_ramp", 1},
        {"house_stair_landing", 1},
        {"house_ladder", 1},
        {"house_ladder_highlight", 1},
        {"house_pit_edge", 1},
        {"bg_interior_a", 1},
        {"bg_interior_b", 1},
        {"bg_night_sky", 1},
        {"bookcase_standing", 1},
        {"bookcase_standing_highlight", 1},
        {"bookcase_falling", 6},
        {"bookcase_lying_highlight", 1},
        {"bookcase_smashed", 1},
        {"prop_table", 1},
        {"prop_chair", 1},
        {"prop_sofa", 1},
        {"prop_lamp", 1},
        {"prop_plant", 1},
        {"prop_clock", 1},
        {"hero_legs_idle", 1},
        {"hero_legs_run", 8},
        {"hero_body_aim", 1},
        {"hero_body_switch", 1},
        {"hero_ladder_start", 1},
        {"hero_ladder_ascent", 2},
        {"hero_ladder_end", 1},
        {"hero_ladder_descent", 1},
        {"hero_pit_jump", 4},
        {"hero_pit_land", 1},
        {"hero_jump_over", 6},
        {"hero_somersault", 8},
        {"hero_pistol_idle", 4},
        {"hero_pistol_run", 8},
        {"hero_pistol_reload", 6},
        {"heal_standard", 6},
        {"heal_standard_end", 1},
        {"heal_small", 4},
        {"heal_small_end", 1},
        {"hud_move_base", 1},
        {"hud_move_knob", 1},
        {"hud_attack_base", 1},
        {"hud_attack_knob", 1},
        {"hud_move_field_up", 1},
        {"hud_move_field_down", 1},
        {"hud_attack_field_idle", 1},
        {"hud_attack_field_fire", 1},
        {"hud_stairs_up", 1},
        {"hud_stairs_down", 1},
        {"hud_button_action", 1},
        {"hud_button_somersault", 1},
        {"hud_button_pause", 1},
        {"hud_button_next_weapon", 1},
        {"hud_button_reload", 1},
        {"hud_button_medkit", 1},
        {"hud_health_bar", 1},
        {"hud_health_trail", 1},
        {"hud_energy_bar", 1},
        {"hud_energy_trail", 1},
        {"hud_bar_back", 1},
        {"hud_weapon_element", 5},
        {"hud_weapon_element_selected", 5},
        {"hud_icon_kills", 1},
        {"hud_icon_headshots", 1},
        {"hud_icon_experience", 1},
        {"hud_icon_time", 1},
        {"hud_icon_waves", 1},
        {"hud_fader", 1},
        {"menu_panel", 1},
        {"menu_button", 1},
        {"menu_nav_selected", 1},
        {"menu_nav_unselected", 1},
        {"menu_slider_track", 1},
        {"menu_slider_fill", 1},
        {"menu_slider_knob", 1},
        {"menu_toggle_on", 1},
        {"menu_toggle_off", 1},
        {"menu_star", 1},
        {"menu_star_empty", 1},
        {"menu_icon_coin", 1},
        {"menu_icon_detail", 1},
        {"menu_frame", 1},
        {"menu_button_play", 1},
        {"menu_arrow_left", 1},
        {"menu_arrow_right", 1},
        {"menu_button_settings", 1},
        {"menu_button_close", 1},
        {"menu_bar_back", 1},
        {"menu_bar_fill", 1},
        {"menu_icon_home", 1},
        {"menu_icon_workshop", 1},
        {"menu_icon_shop", 1},
        {"level_01", 1},
        {"level_02", 1},
        {"level_03", 1},
        {"level_04", 1},
        {"level_05", 1},
        {"level_06", 1},
        {"level_07", 1},
        {"level_08", 1},
        {"level_09", 1},
        {"level_10", 1},
        {"tutorial_run", 1},
        {"tutorial_fire", 1},
        {"tutorial_action", 1},
        {"tutorial_somersault", 1},
        {"results_plate_victory", 1},
        {"results_plate_defeat", 1},
        {"results_marker_x15", 1},
        {"results_button_x2", 1},
        {"results_button_menu", 1},
        {"results_button_repeat", 1},
        {"results_icon_video", 1},
        {"results_icon_repeat", 1},
        {"results_backdrop_a", 1},
        {"results_backdrop_b", 1},
        {"results_backdrop_c", 1},
    };
    // Other sprites may exist besides these; adding art does not call for a change to the list,
    // but renaming one of these does.
    for (const auto& [name, frames] : needed) {
        // Has to come before the lookup below, because operator[] would insert a missing name with
        // a count of 0.
        ASSERT_TRUE(produced.count(name)) << name << " is missing";
        EXPECT_EQ(produced[name], frames) << name;
    }
    // The legs' running cycle drives the body's running frames by index.
    EXPECT_GE(produced["hero_pistol_run"], produced["hero_legs_run"]);
}

// Reads the finished PNG next to its index, so it tests what the game would load and not the
// generator's own idea of the layout.
TEST(Content, EveryEntryLiesInsideItsImageWithoutOverlap) {
    Generator g(kContent);
    auto files = g.generate(atlasNames(g));
    for (const auto& atlas : atlasNames(g)) {
        SCOPED_TRACE(atlas);
        auto index = indexOf(files, atlas);
        auto image = assetgen::PngCodec::decode(files.at("art/" + atlas + ".png"));
        // These two stop the test at once, since the bounds below are measured against the image's
        // size.
        ASSERT_EQ(index["width"], image.width());
        ASSERT_EQ(index["height"], image.height());
        std::vector<std::array<int, 4>> rects;
        for (const auto& e : index["entries"]) {
            SCOPED_TRACE(e["name"].get<std::string>());
            // x, y, width and height in pixels.
            std::array<int, 4> r = e["rect"];
            EXPECT_GT(r[2], 0);
            EXPECT_GT(r[3], 0);
            EXPECT_GE(r[0], 0);
            EXPECT_GE(r[1], 0);
            EXPECT_LE(r[0] + r[2], image.width());
            EXPECT_LE(r[1] + r[3], image.height());
            // Pivots are fractions and not pixels, so both parts lie from 0 to 1.
            for (double p : e["pivot"]) {
                EXPECT_GE(p, 0.0);
                EXPECT_LE(p, 1.0);
            }
            // The same scale for every entry, so sprites from different atlases keep their sizes
            // relative to each other.
            EXPECT_EQ(e["pixelsPerUnit"], 32);
            for (const auto& o : rects) {
                // Two rectangles are apart if one ends where the other begins or earlier, along
                // either axis. Touching is fine: one from x 0 with width 10 ends at 10, and its
                // neighbour may start at 10.
                bool apart = r[0] + r[2] <= o[0] || o[0] + o[2] <= r[0] || r[1] + r[3] <= o[1] ||
                             o[1] + o[3] <= r[1];
                EXPECT_TRUE(apart) << "overlaps another entry";
            }
            // Added only after the comparison, or the entry would be found to overlap itself. Each
            // pair is compared once.
            rects.push_back(r);
            bool drawn = false;
            // One pixel that is not fully transparent is enough; `drawn` in both conditions ends
            // the search there.
            for (int y = r[1]; y < r[1] + r[3] && !drawn; ++y) {
                for (int x = r[0]; x < r[0] + r[2] && !drawn; ++x) drawn = image.at(x, y).a > 0;
            }
            EXPECT_TRUE(drawn) << "the entry is empty";
        }
    }
}

TEST(Content, EverySoundHasItsDeclaredLengthAndIsHeard) {
    Generator g(kContent);
    std::set<std::string> names;
    for (const auto& s : g.sounds()) names.insert(s.name);
    // The sounds the game asks for by name. More may exist, and the loop further down checks those
    // in the same way.
    for (const char* needed :
         {"ui_click", "ui_click_navigation", "ui_click_select", "level_start", "hero_hurt",
          "hero_jump_voice", "hero_landing", "hero_somersault", "hero_heal", "weapon_switch",
          "bookcase_crash", "hit_wood", "hit_concrete", "footstep", "results_victory",
          "results_defeat", "results_star", "results_level_up", "results_count_loop"}) {
        EXPECT_TRUE(names.count(needed)) << needed << " is missing";
    }
    auto files = g.generate(names);
    for (const auto& s : g.sounds()) {
        SCOPED_TRACE(s.name);
        auto clip = assetgen::WavCodec::decode(files.at("sound/" + s.name + ".wav"));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->bitsPerSample, 16);
        // The length is in seconds, so a sound of 0.1 s must have 2205 samples.
        EXPECT_EQ(static_cast<long>(clip->samples.size()), std::lround(s.length() * 22050));
        int peak = 0;
        // Widened to int because -32768 has a magnitude that does not fit in int16_t.
        for (int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // The integer division gives 1638, so the loudest sample must reach at least 1639, about a
        // twentieth of full scale.
        EXPECT_GT(peak, 32767 / 20) << "too quiet to hear";
        // It starts and ends at rest, so playing it never clicks.
        EXPECT_LT(std::abs(clip->samples.front()), 600);
        // 600 is under 2 percent of full scale.
        EXPECT_LT(std::abs(clip->samples.back()), 600);
    }
}

TEST(Content, MusicLoopsLastHalfAMinuteToAMinuteAndJoinWithoutAClick) {
    Generator g(kContent);
    std::set<std::string> names;
    for (const auto& m : g.music()) names.insert(m.name);
    // Compared as a whole set, unlike the sounds above: a new piece of music has to be added here
    // too.
    EXPECT_EQ(names, (std::set<std::string>{"music_level_a", "music_level_b", "music_level_c",
                                            "music_menu"}));
    auto files = g.generate(names);
    for (const auto& m : g.music()) {
        SCOPED_TRACE(m.name);
        auto clip = assetgen::WavCodec::decode(files.at("sound/" + m.name + ".wav"));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(static_cast<long>(clip->samples.size()), std::lround(m.length() * 22050));
        // Divided by a double, so that a fraction of a second still counts at the limits.
        double seconds = clip->samples.size() / 22050.0;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
        const auto& s = clip->samples;
        // Played in a loop, the last sample runs into the first. A seam would show as a
        // step there bigger than any the music takes around it; drums and square waves
        // make steps of their own, so the join is measured against its neighbours.
        int join = std::abs(s.front() - s.back());
        int around = 0;
        // Takes 32 steps on each side of the seam: from the first sample onwards and from the last
        // one backwards.
        for (size_t i = 0; i < 32; ++i) {
            around = std::max(around, std::abs(s[i + 1] - s[i]));
            around = std::max(around, std::abs(s[s.size() - 2 - i] - s[s.size() - 1 - i]));
        }
        // The 16 leaves room where the music is almost silent around the seam and `around` is near
        // 0. With a largest step of 500 nearby, a join of 516 passes and one of 517 does not.
        EXPECT_LE(join, around + 16) << "a click where the loop joins";
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // 32767 / 8 is 4095, so music has to be well over twice as loud at its peak as the least
        // asked of a sound effect.
        EXPECT_GT(peak, 32767 / 8);
    }
}
