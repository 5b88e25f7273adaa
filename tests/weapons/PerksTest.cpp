// The elite perks and the healing ones, over many seeded shots: each rate is
// checked within a wide band, never to the draw.
#include "WeaponsFixture.hpp"

namespace wtest {
namespace {

class Perks : public WeaponsFixture {
protected:
    // A row of n targets ahead at the muzzle's height, a unit apart.
    std::vector<Target*> row(int n, const std::string& tag = "") {
        std::vector<Target*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&target({3.0f + static_cast<float>(i), 1.75f}, {0.5f, 2}, 100, tag));
        return out;
    }
    // At 3000 shots a minute, one every 0.02 s, a few hundred frames give enough draws for a band
    // to mean something. A healthBullet of 100 is used up by one target that absorbs 100; 2000
    // lasts for twenty.
    static Kit fast(Type type, bool elite, int healthBullet = 100) {
        return {.endless = true,
                .capacity = 1000,
                .reserve = 0,
                .shotsPerMinute = 3000,
                .type = type,
                .healthBullet = healthBullet,
                .elite = elite};
    }
    // Fires weapon `slot` for `frames` frames, keeping the hero at 10 health:
    // returns the heals seen (5 points each, 5 % of his 100).
    int heals(int frames) {
        // Brings him down to exactly 10, so he must have at least 10 when this is called.
        health->TakingDamage(health->currentHealth() - 10);
        int count = 0;
        if (!attack().aiming()) fire();
        // The 30 frames after letting go outlast a bullet crossing twenty targets at one a frame,
        // so late heals are counted too.
        for (int f = 0; f < frames + 30; ++f) {
            if (f == frames) stopAiming();
            h.frame();
            if (health->currentHealth() > 10) {
                // Several heals can fall in one frame: 20 health means (20 - 10) / 5 = 2. Going
                // back to 10 each time keeps the cap at 100 from swallowing any.
                count += (health->currentHealth() - 10) / 5;
                health->TakingDamage(health->currentHealth() - 10);
            }
        }
        return count;
    }
    // The hits add up over a target's whole life, so a caller measuring one stretch subtracts the
    // count from before it.
    int hitsOn(const std::vector<Target*>& targets) {
        int n = 0;
        for (const Target* t : targets) n += static_cast<int>(t->hits.size());
        return n;
    }
};

TEST_F(Perks, TheElitePistolPassesThroughUpToEightInAboutOneShotOfFive) {
    arm({fast(Type::Pistol, true)});
    std::vector<Target*> targets = row(10);
    fire();
    h.frames(300);
    stopAiming();
    // A bullet let through needs a frame per target, so the last ones get time to cross all eight
    // before anything is counted.
    h.frames(10);
    const int shots = weapon(0).shots();
    ASSERT_GT(shots, 250);
    EXPECT_EQ(static_cast<int>(targets[0]->hits.size()), shots);
    // Every shot strikes the first target, so the hits on the second count the shots that passed
    // through. With 300 shots the band is 37 to 83, around an expected 60.
    const int through = static_cast<int>(targets[1]->hits.size());
    EXPECT_GT(through, shots * 12 / 100);
    EXPECT_LT(through, shots * 28 / 100);
    EXPECT_EQ(targets[7]->hits.size(), targets[1]->hits.size()) << "eight deep, each of them";
    EXPECT_EQ(targets[8]->hits.size(), 0u);
}

// Heals per hit on an enemy: the sniper's 5 % without elite, the SG's 8 %
// only with it, never on what is not an enemy.
TEST_F(Perks, TheHealingShotsHealOnEnemyHitsAtTheirRates) {
    // With 2000 health against targets that take 100, each bullet makes twenty hits, and every hit
    // is a chance to heal.
    arm({fast(Type::Sniper, false, 2000), fast(Type::SG, false, 2000), fast(Type::SG, true, 2000),
         fast(Type::Sniper, true, 2000)});
    EXPECT_EQ(dynamic_cast<vastyn::WeaponSniper&>(weapon(0)).regenHealth(), 5);
    std::vector<Target*> enemies = row(20, "E");
    struct Case {
        int slot;
        bool enemies;
        int low, high;  // per thousand hits
    } cases[] = {
        {0, true, 30, 75}, {1, true, 0, 0}, {2, true, 50, 115}, {2, false, 0, 0}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + (c.enemies ? " on enemies" : " on walls"));
        // The same row serves as enemies and as walls; the tag alone changes, so a difference in
        // heals can come from nothing else.
        for (Target* t : enemies) t->gameObject().setTag(c.enemies ? "E" : "");
        while (manager->currentWeapon() != c.slot) manager->NextWeapon();
        h.frames(2);
        const int before = hitsOn(enemies);
        const int healed = heals(100);
        const int hits = hitsOn(enemies) - before;
        ASSERT_GT(hits, 1500);
        // Cross-multiplied to stay in integers. For 1600 hits, a band of 30 to 75 allows 48 to 120
        // heals, where 5 % would be 80; a band of 0 to 0 allows none.
        EXPECT_GE(healed * 1000, c.low * hits) << healed << " of " << hits;
        EXPECT_LE(healed * 1000, c.high * hits) << healed << " of " << hits;
    }

