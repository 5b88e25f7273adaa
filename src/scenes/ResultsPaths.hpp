#pragma once

namespace vastyn::results {

// Where the results screen's parts are, in content/scenes/results.json.
inline constexpr const char* kCanvas = "MainCanvas";
inline constexpr const char* kBackdropStrip = "MainCanvas/Backdrop/Strip";
inline constexpr const char* kVictoryPanel = "MainCanvas/VictoryPanel";
inline constexpr const char* kVictoryHeader = "MainCanvas/VictoryPanel/Header";
inline constexpr const char* kDefeatPanel = "MainCanvas/DefeatPanel";
inline constexpr const char* kDefeatHeaderText = "MainCanvas/DefeatPanel/Header/Label";
inline constexpr const char* kStars = "MainCanvas/Stars";
// Slots "MainCanvas/Stars/Slot0" to "Slot2", each with "Star", "StarField" and
// "Reward" ("Reward/Coins", "Reward/Details").
inline constexpr int kStarSlots = 3;
inline constexpr const char* kStarSlot = "MainCanvas/Stars/Slot";
inline constexpr const char* kRewardPanel = "MainCanvas/RewardPanel";
inline constexpr const char* kCoinIcon = "MainCanvas/RewardPanel/CoinIcon";
inline constexpr const char* kDetailIcon = "MainCanvas/RewardPanel/DetailIcon";
inline constexpr const char* kCoinTotal = "MainCanvas/RewardPanel/Coins";
inline constexpr const char* kDetailTotal = "MainCanvas/RewardPanel/Details";
inline constexpr const char* kKills = "MainCanvas/Kills";
inline constexpr const char* kHeadshots = "MainCanvas/Headshots";
inline constexpr const char* kHeadshotReward = "MainCanvas/HeadshotReward";
inline constexpr const char* kExperience = "MainCanvas/Experience";
inline constexpr const char* kExperienceMarker = "MainCanvas/Experience/Marker";
inline constexpr const char* kLevelBar = "MainCanvas/LevelBar";
inline constexpr const char* kLevelBarFill = "MainCanvas/LevelBar/Bar/Fill";
inline constexpr const char* kMainMenu = "MainCanvas/MainMenu";
inline constexpr const char* kRepeat = "MainCanvas/Repeat";
inline constexpr const char* kX2 = "MainCanvas/X2";
// The object of the results controller, its sounds, its counting loop and the doubling offer.
inline constexpr const char* kController = "EndGame";

}  // namespace vastyn::results
