/*
 * Fills a HudArt by name from one atlas, so the names here must match the atlas entries.
 */
#include "hud/HudArt.hpp"

#include "platform/render/Assets.hpp"

namespace vastyn {

HudArt HudArt::load(eng::Engine& engine) {
    HudArt art;
    auto* assets = engine.service<eng::Assets>();
    // Without the service each picture stays null, and whoever uses the set has to allow for that.
    if (!assets) return art;
    eng::AtlasPtr a = assets->atlas("hud");
    // An entry may hold several frames; the controls show still pictures, so the first is taken.
    auto s = [&](const char* name) { return a->frames(name).front(); };
    art.moveBase = s("hud_move_base");
    art.moveKnob = s("hud_move_knob");
    art.moveFieldUp = s("hud_move_field_up");
    art.moveFieldDown = s("hud_move_field_down");
    art.stairsUp = s("hud_stairs_up");
    art.stairsDown = s("hud_stairs_down");
    art.attackBase = s("hud_attack_base");
    art.attackKnob = s("hud_attack_knob");
    art.attackFieldIdle = s("hud_attack_field_idle");
    art.attackFieldFire = s("hud_attack_field_fire");
    art.action = s("hud_button_action");
    art.somersault = s("hud_button_somersault");
    art.nextWeapon = s("hud_button_next_weapon");
    art.reload = s("hud_button_reload");
    art.medKit = s("hud_button_medkit");
    art.counterBadge = s("hud_counter_badge");
    return art;
}

}  // namespace vastyn
