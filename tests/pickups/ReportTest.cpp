// The pickups section of the state report, in a level and outside one.
#include "PickupsFixture.hpp"
#include "pickups/PickupsReport.hpp"

namespace ptest {
namespace {

using Report = PickupsFixture;

TEST_F(Report, CountsTheBoxesAndKitsOutPooledAndTaken) {
    buildLevel();
    kill({6, 0});  // a box and a kit lie there
    hurt(10);
    kill({0, 0});  // both are taken on the hero, in flight
    h.frames(3);
    const int count = static_cast<int>(ammo->cartridges());
    ASSERT_GT(count, 0);
    const nlohmann::json r = vastyn::pickupsReport(h.engine());
    EXPECT_EQ(r["ammoBoxes"],
              (nlohmann::json{{"lying", 1},
                              {"pooled", vastyn::DropedAmmoController::kPoolSize - 1},
                              {"taken", 1},
                              {"cartridges", count}}));
    EXPECT_EQ(r["medKits"], (nlohmann::json{{"lying", 1}, {"pooled", 3}, {"taken", 1}}));
}

TEST(ReportOutsideALevel, IsNull) {
    vtest::Harness h;
    h.buildScene([](eng::Engine& e) { e.createObject("Main Camera"); });
    EXPECT_TRUE(vastyn::pickupsReport(h.engine()).is_null());
}

}  // namespace
}  // namespace ptest
