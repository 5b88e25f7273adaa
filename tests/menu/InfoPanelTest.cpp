/*
 * Checks the panel that shows the saved coins, details, kills, headshots and hero level. The first
 * test writes the static GameData figures straight after loading the menu and reads the texts
 * after one frame. The second goes through Bank, whose setters start a running count on the panel,
 * and samples the text at chosen moments.
 */
#include "MenuFixture.hpp"
#include "core/Bank.hpp"
#include "menu/InfoPanel.hpp"

namespace vtest {
namespace {

using vastyn::GameData;

class InfoPanelTest : public MenuTest {
protected:
    std::string value(const char* row) {
        return text(std::string("Main_Canvas/InfoPanel/") + row + "/Value");
    }
    float bar() {
        return at("Main_Canvas/InfoPanel/HeroLevel/Bar/Fill")
            .getComponent<eng::Image>()
            ->fillAmount();
    }
    vastyn::Bank& bank() { return *at("Main Camera").getComponent<vastyn::Bank>(); }
};

TEST_F(InfoPanelTest, ShowsTheSavedFiguresAndTheShareOfTheLevelsNeed) {
    struct Case {
        int level, experience;
        float fill;
    };
    // The fill is experience over the level's need: 300 fills half at level 1, so the need is 600,
    // and 1350 fills three quarters at level 3, so it is 1800.
    for (Case c : {Case{1, 0, 0.0f}, Case{1, 300, 0.5f}, Case{3, 1350, 0.75f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.experience));
        h->loadSceneNow(vastyn::kMenuScene);
        GameData::countCoins = 1234;
        GameData::countDetails = 56;
        GameData::countKill = 789;
        GameData::countHeadshot = 42;
        GameData::levelVastyn = c.level;
        GameData::experience = c.experience;
        h.frame();
        EXPECT_EQ(value("Coins"), "1234");
        EXPECT_EQ(value("Details"), "56");
        EXPECT_EQ(value("Kills"), "789");
        EXPECT_EQ(value("Headshots"), "42");
        EXPECT_EQ(value("HeroLevel"), std::to_string(c.level));
        EXPECT_FLOAT_EQ(bar(), c.fill);
    }
}

TEST_F(InfoPanelTest, CoinsCountUpOverAFifthOfASecondTwiceAndEndOnTheNewest) {
    GameData::countCoins = 100;
    GameData::countDetails = 10;
    h.frame();
    bank().SetCoins(500);
    h.seconds(0.2);
    // Half way from 100 to 500 is 300; the margin of 50 either way allows for frame steps.
    const int halfway = std::stoi(value("Coins"));
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 350);
    // A second reward while the first still counts: both run, the later ends last.
    bank().SetCoins(900);
    bank().SetDetails(4);
    h.seconds(0.25);
    // By now 0.45 s have passed since the first reward but 0.25 s since the second, so the second
    // count is still under way.
    EXPECT_NE(value("Coins"), "900");
    h.seconds(0.2);
    EXPECT_EQ(value("Coins"), "900");
    EXPECT_EQ(value("Details"), "4") << "down as well as up";
    // A longer wait proves that no older count writes its own end value over 900 afterwards.
    h.seconds(0.5);
    EXPECT_EQ(value("Coins"), "900");
    EXPECT_EQ(at("Main_Canvas/InfoPanel").getComponent<vastyn::InfoPanel>()->countCoins(), 900);
}

}  // namespace
}  // namespace vtest
