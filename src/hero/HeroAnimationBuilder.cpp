/*
 * Adds PlayerAnimation to the hero's template and fills it from the tuning. Sprite names are
 * resolved to pictures through namedSprite and namedFrames, while durations are copied as they
 * are.
 */
#include "hero/HeroAnimationBuilder.hpp"

#include "hero/NamedFrames.hpp"
#include "hero/PlayerAnimation.hpp"

namespace vastyn {

void addHeroAnimation(eng::Engine& engine, eng::GameObject& player,
                      const HeroTuning::Animation& t) {
    // Added without looking for an existing one, hence the single call per template.
    auto& a = player.addComponent<PlayerAnimation>();
    const char* user = "The hero's animation";
    a.spriteLegsIdle = namedSprite(engine, t.spriteLegsIdle, user);
    a.spritesLegsRun = namedFrames(engine, t.spritesLegsRun, user);
    a.durationRun = t.durationRun;
    a.spriteStaticBody = namedSprite(engine, t.spriteStaticBody, user);
    a.spriteSwitchWeapon = namedSprite(engine, t.spriteSwitchWeapon, user);
    a.spritesJumpIntoThePit = namedFrames(engine, t.spritesJumpIntoThePit, user);
    // A single picture in spite of the plural name, so it is resolved with namedSprite.
    a.spritesEndJumpIntoThePit = namedSprite(engine, t.spritesEndJumpIntoThePit, user);
    a.spritesJumpOver = namedFrames(engine, t.spritesJumpOver, user);
    a.setDurationJumpOver(t.durationJumpOver);
    a.spritesSomersault = namedFrames(engine, t.spritesSomersault, user);
    a.setDurationSomersault(t.durationSomersault);
}

}  // namespace vastyn
