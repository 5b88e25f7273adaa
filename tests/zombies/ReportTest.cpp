// The state report's "zombies" and "bookcases" sections.
#include "ZombieFixture.hpp"
#include "house/Bookcase.hpp"
#include "house/BookcasesReport.hpp"
#include "zombies/ZombiesReport.hpp"

namespace ztest {
namespace {

// Six zombies are each brought into a different state by hand, one frame runs, and then both
// reports are read. The sixth is set inactive, as a zombie in the pool is, so five remain, listed
// in the order they were spawned.
TEST_F(ZombieFixture, TheReportListsZombiesOutOfThePoolAndEveryBookcase) {
    vtest::TiledMap m = flat();
    m.point("Bookcase", 20, 0);
    m.point("Bookcase", 30, 0, {vtest::TiledMap::flag("lying", true)});
    m.point("Bookcase", 10, 0);
    buildLevel(m, {36, 0});
    vastyn::Zombie& walking = spawn({4, 0});
    spawn({6, kS}, 1, false);
    vastyn::Zombie& pushed = spawn({14, kS}, -1);
    vastyn::Zombie& dead = spawn({16, kS});
    vastyn::Zombie& falling = spawn({24, kS});
    vastyn::Zombie& pooled = spawn({26, kS});
    // A hit of 30 on the body takes the full 100 down to the 70 checked below.
    area(pushed, "Body").Hit(30, {14, kS + 1}, {1, 0});
    area(dead, "Head").Hit(1000, {16, kS + 2}, {1, 0});
    falling.Fall({1, 0}, {26, 0});
    pooled.gameObject().setActive(false);
    auto* toppled = level->find("Bookcases/Bookcase5")->getComponent<vastyn::Bookcase>();
    for (int i = 0; i < 6; ++i) toppled->spritesDrop.push_back(htest::namedSprite("drop"));
    toppled->Drop();
    level->find("Bookcases/Bookcase7")->getComponent<vastyn::Bookcase>()->DestroyBookcase();
    h.frame();

    const nlohmann::json zombies = vastyn::zombiesReport(h.engine());
    ASSERT_EQ(zombies.size(), 5u) << zombies.dump();
    std::vector<std::string> states;
    for (const auto& z : zombies) states.push_back(z["state"]);
    EXPECT_EQ(states,
              (std::vector<std::string>{"walking", "walkingIn", "pushed", "dead", "falling"}));
    EXPECT_EQ(zombies[0]["type"], "standard");
    EXPECT_EQ(zombies[0]["floor"], 0);
    // Compared with the body's own position and not the 4 it was spawned at, so a step taken
    // during the frame does not matter.
    EXPECT_NEAR(zombies[0]["x"].get<float>(), walking.posVec2().x, 1e-4f);
    EXPECT_EQ(zombies[1]["health"], 100) << "walking in, at full health";
    EXPECT_EQ(zombies[2]["health"], 70);

    const nlohmann::json bookcases = vastyn::bookcasesReport(h.engine());
    ASSERT_EQ(bookcases.size(), 3u) << bookcases.dump();
    // The list keeps the map's order and is not sorted by x: 20, 30, then 10. This one is read a
    // single frame after its Drop, while still falling.
    EXPECT_EQ(bookcases[0],
              (nlohmann::json{{"name", "Bookcase5"}, {"x", 20.0}, {"state", "falling"}}));
    EXPECT_EQ(bookcases[1]["state"], "lying");
    EXPECT_EQ(bookcases[2]["state"], "smashed");
    // Given more time, the toppled bookcase comes to rest and reports the same state as the one
    // the map placed lying.
    run(1);
    EXPECT_EQ(vastyn::bookcasesReport(h.engine())[0]["state"], "lying");
}

}  // namespace
}  // namespace ztest
