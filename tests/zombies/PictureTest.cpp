// A look at the zombies as the game draws them, headless with the built art:
// a bookcase fallen on two corpses, a head in the air over a headless one,
// blood, and a zombie thrown back by a hit; zombies hunting down a flight and
// through a pit. The picture is written under the
// build folder for a person to look at; the test checks what it can.
#include "PictureScene.hpp"
#include "ZombieFixture.hpp"
#include "house/Bookcase.hpp"
#include "house/IStairs.hpp"
#include "zombies/ControllerStandartZombie.hpp"

namespace ztest {
namespace {

namespace fs = std::filesystem;

TEST(Picture, ZombiesUnderABookcaseAHeadInTheAirBloodAndAPush) {
    if (!PictureScene::hasArt("zombies.json"))
        GTEST_SKIP() << "no generated art in " << PictureScene::assets();
    vtest::Harness h(1, 0.02);
    PictureScene picture(h, {20, 2.6f, -10}, 3.4f);
    vastyn::HouseTuning& house = picture.house;
    eng::Engine& e = h.engine();
    eng::GameObject& camera = picture.camera();
    std::vector<std::string> errors;
    auto content = vastyn::ZombiesContent::load(fs::path(VASTYN_CONTENT_DIR) / "zombies.json",
                                                "zombies.json", errors);
    const vastyn::ZombieArt art = vastyn::ZombieArt::fromServices(e);
    vastyn::ZombieBuilder::addToLevel(e, camera, content, {}, house, art);
    eng::GameObject& hero = vastyn::buildHero(e, {}, house.physicsLayers);
    hero.transform().setPosition({25.6f, 0, 0});
    hero.transform().setEulerAngles({0, 180, 0});

    vtest::TiledMap m(40, 14);
    m.floor(0, 1, 39);
    m.floor(1, 1, 39);
    m.wall(0, 1, 0, 2 * kS);
    m.wall(39, 40, 0, 2 * kS);
    m.point("Bookcase", 20, 0);
    vastyn::HouseMap map = vastyn::HouseMapLoader::parse(m.text(), "houses/look.tmj", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    eng::GameObject& level =
        e.instantiate(*vastyn::HouseLayoutBuilder::build(e, map, house).prefLevelData);
    level.setName("LevelData");
    // Tints close to white, as a level's would be.
    level.addComponent<FakeManager>().colors = {
        {1, 1, 1, 1}, {0.92f, 1, 0.9f, 1}, {0.86f, 0.92f, 1, 1}};
    h.frames(3);

    eng::GameObject& tpl = vastyn::ZombieBuilder::buildBodyTemplate(
        e, *content.find("standard"), house, art, "ZombieBody_standard");
    tpl.addComponent<FakeController>();
    auto spawn = [&](float x, float facing) -> vastyn::Zombie& {
        eng::GameObject& z = e.instantiate(tpl, e.find("Zombies"), {x, 0, 0});
        auto* body = z.getComponent<vastyn::Zombie>();
        body->Move({facing, 0}, 0);
        body->Live();
        return *body;
    };
    auto areaOf = [](vastyn::Zombie& z, const char* name) -> vastyn::ZombieHit& {
        return *z.goHealth()->findChild(name)->getComponent<vastyn::ZombieHit>();
    };
    spawn(19.4f, 1);
    spawn(20.6f, -1);
    vastyn::Zombie& headless = spawn(16.5f, 1);
    vastyn::Zombie& pushed = spawn(23.8f, 1);
    h.frames(10);

    level.find("Bookcases/Bookcase5")->getComponent<vastyn::Bookcase>()->Drop();
    h.frames(90);  // the crushed ones lie down under it
    areaOf(headless, "Head").Hit(1000, {16.75f, 1.95f}, {-1, 0});
    h.frames(6);
    areaOf(pushed, "Body").Hit(20, {24, 1.2f}, {-1, 0});
    h.frames(4);
    EXPECT_TRUE(pushed.push());
    EXPECT_EQ(level.find("Bookcases/Bookcase5")->getComponent<vastyn::Bookcase>()->state(),
              vastyn::Bookcase::State::Lying);

    picture.save("zombies_fixture.png");
}

// Zombies hunting the hero downstairs, with their controllers: one coming
// down a flight, one dropping through a pit.
TEST(Picture, ZombiesDownAFlightAndThroughAPit) {
    if (!PictureScene::hasArt("zombies.json"))
        GTEST_SKIP() << "no generated art in " << PictureScene::assets();
    vtest::Harness h(1, 0.02);
    PictureScene picture(h, {16, 5.2f, -10}, 5.6f);
    vastyn::HouseTuning& house = picture.house;
    eng::Engine& e = h.engine();
    eng::GameObject& camera = picture.camera();
    std::vector<std::string> errors;
    auto content = vastyn::ZombiesContent::load(fs::path(VASTYN_CONTENT_DIR) / "zombies.json",
                                                "zombies.json", errors);
    const vastyn::ZombieArt art = vastyn::ZombieArt::fromServices(e);
    vastyn::ZombieBuilder::addToLevel(e, camera, content, {}, house, art);
    eng::GameObject& hero = vastyn::buildHero(e, {}, house.physicsLayers);
    hero.transform().setPosition({12, 0, 0});

    vtest::TiledMap m(34, 14);
    m.floor(0, 1, 33);
    m.floor(1, 5, 29);
    m.wall(0, 1, 0, 2 * kS + 1);
    m.wall(33, 34, 0, 2 * kS + 1);
    m.wall(0, 34, 2 * kS, 2 * kS + 1);
    m.wall(4, 5, 3.5, 2 * kS);
    m.wall(29, 30, 3.5, 2 * kS);
    m.stairs(0, 16, 24, "right");
    m.rect("Pit", 7, 9, kS, kS + 0.5,
           {vtest::TiledMap::str("edge", "right"), vtest::TiledMap::num("landX", 6 * 32)});
    m.point("HeroStart", 12, 0);
    vastyn::HouseMap map = vastyn::HouseMapLoader::parse(m.text(), "houses/look.tmj", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    eng::GameObject& level =
        e.instantiate(*vastyn::HouseLayoutBuilder::build(e, map, house).prefLevelData);
    level.setName("LevelData");
    level.addComponent<FakeManager>().colors = {
        {1, 1, 1, 1}, {0.92f, 1, 0.9f, 1}, {0.86f, 0.92f, 1, 1}};
    h.frames(5);
    hero.getComponent<vastyn::PlayerInfo>()->currentPlatform = 0;

    eng::GameObject& tpl =
        vastyn::ZombieBuilder::buildTemplate(e, *content.find("standard"), house, art);
    auto hunter = [&](float x, int floor) -> vastyn::Zombie& {
        eng::GameObject& z = e.instantiate(tpl, e.find("Zombies"), {x, floor * kS, 0});
        auto* body = z.getComponent<vastyn::Zombie>();
        body->setCurrentPlatform(floor);
        body->Live();
        return *body;
    };
    vastyn::Zombie& down = hunter(25.5f, 1);
    vastyn::Zombie& pit = hunter(11, 1);
    auto* pitBrain = pit.gameObject().getComponent<vastyn::ControllerStandartZombie>();
    auto* downBrain = down.gameObject().getComponent<vastyn::ControllerStandartZombie>();
    // Each takes the way down it is given: the flight for one, the pit for the other.
    do {
        downBrain->ChoiceOfAction();
    } while (downBrain->currentStairs() && downBrain->currentStairs()->fall());
    do {
        pitBrain->ChoiceOfAction();
    } while (pitBrain->currentStairs() && !pitBrain->currentStairs()->fall());
    ASSERT_TRUE(h.runUntil([&] { return pit.fly() && pit.posVec2().y < kS - 1.5f; }, 400));
    EXPECT_TRUE(downBrain->onStairs()) << "on its way down the flight";
    EXPECT_LT(down.posVec2().y, kS - 0.5f);

    picture.save("zombies_hunting.png");
}

}  // namespace
}  // namespace ztest
