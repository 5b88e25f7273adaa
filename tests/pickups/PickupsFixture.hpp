#pragma once

// The hero with his actions, his animation and five weapons (the endless
// pistol in slot 0, limited ones in slots 1 to 4, each with its own drop
// range) on a plain floor with real Box2D, the real zombie manager and wave
// controller on "LevelData" with the level's drops beside them, standard
// zombie bodies to kill where a test wants, and stand-ins for the HUD's
// ammunition texts and weapon bar that count what they are told.
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameData.hpp"
#include "hud/ControlsPaths.hpp"
#include "hud/IAmmoPanel.hpp"
#include "hud/IUIWeaponsController.hpp"
#include "pickups/DropAmmo.hpp"
#include "pickups/DropedAmmoController.hpp"
#include "pickups/ManagerDropMedKit.hpp"
#include "pickups/PickupsBuilder.hpp"
#include "pickups/SmallMedKit.hpp"
#include "weapons/WeaponsFixture.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/ZombieFixture.hpp"
#include "zombies/ZombieManager.hpp"

namespace ptest {

using eng::Vec2;
constexpr float kS = vastyn::HouseMap::kStoreyHeight;

struct FakeAmmoPanel : eng::Behaviour<FakeAmmoPanel>, vastyn::IAmmoPanel {
    int main = 0, additional = 0;
    void SetMainAmmo() override { ++main; }
    void SetAdditionalAmmo() override { ++additional; }
};
struct FakeWeaponsBar : eng::Behaviour<FakeWeaponsBar>, vastyn::IUIWeaponsController {
    std::vector<int> updates;
    void UpdateAmmoInfo(int numberWeapon) override { updates.push_back(numberWeapon); }
};

// A folder of its own for the progress file, removed afterwards.
class SaveDir {
public:
    SaveDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vastyn-pickups-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        vastyn::GameData::resetState();
        vastyn::GameData::useDataDirectory(path_);
        vastyn::GameData::_LoadGame();
    }
    ~SaveDir() {
        vastyn::GameData::resetState();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SaveDir(const SaveDir&) = delete;
    SaveDir& operator=(const SaveDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

    // The stock of standard kits as the progress file holds it now.
    int savedMedKits() {
        vastyn::GameData::flushSaves();
        const int inMemory = vastyn::GameData::countStandartMedKit;
        vastyn::GameData::resetState();
        vastyn::GameData::useDataDirectory(path_);
        vastyn::GameData::_LoadGame();
        const int saved = vastyn::GameData::countStandartMedKit;
        vastyn::GameData::countStandartMedKit = inMemory;
        return saved;
    }

private:
    std::filesystem::path path_;
};

// Each slot's drop range, [min, max).
struct Range {
    int min, max;
};

class PickupsFixture : public wtest::WeaponsFixture {
protected:
    static constexpr float kLifeTimeAmmo = 3;
    static constexpr float kKitLife = 4;
    static constexpr int kKitHeals = 6;

    PickupsFixture() {
        std::vector<std::string> errors;
        zombiesContent = vastyn::ZombiesContent::load(
            std::string(VASTYN_CONTENT_DIR) + "/zombies.json", "zombies.json", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        eng::GameObject& text = h.make("CanvasText", h->find("Canvases"));
        ammoPanel = &h.make("AmmoPanel", &text).addComponent<FakeAmmoPanel>();
        weaponsBar = &h.make("Weapons", canvasPanel).addComponent<FakeWeaponsBar>();
        art.clipPickedUpAmmo = std::make_shared<eng::AudioClip>("ammo_pickup", 0.2);
        art.smallMedKit = htest::namedSprite("medkit");
        tuning.smallMedKit.heals = kKitHeals;
    }

    // The hero at `at` carrying `slots` weapons, and the level's manager,
    // waves and drops; the pools are full when it returns. Every chance is
    // 100 % unless a test says otherwise.
    void buildLevel(int slots = 5, Vec2 at = {0, 0}, std::vector<Range> ranges = {}) {
        std::vector<wtest::Kit> kits(static_cast<size_t>(slots));
        kits[0].endless = true;
        kits[0].capacity = 12;
        kits[0].reserve = 0;
        for (int i = 1; i < slots; ++i) {
            kits[static_cast<size_t>(i)].capacity = 10;
            kits[static_cast<size_t>(i)].reserve = 0;
        }
        arm(kits, false, at);
        if (ranges.empty()) ranges = {{5, 10}, {15, 31}, {4, 9}, {10, 21}, {3, 7}};
        for (int i = 0; i < slots; ++i) {
            vastyn::Magazine& m = magazine(i);
            m.minDropAmmo = ranges[static_cast<size_t>(i)].min;
            m.maxDropAmmo = ranges[static_cast<size_t>(i)].max;
            m.spriteAmmo = htest::namedSprite("ammo " + std::to_string(i));
        }
        level = h->find("LevelData");
        waveController = &level->addComponent<vastyn::WaveController>();
        waveController->waves.resize(1);
        zombieManager = &level->addComponent<vastyn::ZombieManager>();
        vastyn::WavesContent waves;
        waves.waves.resize(1);
        waves.waves[0].ammoChance = 100;
        waves.ammoLifeTime = kLifeTimeAmmo;
        waves.medKits = {kitPool, kKitLife, 100};
        vastyn::PickupsBuilder::addDrops(h.engine(), *level, waves, tuning, house, art);
        ammo = level->getComponent<vastyn::DropedAmmoController>();
        medKits = level->getComponent<vastyn::ManagerDropMedKit>();
        h.frames(vastyn::DropedAmmoController::kPoolSize + 2);
    }

    // A standard zombie at `at`, alive; airborne in a fall when `airborne`,
    // counting `platform` as its floor.
    vastyn::Zombie& zombie(Vec2 at, bool airborne = false, int platform = 0) {
        eng::GameObject& t = vastyn::ZombieBuilder::buildBodyTemplate(
            h.engine(), *zombiesContent.find("standard"), house, ztest::standInArt(),
            "ZombieBody_standard");
        if (!t.getComponent<ztest::FakeController>()) t.addComponent<ztest::FakeController>();
        eng::GameObject* parent = h->find(vastyn::zombie::kZombies);
        if (!parent) parent = &h.make(vastyn::zombie::kZombies);
        eng::GameObject& z = h->instantiate(t, parent, {at.x, at.y, 0});
        auto* body = z.getComponent<vastyn::Zombie>();
        body->Move({1, 0}, 0);
        body->Live();
        body->setCurrentPlatform(platform);
        if (airborne) body->Fall({1, 0}, {at.x + 3, vastyn::HouseMap::storeyY(platform)});
        return *body;
    }
    // Killed where it stands (or flies), in the middle of a frame's work.
    vastyn::Zombie& kill(Vec2 at, bool airborne = false, int platform = 0) {
        vastyn::Zombie& z = zombie(at, airborne, platform);
        z.Death(false);
        return z;
    }

    // The boxes out in the level, in the order they were made.
    std::vector<vastyn::DropAmmo*> boxesOut() {
        std::vector<vastyn::DropAmmo*> out;
        for (const auto& b : ammo->boxes())
            if (b && b->gameObject().activeSelf()) out.push_back(b.get());
        return out;
    }
    static Vec2 at(const eng::Component& c) { return c.transform().position().xy(); }
    static std::string shown(const eng::SpriteRenderer* r) {
        return r && r->sprite() ? r->sprite()->name() : "none";
    }
    double now() { return h->time().time(); }
    // Runs frames for `seconds` of game time.
    void run(double seconds) { h.frames(static_cast<int>(seconds / h.frameDelta() + 0.5)); }
    // Frames until `c` stops moving; its place then.
    Vec2 whereItLands(const eng::Component& c) {
        Vec2 last = at(c);
        for (int still = 0, n = 0; still < 3 && n < 200; ++n) {
            h.frame();
            still = at(c) == last ? still + 1 : 0;
            last = at(c);
        }
        return last;
    }
    // The hero put down at `x` on the floor.
    void heroTo(float x) {
        hero->transform().setPosition({x, 0, 0});
        h.frames(2);
    }
    void hurt(int damage) {
        health->TakingDamage(damage);
        ASSERT_FALSE(health->death());
    }

    // Small kits the level makes; set before buildLevel.
    int kitPool = 4;
    SaveDir saves;
    vastyn::ZombiesContent zombiesContent;
    vastyn::PickupsTuning tuning;
    vastyn::PickupsArt art;
    FakeAmmoPanel* ammoPanel = nullptr;
    FakeWeaponsBar* weaponsBar = nullptr;
    eng::GameObject* level = nullptr;
    vastyn::WaveController* waveController = nullptr;
    vastyn::ZombieManager* zombieManager = nullptr;
    vastyn::DropedAmmoController* ammo = nullptr;
    vastyn::ManagerDropMedKit* medKits = nullptr;
};

}  // namespace ptest
