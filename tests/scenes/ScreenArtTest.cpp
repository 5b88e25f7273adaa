#include <gtest/gtest.h>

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

void collect(const vastyn::UiElement& e, const std::string& where,
             std::vector<std::pair<std::string, std::string>>& out) {
    const std::string at = where + "/" + e.name;
    if (e.image && !e.image->sprite.empty()) out.emplace_back(at, e.image->sprite);
    for (const auto& c : e.children) collect(c, at, out);
}

// Every picture the screens name is drawn by the generator: a misspelt name
// would show as a blank rectangle on a player's screen.
TEST(ScreenArt, EverySpriteTheScreensNameExists) {
    const auto content = vastyn::SceneContent::load(VASTYN_CONTENT_DIR);
    std::vector<std::pair<std::string, std::string>> named;  // where, "atlas/sprite"
    collect(content.menu.canvas, "menu.json", named);
    collect(content.results.canvas, "results.json", named);
    for (const auto& c : content.level.canvases) collect(c, "level.json", named);
    collect(content.level.tutorial.picture, "level.json tutorial", named);
    for (const auto& s : content.level.tutorial.slides)
        named.emplace_back("tutorial slide", s.sprite);
    named.emplace_back("menu.json navigation", content.menu.spriteSelectMenu);
    named.emplace_back("menu.json navigation", content.menu.spriteUnSelectMenu);
    for (const auto& l : content.levels.levels)
        named.emplace_back("levels.json " + l.house,
                           content.menu.levelPictureAtlas + "/" + l.picture);
    ASSERT_GT(named.size(), 30u);

    const auto sprites = generatedSprites();
    for (const auto& [where, name] : named) {
        const size_t slash = name.find('/');
        ASSERT_NE(slash, std::string::npos) << where << ": " << name;
        auto atlas = sprites.find(name.substr(0, slash));
        EXPECT_TRUE(atlas != sprites.end() && atlas->second.count(name.substr(slash + 1)))
            << where << " names " << name << ", which is not drawn";
    }
}

}  // namespace
}  // namespace vtest
