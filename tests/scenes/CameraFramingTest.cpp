#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/CameraController.hpp"
#include "hero/actions/ActionsFixture.hpp"
#include "house/HouseMap.hpp"
#include "platform/render/Camera.hpp"
#include "scenes/SceneContent.hpp"
#include "support/ShippedHouses.hpp"

namespace atest {
namespace {

// The hero's tallest picture on a ladder or in a pit reaches this far above
// his feet (the hero atlas: 2.59 units); his widest half-width is under this.
constexpr float kBodyHeight = 2.6f;
constexpr float kBodyHalfWidth = 0.8f;
// The narrowest screen the game is played on: 4:3.
constexpr float kNarrowestAspect = 4.0f / 3.0f;

// Every drop down a pit and every ladder, down and up, of every shipped house,
// with the level camera as content frames it and following at its speed: the
// hero's whole body stays on the screen on every frame.
class CameraFraming : public ActionsFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        h.setFrameDelta(1.0 / 60);  // the camera closes its gap per frame, as the game runs
        const vastyn::SceneContent content = vastyn::SceneContent::load(VASTYN_CONTENT_DIR);
        camera_ = content.level.camera;
        std::vector<std::string> errors;
        map = vastyn::HouseMapLoader::load(
            std::string(VASTYN_CONTENT_DIR) + "/houses/" + GetParam(), GetParam(), errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        buildHero(map.heroStarts.front().position);
        buildHouse(GetParam());

        eng::GameObject& o = h.make("Main Camera");
        o.setActive(false);  // woken once set up, as a scene builds it
        o.setTag("MainCamera");
        o.transform().setPosition(camera_.position);
        camera = &o.addComponent<eng::Camera>();
        camera->setOrthographicSize(camera_.orthographicSize);
        follow = &o.addComponent<vastyn::CameraController>();
        follow->speed = camera_.speed;
        follow->playerTracking = true;
        o.setActive(true);
        h.frame();
    }

    // The hero stands at `at`, the camera settled on him.
    void standAt(eng::Vec2 at, int storey) {
        hero->transform().setPosition({at.x, at.y, 0});
        info->currentPlatform = storey;
        h.frames(5);
        camera->transform().setPosition(hero->transform().position() + camera_.position);
        h.frame();
    }

    // Runs the move to its end and a second more, checking every frame.
    void watch(const std::string& what) {
        int cut = 0;
        float worst = 0;
        std::string first;
        for (int frame = 0; frame < 600; ++frame) {
            h.frame();
            const eng::Vec3 c = camera->transform().position();
            const float halfH = camera->orthographicSize(), halfW = halfH * kNarrowestAspect;
            const eng::Vec2 p = at();
            const float out = std::max({(c.y - halfH) - p.y, (p.y + kBodyHeight) - (c.y + halfH),
                                        (c.x - halfW) - (p.x - kBodyHalfWidth),
                                        (p.x + kBodyHalfWidth) - (c.x + halfW)});
            if (out > 0) {
                if (cut++ == 0) {
                    std::ostringstream s;
                    s << "first at frame " << frame << ", hero at (" << p.x << ", " << p.y
                      << "), camera at (" << c.x << ", " << c.y << ")";
                    first = s.str();
                }
                worst = std::max(worst, out);
            }
            if (action->currentMove() == vastyn::PlayerAction::Move::None && frame > 60) break;
        }
        EXPECT_EQ(cut, 0) << GetParam() << ", " << what << ": the hero is cut off on " << cut
                          << " frames, by up to " << worst << " units; " << first;
    }

    vastyn::SceneContent::Level::Camera camera_;
    eng::Camera* camera = nullptr;
    vastyn::CameraController* follow = nullptr;
};

TEST_P(CameraFraming, TheHerosWholeBodyStaysOnTheScreenThroughEveryDrop) {
    using vastyn::HouseMap;
    for (const auto& pit : map.pits) {
        const float side = pit.edgeRight ? 0.3f : -0.3f;  // on the floor beside the edge
        standAt({pit.edgeX() + side, HouseMap::storeyY(pit.storey)}, pit.storey);
        action->JumpIntoThePit({pit.edgeX(), HouseMap::storeyY(pit.storey)},
                               {pit.landX, HouseMap::storeyY(pit.toStorey)}, pit.toStorey);
        watch("pit " + std::to_string(pit.id));
    }
    for (const auto& ladder : map.ladders) {
        const eng::Vec2 foot{ladder.x(), HouseMap::storeyY(ladder.storey)};
        const eng::Vec2 top{ladder.x(), HouseMap::storeyY(ladder.topStorey)};
        standAt(top, ladder.topStorey);
        action->LadderDown(top, foot, ladder.storey);
        watch("down ladder " + std::to_string(ladder.id));
        standAt(foot, ladder.storey);
        action->LadderUp(foot, top, ladder.topStorey);
        watch("up ladder " + std::to_string(ladder.id));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedHouses, CameraFraming, ::testing::ValuesIn(vtest::shippedHouses()),
                         vtest::HouseTestName());

}  // namespace
}  // namespace atest
