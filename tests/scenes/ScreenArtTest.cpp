#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "scenes/SceneContent.hpp"

namespace vtest {
namespace {

// The sprite names of every generated atlas, from their indexes.
std::map<std::string, std::set<std::string>> generatedSprites() {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(VASTYN_ASSET_DIR) / "art")) {
        if (f.path().extension() != ".json") continue;
        nlohmann::json index = nlohmann::json::parse(std::ifstream(f.path()));
        auto& names = out[f.path().stem().string()];
        for (const auto& e : index["entries"]) names.insert(e["name"].get<std::string>());
        for (const auto& s : index["sprites"]) names.insert(s["name"].get<std::string>());
    }
    return out;
}

// Every picture the screens name is drawn by the generator: a misspelt name
// would show as a blank rectangle on a player's screen (--check-content only warns).
TEST(ScreenArt, EverySpriteTheScreensNameExists) {
    const auto content = vastyn::SceneContent::load(VASTYN_CONTENT_DIR);
    const auto named = content.sprites();
    for (const char* some : {"levels/level_10", "tutorial/tutorial_somersault",
                             "menu/menu_nav_unselected", "menu/menu_button_close"})
        EXPECT_TRUE(
            std::any_of(named.begin(), named.end(), [&](const auto& u) { return u.name == some; }))
            << some << " is among the sprites the screens name";

    const auto sprites = generatedSprites();
    for (const auto& [name, where] : named) {
        const size_t slash = name.find('/');
        ASSERT_NE(slash, std::string::npos) << where << ": " << name;
        auto atlas = sprites.find(name.substr(0, slash));
        EXPECT_TRUE(atlas != sprites.end() && atlas->second.count(name.substr(slash + 1)))
            << where << " names " << name << ", which is not drawn";
    }
}

}  // namespace
}  // namespace vtest
