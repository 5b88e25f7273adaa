// A look at the pickups as the game draws them, headless with the built art:
// the hero among corpses, a box lying and a small med kit bobbing by the
// first, a box and a kit in the air over the second. The picture is written
// under the build folder for a person to look at; the test checks what it can.
#include "core/Data.hpp"
#include "hero/HeroActionsBuilder.hpp"
#include "hero/HeroAnimationBuilder.hpp"
#include "hero/NamedFrames.hpp"
#include "house/TiledFixture.hpp"
#include "pickups/DropAmmo.hpp"
#include "pickups/DropedAmmoController.hpp"
#include "pickups/ManagerDropMedKit.hpp"
#include "pickups/PickupsBuilder.hpp"
#include "pickups/SmallMedKit.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "weapons/WeaponsBuilder.hpp"
#include "zombies/PictureScene.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieFixture.hpp"
#include "zombies/ZombieManager.hpp"

namespace ptest {
namespace {

namespace fs = std::filesystem;
// The side walls below reach 2 * kS, so they close off both floors of the map.
constexpr float kS = vastyn::HouseMap::kStoreyHeight;

// Two zombies are killed some frames apart, so one still picture shows one pair of drops at rest
// and the other in flight. The time between the kills decides what is seen.
TEST(Picture, BoxesAndKitsLyingAndInTheAir) {
    if (!ztest::PictureScene::hasArt("fx.json"))
        GTEST_SKIP() << "no generated art in " << ztest::PictureScene::assets();
    vtest::Harness h(1, 0.02);
    ztest::PictureScene picture(h, {20, 2.2f, -10}, 3.0f);
    vastyn::HouseTuning& house = picture.house;
    eng::Engine& e = h.engine();
    e.createObject("STATIC");
    eng::GameObject& camera = picture.camera();
    std::vector<std::string> errors;
    const fs::path content = VASTYN_CONTENT_DIR;
    auto zombies = vastyn::ZombiesContent::load(content / "zombies.json", "zombies.json", errors);
    auto weapons = vastyn::WeaponsContent::load(content / "weapons.json", "weapons.json", errors);
    auto heroTuning = vastyn::HeroTuning::load(content / "hero.json", "hero.json", errors);
    auto tuning = vastyn::PickupsTuning::load(content / "tuning.json", "tuning.json", errors);
    // The four loads share one error list, so a single check covers them; the message shows the
    // first entry only.
    ASSERT_TRUE(errors.empty()) << errors.front();
    const vastyn::ZombieArt art = vastyn::ZombieArt::fromServices(e);
    vastyn::ZombieBuilder::addToLevel(e, camera, zombies, {}, house, art);

    e.createObject("Data").addComponent<vastyn::Data>().prefabsWeapons =
        vastyn::defaultWeaponTemplates(e, weapons);
    eng::GameObject& hero =
        vastyn::buildHero(e, heroTuning, house.physicsLayers, [&](eng::GameObject& p) {
            vastyn::addHeroActions(e, p);
            vastyn::addHeroAnimation(e, p, heroTuning.animation);
            vastyn::addHeroWeaponPoint(p);
        });
    hero.transform().setPosition({16.2f, 0, 0});
    vastyn::buildWeaponSet(e, weapons);

    // The floors run from x 1 to 39 and the walls fill 0 to 1 and 39 to 40. The hero at 16.2 and
    // the kills at 19 and 22.5 stand well inside.
    vtest::TiledMap m(40, 14);
    m.floor(0, 1, 39);
    m.floor(1, 1, 39);
    m.wall(0, 1, 0, 2 * kS);
    m.wall(39, 40, 0, 2 * kS);
    vastyn::HouseMap map = vastyn::HouseMapLoader::parse(m.text(), "houses/look.tmj", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    eng::GameObject& level =
        e.instantiate(*vastyn::HouseLayoutBuilder::build(e, map, house).prefLevelData);
    level.setName("LevelData");
    level.addComponent<vastyn::WaveController>().waves.resize(1);
    auto& manager = level.addComponent<vastyn::ZombieManager>();
    manager.setColorSortingOrder({{1, 1, 1, 1}, {0.92f, 1, 0.9f, 1}, {0.86f, 0.92f, 1, 1}});
    vastyn::WavesContent waves;
    waves.waves.resize(1);
    // With both chances at 100 each kill drops a box and a kit. The counts of 2 below depend on
    // it.
    waves.waves[0].ammoChance = 100;
    waves.medKits.chance = 100;
    const vastyn::PickupsArt pickupsArt{
        vastyn::namedSprite(e, tuning.smallMedKit.sprite, "the picture"), nullptr};
    vastyn::PickupsBuilder::addDrops(e, level, waves, tuning, house, pickupsArt);
    // Gives the pool a frame for each box and two to spare before the first kill.
    h.frames(vastyn::DropedAmmoController::kPoolSize + 2);

    eng::GameObject& tpl = vastyn::ZombieBuilder::buildBodyTemplate(
        e, *zombies.find("standard"), house, art, "ZombieBody_standard");
    tpl.addComponent<ztest::FakeController>();
    // Copies the template onto the ground floor, brings it to life and runs two frames before the
    // death, so the body has been through its first frames when it drops anything.
    auto killAt = [&](float x) {
        eng::GameObject& z = e.instantiate(tpl, e.find("Zombies"), {x, 0, 0});
        auto* body = z.getComponent<vastyn::Zombie>();
        body->Move({-1, 0}, 0);
        body->Live();
        h.frames(2);
        body->Death(false);
    };
    // At 0.02 s a frame the first pair has 60 + 2 + 9 = 71 frames, or 1.42 s, before the checks,
    // while the second has only 9 frames, or 0.18 s. Changing either count changes which pair is
    // in the air.
    killAt(19);
    h.frames(60);  // the first box lies, the first kit bobs
    killAt(22.5f);
    h.frames(9);  // the second pair is on its way up

    auto* ammo = level.getComponent<vastyn::DropedAmmoController>();
    auto* kits = level.getComponent<vastyn::ManagerDropMedKit>();
    // lying() also counts a box that is still flying: the second is above the floor here and the
    // count is 2 already.
    ASSERT_EQ(ammo->lying(), 2);
    ASSERT_EQ(kits->lying(), 2);
    // The checks rely on boxes() keeping the order of the drops: index 0 belongs to the kill at
    // 19, index 1 to the one at 22.5.
    const auto& boxes = ammo->boxes();
    EXPECT_NEAR(boxes[0]->transform().position().y, 0, 0.01f) << "the first lies on the floor";
    EXPECT_GT(boxes[1]->transform().position().y, 0.5f) << "the second is in the air";
    EXPECT_NE(boxes[0]->spriteRenderer()->sprite(), nullptr) << "a box shows its ammunition";
    EXPECT_NE(kits->kits()[0]->spriteRenderer()->sprite(), nullptr);

    // Saved last: a failed ASSERT above leaves the test without a picture, while a failed EXPECT
    // still writes one to look at.
    picture.save("pickups_fixture.png");
}

}  // namespace
}  // namespace ptest
