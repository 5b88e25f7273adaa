// A look at the zombies as the game draws them, headless with the built art:
// a bookcase fallen on two corpses, a head in the air over a headless one,
// blood, and a zombie thrown back by a hit. The picture is written under the
// build folder for a person to look at; the test checks what it can.
#include "ZombieFixture.hpp"
#include "house/Bookcase.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/PlatformStack.hpp"

namespace ztest {
namespace {

namespace fs = std::filesystem;

TEST(Picture, ZombiesUnderABookcaseAHeadInTheAirBloodAndAPush) {
    const fs::path assets = VASTYN_ASSET_DIR;
    if (!fs::exists(assets / "art" / "zombies.json"))
        GTEST_SKIP() << "no generated art in " << assets;
    vtest::Harness h(1, 0.02);
    eng::PlatformConfig config;
    config.headless = true;
    config.width = 960;
    config.height = 540;
    config.assetDir = assets;
    config.simulatedAds = false;
    eng::PlatformStack stack(h.engine(), config);
    vastyn::HouseTuning house;
    house.applyLayers(eng::PhysicsWorld::install(h.engine()));
    h.buildScene([](eng::Engine&) {});

    eng::Engine& e = h.engine();
    eng::GameObject& game = e.createObject("_Game");
    game.addComponent<vastyn::ManagerPlatforms>();
    game.addComponent<vastyn::ManagerStairs>();
    game.addComponent<vastyn::ListElementsForHitting>();
    e.createObject("DYNAMIC");
    eng::GameObject& camera = e.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({20, 2.6f, -10});
    camera.addComponent<eng::Camera>().setOrthographicSize(3.4f);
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

    eng::GameObject& tpl =
        vastyn::ZombieBuilder::buildTemplate(e, *content.find("standard"), house, art);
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

    stack.renderer().draw();
    const fs::path out = assets.parent_path() / "pictures" / "zombies_fixture.png";
    fs::create_directories(out.parent_path());
    stack.renderer().saveScreenshot(out);
    EXPECT_TRUE(fs::exists(out));
    std::printf("the picture: %s\n", out.c_str());
}

}  // namespace
}  // namespace ztest