    // Capped at his health.
    for (Target* t : enemies) t->gameObject().setTag("E");
    while (manager->currentWeapon() != 0) manager->NextWeapon();
    // The runs above left him at 10, so this makes 9. Heals of 5 then climb to 99, and the next
    // would reach 104 without the cap.
    health->TakingDamage(1);
    fire();
    ASSERT_TRUE(h.runUntil([&] { return health->currentHealth() == 100; }, 600));
    h.frames(60);
    stopAiming();
    EXPECT_EQ(health->currentHealth(), 100);

    // Bullets still fly while the game is frozen on his death, but heal no one.
    health->TakingDamage(1000);
    ASSERT_TRUE(health->death());
    const int before = hitsOn(enemies);
    for (int i = 0; i < 20; ++i) {
        // Each pair is one trigger pull. Twenty pulls at twenty hits each could make 400, so more
        // than 300 shows that the bullets still cross the row.
        manager->StartAttack();
        manager->EndAttack();
        h.frames(2);
    }
    h.frames(30);
    EXPECT_GT(hitsOn(enemies) - before, 300);
    EXPECT_EQ(health->currentHealth(), 0);
}

// One round per magazine makes every shot run dry, and so every shot is a draw between an instant
// refill and an animated reload.
TEST_F(Perks, TheEliteAutomaticRefillsAtOnceInAboutSixtyPercentAndFiresOn) {
    for (bool elite : {true, false}) {
        Kit k{.endless = false,
              .capacity = 1,
              .reserve = 100000,
              .shotsPerMinute = 3000,
              .reloadSeconds = 0.1f,
              .reloadFrames = 1,
              .type = Type::Automatic,
              .elite = elite};
        // Both templates are queued before arm, which is given no kits of its own: the elite one
        // becomes slot 0, the plain one slot 1.
        data->prefabsWeapons.emplace_back(&weaponTemplate(elite ? 0 : 1, k));
    }
    arm({});
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot == 0 ? "elite" : "plain");
        if (slot == 1) manager->NextWeapon();
        h.seconds(0.5);
        const int start = weapon(slot).shots();
        int animated = 0;
        bool reloading = animation->reloadAmmo();
        for (int f = 0; f < 600; ++f) {
            // A reload ends the aiming, so the trigger has to be pulled again afterwards, but not
            // during the reload, since aiming would cut it short and load nothing.
            if (!attack().aiming() && !animation->reloadAmmo()) fire();
            h.frame();
            // Counts only the frame where a reload begins, so one that lasts several frames counts
            // once.
            if (animation->reloadAmmo() && !reloading) ++animated;
            reloading = animation->reloadAmmo();
        }
        stopAiming();
        const int shots = weapon(slot).shots() - start;
        ASSERT_GT(shots, 100);
        // Shots that no animation followed were refilled at once: 200 shots with 80 reloads leave
        // 120, or 60 %.
        const int instant = shots - animated;
        if (slot == 0) {
            EXPECT_GT(instant * 100, shots * 45) << instant << " of " << shots;
            EXPECT_LT(instant * 100, shots * 75) << instant << " of " << shots;
        } else {
            EXPECT_LE(instant, 1) << "every dry magazine reloads with its frames";
        }
        h.seconds(0.5);
    }
}

TEST_F(Perks, TheEliteSnipersSecondBulletComesInAboutOneShotOfFiveAndSpendsNothing) {
    Kit k = fast(Type::Sniper, true);
    k.endless = false;
    k.reserve = 0;
    arm({k});
    // Without a reserve the limited magazine cannot fill itself, so its rounds are set by hand,
    // and nothing can top it up while they are counted.
    setBullets(0, 1000, 0);
    fire();
    h.frames(300);
    stopAiming();
    h.frames(10);
    const int shots = weapon(0).shots();
    const long long bullets = manager->shotStats().bullets;
    EXPECT_EQ(magazine(0).currentBulletsInMagazine(), 1000 - shots) << "one round a shot";
    // If a fifth of the shots send a second bullet, 250 shots make 300 bullets; the band allows
    // 281 to 319.
    EXPECT_GT(bullets * 100, shots * 112LL);
    EXPECT_LT(bullets * 100, shots * 128LL);
    EXPECT_EQ(camera->shakes(), bullets) << "each bullet kicks";
}

}  // namespace
}  // namespace wtest
