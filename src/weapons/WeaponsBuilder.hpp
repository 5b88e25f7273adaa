#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.hpp"
#include "weapons/ShootingTuning.hpp"
#include "weapons/WeaponsContent.hpp"

namespace vastyn {

class ManagerWeapons;

// "Weapon<id>": the name of a weapon's template.
std::string weaponTemplateName(int id);

// One template per weapon of the content, for the whole process: the weapon
// type with its tuning and frames, and its Magazine. Sprites and sounds come
// from the engine's Assets and audio services; missing ones are logged and
// stand in as no picture and silence. Later calls return the templates made.
std::vector<eng::GameObject*> buildWeaponTemplates(eng::Engine& engine,
                                                   const WeaponsContent& content);

// The templates of the content's default set (the level-0 weapon of each
// class, in class order), as Data.prefabsWeapons holds them.
std::vector<eng::Ref<eng::GameObject>> defaultWeaponTemplates(eng::Engine& engine,
                                                              const WeaponsContent& content);

// The level's weapon set, "STATIC/Player/Weapon" with its manager, and what
// its shots draw: the tracer pool on "STATIC" and the spread indicator
// "DYNAMIC/Player/IndicatorDispersion" with its two marks. Call it while the
// level is being built, after the hero and his controls.
ManagerWeapons& buildWeaponSet(eng::Engine& engine, const WeaponsContent& content,
                               const ShootingTuning& shooting = {});

// The hero's hands on his template: "WeaponPoint" turns with the aim.
void addHeroWeaponPoint(eng::GameObject& player);

}  // namespace vastyn
