// The level scene puts the house's furniture, the hit registry and the zombies'
// pools together: a shot at the house is found and marked.
#include "GameFixture.hpp"
#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"
#include "house/EnvironmentHit.hpp"
#include "house/HouseTuning.hpp"
#include "house/ManagerDoors.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "weapons/ListElementsForHitting.hpp"
#include "zombies/EffectHitController.hpp"
#include "zombies/ListZombieHead.hpp"

namespace vtest {
namespace {

// Checks the wiring between components rather than each one alone: the registry's count is held
// against the level's own objects, then one ray finds a collider that the registry must resolve to
// something that can be hit.
TEST_F(GameTest, TheLevelsFurnitureAnswersShotsAndItsPoolsFill) {
    enterLevel();
    h.frames(30);
    eng::GameObject& level = at("LevelData");
    auto* hits = at("_Game").getComponent<vastyn::ListElementsForHitting>();
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->count(), level.getComponentsInChildren<vastyn::EnvironmentHit>(true).size());
    // Without a lower bound the equality above would also pass with nothing registered and nothing
    // in the level.
    EXPECT_GT(hits->count(), 5u);
    EXPECT_FALSE(level.getComponent<vastyn::ManagerDoors>()->doors.empty());
    // Holds when each child of Bookcases carries exactly one of the two components.
    EXPECT_EQ(level.getComponentsInChildren<vastyn::Bookcase>(true).size() +
                  level.getComponentsInChildren<vastyn::BookcaseDroped>(true).size(),
              at("LevelData/Bookcases").childCount());
    EXPECT_NE(e().findTemplate("Zombie_standard"), nullptr);
    EXPECT_EQ(at("Zombies").getComponent<vastyn::ListZombieHead>()->made(), 8);
    auto* effects = at("Main Camera").getComponent<vastyn::EffectHitController>();
    // Asserted, since slot 0 is read further down.
    ASSERT_EQ(effects->made(), 24);

    // Across the ground floor from the hero, at the house's end wall.
    const vastyn::HouseTuning::Layers l;
    // Limits the ray to floors, walls and scenery, so colliders on other layers cannot stop it
    // first.
    const uint32_t mask = eng::PhysicsWorld::layerBit(l.floorSlab) |
                          eng::PhysicsWorld::layerBit(l.wall) |
                          eng::PhysicsWorld::layerBit(l.scenery);
    // Raised 1.5 units from the player's position so that the ray does not start at that point
    // itself.
    const eng::Vec2 from = at("_Player").transform().position().xy() + eng::Vec2{0, 1.5f};
    auto hit = e().service<eng::PhysicsWorld>()->raycast(from, {-1, 0}, 100, mask);
    ASSERT_TRUE(hit);
    vastyn::IControllableHitting* element = hits->GetIControllHitting(*hit->collider);
    ASSERT_NE(element, nullptr) << hit->collider->gameObject().path();
    EXPECT_EQ(element->Hit(34, hit->point, {-1, 0}), 100);
    // The first shot is expected to take the pool's first slot and move it to the point of impact.
    const auto& slot = effects->effectsHit()[0];
    EXPECT_TRUE(slot.thisTransform->activeSelf());
    EXPECT_NEAR(slot.thisTransform->transform().position().x, hit->point.x, 1e-4f);
}

}  // namespace
}  // namespace vtest
