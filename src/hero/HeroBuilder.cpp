/*
 * Builds the hero as a template once and puts copies of it into the scene. buildHero sets the
 * layer rules, makes sure the indicator's parents exist, then finds or builds the template and
 * instantiates it. The template is shared through the engine, so tuning, art and dressing count
 * only when it is first built. Changes to the template must be made before the copy is taken.
 */
#include "hero/HeroBuilder.hpp"

#include "core/PhysicsLayers.hpp"
#include "hero/HeroPaths.hpp"
#include "hero/Player.hpp"
#include "hero/PlayerConrollGravityScale.hpp"
#include "hero/PlayerContact.hpp"
#include "hero/PlayerController.hpp"
#include "hero/PlayerInfo.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {
namespace {

// Drawn over the house and the zombies (40 to 43), legs behind the body, the
// weapon in front.
constexpr int kOrderLegs = 45;
constexpr int kOrderBody = 46;
// The healing effect shares this order, so it too is drawn over the body.
constexpr int kOrderWeapon = 47;

// The sprite may be null: the healing effect starts without a picture.
eng::SpriteRenderer& renderer(eng::GameObject& o, const eng::SpritePtr& sprite, int order) {
    auto& r = o.addComponent<eng::SpriteRenderer>(sprite);
    r.setSortingOrder(order);
    return r;
}

// With a parent only that object is searched, through findChild; without one the engine looks the
// name up. Reusing what is found lets a scene bring its own groups and keeps repeated calls from
// doubling them.
eng::GameObject& findOrCreate(eng::Engine& engine, eng::GameObject* parent, const char* name) {
    if (parent) {
        if (eng::GameObject* o = parent->findChild(name)) return *o;
        return engine.createObject(name, parent);
    }
    if (eng::GameObject* o = engine.find(name)) return *o;
    return engine.createObject(name);
}

}  // namespace

// Without the Assets service the pictures stay null and the hero is still built. An AssetError is
// not caught here and reaches the caller of buildHero.
HeroArt HeroArt::load(eng::Engine& engine) {
    HeroArt art;
    auto* assets = engine.service<eng::Assets>();
    if (!assets) return art;
    eng::AtlasPtr atlas = assets->atlas("hero");
    art.body = atlas->frames("hero_pistol_idle").front();
    art.legs = atlas->frames("hero_legs_idle").front();
    art.weapon = atlas->frames("hero_pistol_attack").front();
    return art;
}

eng::GameObject& buildHeroTemplate(eng::Engine& engine, const HeroTuning& tuning,
                                   const HeroArt& art) {
    // An existing template comes back unchanged: the tuning and art of this call are then ignored.
    if (eng::GameObject* existing = engine.findTemplate(hero::kPlayer)) return *existing;
    const HeroTuning::Body& t = tuning.hero;
    const int feetOnFloor = PhysicsLayers{}.feetOnFloor;

    eng::GameObject& player = engine.createTemplate(hero::kPlayer);
    auto& body = player.addComponent<eng::Rigidbody2D>();
    // He never tips over; the feet's contacts decide his gravity.
    body.setFixedRotation(true);
    body.setMass(t.mass);
    body.setGravityScale(Player::kMaxGravityScale);
    player.addComponent<Player>();
    player.addComponent<PlayerController>().speed = t.speed;
    player.addComponent<PlayerInfo>();
    renderer(player, art.body, kOrderBody);

    // The circle's centre lies one radius above the origin, so its lowest point is the origin
    // itself. With a radius of 0.3 the centre is at 0.3 and the bottom at 0, whatever the tuning
    // says.
    eng::GameObject& legs = player.createChild(hero::kLegs);
    legs.setLayer(feetOnFloor);
    // Frictionless, so that running into a ramp slides him up it.
    auto& feet = legs.addComponent<eng::CircleCollider2D>(t.legsRadius, eng::Vec2{0, t.legsRadius});
    feet.setFriction(0);
    feet.setBounciness(0);
    legs.addComponent<PlayerConrollGravityScale>();
    renderer(legs, art.legs, kOrderLegs);

    eng::GameObject& contact = player.createChild(hero::kContact);
    // The layer must be the one applyLayers sets the rules for; both read contactLayer. The hull
    // reaches down to contactHeight minus contactRadius: at 1.0 and 0.4 it ends 0.6 above the
    // origin.
    contact.setLayer(t.contactLayer);
    auto& hull =
        contact.addComponent<eng::CircleCollider2D>(t.contactRadius, eng::Vec2{0, t.contactHeight});
    hull.setFriction(0);
    contact.addComponent<PlayerContact>();

    eng::GameObject& weapon = player.createChild(hero::kWeaponPoint);
    weapon.transform().setLocalPosition({t.weaponPoint.x, t.weaponPoint.y, 0});
    renderer(weapon, art.weapon, kOrderWeapon);
    weapon.createChild(hero::kLaser).transform().setLocalPosition({t.laser.x, t.laser.y, 0});
    // The weapon point starts inactive, so neither the weapon picture nor the laser point under it
    // is active until it is switched on.
    weapon.setActive(false);

    eng::GameObject& heal = player.createChild(hero::kHillEffect);
    renderer(heal, nullptr, kOrderWeapon);
    return player;
}

eng::GameObject& buildHero(eng::Engine& engine, const HeroTuning& tuning,
                           const PhysicsLayers& layers,
                           const std::function<void(eng::GameObject&)>& dressTemplate) {
    // Done on each call, even when the template exists, since the rules live in the physics world
    // and not in the template.
    tuning.applyLayers(eng::PhysicsWorld::install(engine), layers);
    eng::GameObject& dynamic = findOrCreate(engine, nullptr, "DYNAMIC");
    eng::GameObject& group = findOrCreate(engine, &dynamic, "Player");
    eng::GameObject& indicator = findOrCreate(engine, &group, "IndicatorDispersion");
    indicator.setActive(false);
    eng::GameObject* player = engine.findTemplate(hero::kPlayer);
    if (!player) {
        // The art is loaded before buildHeroTemplate starts, so an AssetError leaves no half-built
        // template behind for later calls to find.
        player = &buildHeroTemplate(engine, tuning, HeroArt::load(engine));
        // Skipped when the template was already there, so whoever builds it beforehand must dress
        // it too.
        if (dressTemplate) dressTemplate(*player);
    }
    // No check for a hero already in the scene: a second call adds a second copy.
    return engine.instantiate(*player);
}

}  // namespace vastyn
