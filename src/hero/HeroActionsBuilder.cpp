/*
 * Adds the components behind the hero's moves to his template, then fills in their pictures and
 * sounds. The components come first and do not depend on the assets, so a failed lookup costs only
 * looks or sound. Art and audio are fetched in separate steps, each with its own service check and
 * its own catch.
 */
#include "hero/HeroActionsBuilder.hpp"

#include "hero/HeroPaths.hpp"
#include "hero/HillEffect.hpp"
#include "hero/PlayerAction.hpp"
#include "hero/PlayerEnergy.hpp"
#include "hero/PlayerHealth.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"

namespace vastyn {

void addHeroActions(eng::Engine& engine, eng::GameObject& player) {
    auto& health = player.addComponent<PlayerHealth>();
    player.addComponent<PlayerEnergy>();
    auto& action = player.addComponent<PlayerAction>();
    // buildHeroTemplate already makes this child with a renderer. Both are looked up first, so
    // that a template from there gets no second one and a plain object still gets what it lacks.
    eng::GameObject* heal = player.findChild(hero::kHillEffect);
    if (!heal) heal = &player.createChild(hero::kHillEffect);
    if (!heal->getComponent<eng::SpriteRenderer>()) heal->addComponent<eng::SpriteRenderer>();
    auto& effect = heal->addComponent<HillEffect>();

    // Missing art or sound leaves the moves working, unseen or silent, with one log line:
    // a test run or a half-built asset folder still plays.
    if (auto* assets = engine.service<eng::Assets>()) try {
        // The first lookup that throws ends this block: pictures assigned before it stay, the
        // later ones keep their defaults. The order of the lines therefore decides what survives a
        // partly filled atlas.
        eng::AtlasPtr atlas = assets->atlas("hero");
        action.spriteAnimStartAscentLadder = atlas->frames("hero_ladder_start").front();
        action.spriteAnimAscentLadder = atlas->frames("hero_ladder_ascent");
        action.spriteAnimEndAscentLadder = atlas->frames("hero_ladder_end").front();
        // The way down uses a single picture, the first frame of its entry, while the way up keeps
        // the whole list.
        action.spriteAnimDecentLadder = atlas->frames("hero_ladder_descent").front();
        effect.spritesStandartHillEffect = atlas->frames("heal_standard");
        effect.spriteEndStandartHillEffect = atlas->frames("heal_standard_end").front();
        effect.spritesSmallHillEffect = atlas->frames("heal_small");
        effect.spriteEndSmallHillEffect = atlas->frames("heal_small_end").front();
    } catch (const eng::AssetError& e) {
        eng::Log::line(std::string("The hero's moves are drawn without their art: ") + e.what());
    }
    // A try of its own, so that missing art does not cost the hero his sounds.
    if (auto* audio = engine.service<eng::AudioSystem>()) try {
        health.clipTakingDamage = audio->clip("hero_hurt");
        action.clipVoiceJump = audio->clip("hero_jump_voice");
        action.clipDrop = audio->clip("hero_landing");
        action.clipSomersault = audio->clip("hero_somersault");
        effect.audioClipHill = audio->clip("hero_heal");
    } catch (const eng::AssetError& e) {
        eng::Log::line(std::string("The hero's moves play without their sounds: ") + e.what());
    }
}

}  // namespace vastyn
