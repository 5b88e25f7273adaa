// Every shipped house: a zombie from each of its doors reaches the hero
// standing on each of its floors, by the routes the controller chooses, in
// time. A failure names the house, the door and the hero's spot, and where
// the zombie got to.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HuntFixture.hpp"
#include "house/HouseMapLoader.hpp"
#include "support/ShippedHouses.hpp"

namespace ztest {
namespace {

using vastyn::HouseMap;
// Game seconds a zombie may take from a door to the hero anywhere in
// `house`: the way up may cross the house's width on every floor and climb
// every flight, at its walking speed; 20 s more for the walk in and a fall.
double budgetFor(const HouseMap& house, float speed) {
    return house.width * (house.storeyCount() + 1) / speed + 20;
}

// Where the hero waits on `storey`: his own start on its storey, else near
// the floor's middle, clear of the ways between floors, doors and bookcases.
float spotOn(const HouseMap& map, int storey) {
    for (const auto& s : map.heroStarts)
        if (s.storey == storey) return s.position.x;
    std::vector<float> avoid;
    for (const auto& f : map.flights)
        if (f.storey == storey || f.storey + 1 == storey) avoid.push_back(f.entryX());
    for (const auto& p : map.pits) {
        if (p.storey == storey) avoid.insert(avoid.end(), {p.rect.left, p.rect.right});
        if (p.toStorey == storey) avoid.push_back(p.landX);
    }
    for (const auto& l : map.ladders)
        if (l.storey == storey || l.topStorey == storey) avoid.push_back(l.x());
    for (const auto& d : map.doors)
        if (d.storey == storey) avoid.push_back(d.fall ? d.landX : d.position.x);
    for (const auto& b : map.bookcases)
        if (b.storey == storey) avoid.push_back(b.position.x);
    const HouseMap::Floor* floor = nullptr;
    for (const auto& f : map.floors)
        if (f.storey == storey) floor = &f;
    const float mid = floor->rect.centerX();
    for (float d = 0; d < floor->rect.width() / 2; d += 0.5f)
        for (float x : {mid + d, mid - d}) {
            if (x < floor->rect.left + 2 || x > floor->rect.right - 2) continue;
            if (std::none_of(avoid.begin(), avoid.end(),
                             [x](float a) { return std::fabs(a - x) < 2.5f; }))
                return x;
        }
    return mid;
}

class EveryHouseHunt : public HuntFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryHouseHunt, AZombieFromEachDoorReachesTheHeroOnEachFloor) {
    std::vector<std::string> errors;
    const HouseMap house = vastyn::HouseMapLoader::load(
        std::string(VASTYN_CONTENT_DIR) + "/houses/" + GetParam(), GetParam(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    buildLevel(house, house.heroStarts.front().position);
    health->setDamageResist(true);
    h.frames(10);  // the route tables
    const double budget = budgetFor(house, content.find("standard")->speed);

    std::vector<vastyn::Door*> doors;
    for (const auto& d : level->getComponent<vastyn::ManagerDoors>()->doors)
        doors.push_back(d.get());
    ASSERT_FALSE(doors.empty());
    std::vector<vastyn::Zombie*> zombies;
    for (size_t i = 0; i < doors.size(); ++i) {
        eng::GameObject& o = h->instantiate(hunterTemplate(), h->find("Zombies"));
        o.setActive(false);
        zombies.push_back(o.getComponent<vastyn::Zombie>());
    }

    for (int storey = 0; storey < house.storeyCount(); ++storey) {
        const Vec2 spot{spotOn(house, storey), HouseMap::storeyY(storey)};
        hero->transform().setPosition({spot.x, spot.y, 0});
        heroOn(storey);
        h.frame();
        for (size_t i = 0; i < doors.size(); ++i) brain(*zombies[i]).StartActivateZombie(*doors[i]);
        std::vector<double> reached(doors.size(), -1);
        const double start = now();
        while (now() - start < budget &&
               std::any_of(reached.begin(), reached.end(), [](double t) { return t < 0; })) {
            h.frame();
            for (size_t i = 0; i < doors.size(); ++i)
                if (reached[i] < 0 && zombies[i]->alive() && inReach(*zombies[i])) {
                    reached[i] = now() - start;
                    zombies[i]->gameObject().setActive(false);
                }
        }
        for (size_t i = 0; i < doors.size(); ++i) {
            if (reached[i] >= 0) continue;
            vastyn::Zombie& z = *zombies[i];
            const vastyn::ControllerStandartZombie& c = brain(z);
            ADD_FAILURE() << GetParam() << ": the zombie from door \""
                          << doors[i]->gameObject().name() << "\" never reached the hero on storey "
                          << storey << " at x " << spot.x << " within " << budget
                          << " s; it is at (" << z.posVec2().x << ", " << z.posVec2().y
                          << "), floor " << z.currentPlatform() << ", "
                          << vastyn::Zombie::stateName(z.state())
                          << (c.onStairs() ? ", on stairs" : "") << ", walking to "
                          << (c.plan() == Plan::Walk ? std::to_string(c.walkPoint()) : "nowhere");
            z.gameObject().setActive(false);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedHouses, EveryHouseHunt, ::testing::ValuesIn(vtest::shippedHouses()),
                         vtest::HouseTestName());

}  // namespace
}  // namespace ztest
