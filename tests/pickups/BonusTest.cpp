// The first bonus: three standard med kits once per saved game, granted as
// the menu first opens, with its name kept in the saved list; the main page's
// counter shows the stock.
#include <limits>

#include "core/ProgressReport.hpp"
#include "core/SaveSerializer.hpp"
#include "menu/MainNavigation.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameFixture.hpp"

namespace ptest {
namespace {

class Bonus : public vtest::GameTest {
protected:
    std::string counter() {
        return at("Main_Canvas/MainMenu/MedKits/Value").getComponent<eng::Text>()->text();
    }
    std::vector<std::string> bonuses() {
        return {vastyn::GameData::listGameBonus.begin(), vastyn::GameData::listGameBonus.end()};
    }
    // The progress file as it is on disk now.
    vastyn::GameData::SaveGameData saved() {
        vastyn::GameData::flushSaves();
        const eng::StorageRead file =
            vastyn::GameData::storage().readAll(vastyn::GameData::kGameDataFile, 1 << 20);
        EXPECT_TRUE(file.ok()) << file.error;
        auto read = vastyn::SaveSerializer::readSaveGameData(file.bytes);
        EXPECT_TRUE(read.ok()) << read.error;
        return read.record.value_or(vastyn::GameData::SaveGameData{});
    }
    vastyn::MainNavigation& navigation() {
        return *at("Main_Canvas/Navigation").getComponent<vastyn::MainNavigation>();
    }
    void reopenMenu() {
        h->loadSceneNow(vastyn::kMenuScene);
        h.frame();
    }
};

TEST_F(Bonus, AFreshGameGetsThreeKitsAtTheFirstMenuAndNoMoreLater) {
    h.frame();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 3);
    EXPECT_EQ(bonuses(), std::vector<std::string>{"FirstBonusMedKit"});
    EXPECT_EQ(counter(), "3");
    EXPECT_EQ(saved().dataCountStandartMedKit, 3);
    const nlohmann::json progress = vastyn::progressReport(h.engine());
    EXPECT_EQ(progress["medKits"], 3);
    EXPECT_EQ(progress["bonuses"], nlohmann::json::array({"FirstBonusMedKit"}));

    reopenMenu();
    EXPECT_EQ(bonuses(), std::vector<std::string>{"FirstBonusMedKit"});
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 3);
    EXPECT_EQ(counter(), "3");
    EXPECT_EQ(saved().dataCountStandartMedKit, 3);
}

// The counter reads the stock again each time the main page shows.
TEST_F(Bonus, TheMainPagesCounterFollowsTheStock) {
    waitForMenu();
    navigation().SelectNewMenu(1);
    h.frame();
    vastyn::GameData::countStandartMedKit = 7;
    navigation().SelectNewMenu(0);
    h.frame();
    EXPECT_EQ(counter(), "7");
}

// A saved game that lists the bonus already gets nothing more.
class BonusAlreadyGiven : public Bonus {
protected:
    void SetUp() override {
        vastyn::GameData::_LoadGame();
        vastyn::GameData::countStandartMedKit = 5;
        vastyn::GameData::listGameBonus.add("FirstBonusMedKit");
        vastyn::GameData::_SaveGame();
        vastyn::GameData::flushSaves();
        Bonus::SetUp();
    }
};

TEST_F(BonusAlreadyGiven, GetsNothing) {
    h.frame();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, 5);
    EXPECT_EQ(bonuses().size(), 1u);
    EXPECT_EQ(counter(), "5");
    EXPECT_EQ(saved().dataCountStandartMedKit, 5);
}

// An edited save near the largest stock an int holds: the gift stops there.
class BonusOnAFullStock : public Bonus {
protected:
    void SetUp() override {
        vastyn::GameData::_LoadGame();
        vastyn::GameData::countStandartMedKit = std::numeric_limits<int>::max() - 1;
        vastyn::GameData::_SaveGame();
        vastyn::GameData::flushSaves();
        Bonus::SetUp();
    }
};

TEST_F(BonusOnAFullStock, StopsAtTheLargest) {
    h.frame();
    EXPECT_EQ(vastyn::GameData::countStandartMedKit, std::numeric_limits<int>::max());
    EXPECT_EQ(bonuses(), std::vector<std::string>{"FirstBonusMedKit"});
}

}  // namespace
}  // namespace ptest
