#pragma once

// The HUD's indicators on the controls' headless screen, with stand-ins for
// what they listen to: the zombie manager and the waves on "LevelData", the
// level controller on "_Game" and the weapons on "STATIC/Player/Weapon".
#include <string>
#include <utility>
#include <vector>

#include "ControlsFixture.hpp"
#include "hud/IHudWeapons.hpp"
#include "hud/ILevelStart.hpp"
#include "hud/IWaveEvents.hpp"
#include "hud/IZombieEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace htest {

// The zombie manager and the wave controller as the counters hear them: a
// test raises a death with the zombie's experience, a headshot, a wave.
struct StubLevel : eng::Behaviour<StubLevel>, vastyn::IZombieEvents, vastyn::IWaveEvents {
    eng::Event<int> deaths, headshots;
    eng::Event<> waves;
    void subscribeDeathZombie(const eng::Component* owner, Listener listener) override {
        deaths.subscribe(owner, std::move(listener));
    }
    void subscribeHeadshotZombie(const eng::Component* owner, Listener listener) override {
        headshots.subscribe(owner, std::move(listener));
    }
    eng::Event<>& startWaveEvent() override { return waves; }
};

struct StubGame : eng::Behaviour<StubGame>, vastyn::ILevelStart {
    eng::Event<> start;
    eng::Event<>& startGameEvent() override { return start; }
};

// Five carried weapons, the first endless.
struct StubWeapons : eng::Behaviour<StubWeapons>, vastyn::IHudWeapons {
    std::vector<Ammo> ammo{
        {12, 0, true}, {30, 90, false}, {6, 18, false}, {25, 75, false}, {5, 15, false}};
    int current = 0;
    eng::Event<> switched;
    int currentWeapon() const override { return current; }
    int weaponCount() const override { return static_cast<int>(ammo.size()); }
    bool weaponAmmo(int weapon, Ammo& out) const override {
        if (weapon < 0 || weapon >= weaponCount()) return false;
        out = ammo[static_cast<size_t>(weapon)];
        return true;
    }
    eng::Event<>& switchWeaponEvent() override { return switched; }
    void switchTo(int weapon) {
        current = weapon;
        switched.raise();
    }
};

class IndicatorsFixture : public ControlsFixture {
protected:
    IndicatorsFixture() {
        level = &h.make("LevelData").addComponent<StubLevel>();
        game = &h.make("_Game").addComponent<StubGame>();
        eng::GameObject& staticRoot = h.make("STATIC");
        eng::GameObject& player = h.make("Player", &staticRoot);
        weapons = &h.make("Weapon", &player).addComponent<StubWeapons>();
    }

    // A UI object under `parent` at `at` (anchored), `size` reference pixels.
    eng::GameObject& uiObject(const std::string& name, eng::GameObject& parent, Vec2 at = {},
                              Vec2 size = {100, 100}) {
        eng::GameObject& o = h.make(name, &parent);
        auto& r = eng::RectTransform::of(o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }
    eng::Text& text(const std::string& name, eng::GameObject& parent, std::string value = "") {
        return uiObject(name, parent).addComponent<eng::Text>(std::move(value));
    }
    eng::Image& image(const std::string& name, eng::GameObject& parent) {
        return uiObject(name, parent).addComponent<eng::Image>();
    }

    StubLevel* level = nullptr;
    StubGame* game = nullptr;
    StubWeapons* weapons = nullptr;
};

}  // namespace htest
