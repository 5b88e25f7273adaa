#include "zombies/ZombieBuilder.hpp"

#include <memory>

#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/EffectHitController.hpp"
#include "zombies/ListZombieHead.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieAnimation.hpp"
#include "zombies/ZombieContact.hpp"
#include "zombies/ZombieControllGravityScale.hpp"
#include "zombies/ZombieHead.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombieHit.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {
namespace {

constexpr const char* kHeadTemplate = "ZombieHead";
constexpr const char* kEffectTemplate = "EffectHit";

Zombie::Animation animationOf(const ZombiesContent::Zombie& z, const ZombieArt& art,
                              const std::string& name) {
    Zombie::Animation c;
    if (const ZombiesContent::Animation* a = z.animation(name)) {
        c.duration = a->duration;
        if (art.frames) c.sprites = art.frames(z.atlas, a->sprites);
    }
    return c;
}

Zombie::Pose poseOf(const ZombiesContent::Pose& p) {
    return {p.position, p.rotation};
}

eng::CircleCollider2D& circle(eng::GameObject& o, const ZombiesContent::Circle& c, int layer) {
    o.setLayer(layer);
    auto& collider = o.addComponent<eng::CircleCollider2D>(c.radius, c.center);
    collider.setGroup(HouseTuning::kGroupZombies);
    return collider;
}

void dressBody(Zombie& body, const ZombiesContent::Zombie& z, const ZombieArt& art) {
    body.zombieType = z.type;
    body.damage = z.damage;
    body.standartGravityScale = z.standartGravityScale;
    body.xpPerKill = z.xpPerKill;
    const Zombie::Animation move = animationOf(z, art, "move");
    body.spritesMove = move.sprites;
    body.durationMove = move.duration;
    body.animHitting = animationOf(z, art, "hitting");
    body.animDeath = animationOf(z, art, "death");
    body.animDeathHeadshot = animationOf(z, art, "deathHeadshot");
    body.animDeathFallingFly = animationOf(z, art, "deathFallingFly");
    body.animDeathHeadshotFallingFly = animationOf(z, art, "deathHeadshotFallingFly");
    body.animDeathFallingClimb = animationOf(z, art, "deathFallingClimb");
    body.animDeathHeadshotFallingClimb = animationOf(z, art, "deathHeadshotFallingClimb");
    body.animAttack = animationOf(z, art, "attack");
    body.frameDealingDamage = z.frameDealingDamage;
    body.distanceDealingDamage = z.distanceDealingDamage;
    body.animFall = animationOf(z, art, "fall");
    body.spritesFly = animationOf(z, art, "fly").sprites;
    body.animFallClimb = animationOf(z, art, "fallClimb");
    body.animBookcase = animationOf(z, art, "bookcase");
    body.distanceOffsetOnBookcase = z.distanceOffsetOnBookcase;
    if (art.frames) {
        const auto head = art.frames(z.atlas, z.headSprite);
        body.spriteHead = head.empty() ? nullptr : head.front();
        body.spritesBoomHead = art.frames(z.atlas, z.headBurst);
    }
    body.posHead = z.headFrom;
    body.posHeadFallingFly = z.headFromFallingFly;
    body.posHeadFallingClimb = z.headFromFallingClimb;
    body.poseHealthFallingFly = poseOf(z.poseFallingFly);
    body.poseHealthFallingClimbStart = poseOf(z.poseFallingClimbStart);
    body.poseHealthFallingClimbEnd = poseOf(z.poseFallingClimbEnd);
    for (const auto& p : z.posesBookcase) body.posesHealthBookcase.push_back(poseOf(p));
    if (art.clip) {
        for (const std::string& c : z.clipsDeath)
            if (eng::AudioClipPtr clip = art.clip(c)) body.clipDeath.push_back(clip);
        body.clipBodyDrop = art.clip(z.clipBodyDrop);
    }
}

}  // namespace

ZombieArt ZombieArt::fromServices(eng::Engine& engine) {
    ZombieArt art;
    auto warned = std::make_shared<bool>(false);
    auto warn = [warned](const std::string& what) {
        if (!*warned)
            eng::Log::line("Zombies are drawn or heard without some of their art: " + what);
        *warned = true;
    };
    if (auto* assets = engine.service<eng::Assets>())
        art.frames = [assets, warn](const std::string& atlas, const std::string& set) {
            try {
                return assets->atlas(atlas)->frames(set);
            } catch (const eng::AssetError& e) {
                warn(e.what());
                return std::vector<eng::SpritePtr>{};
            }
        };
    if (auto* audio = engine.service<eng::AudioSystem>())
        art.clip = [audio, warn](const std::string& name) -> eng::AudioClipPtr {
            try {
                return audio->clip(name);
            } catch (const eng::AssetError& e) {
                warn(e.what());
                return nullptr;
            }
        };
    return art;
}

eng::GameObject& ZombieBuilder::buildTemplate(eng::Engine& engine, const ZombiesContent::Zombie& z,
                                              const HouseTuning& house, const ZombieArt& art) {
    const std::string name = templateName(z.type);
    if (eng::GameObject* existing = engine.findTemplate(name)) return *existing;
    const HouseTuning::Layers& layers = house.physicsLayers;

    eng::GameObject& root = engine.createTemplate(name);
    auto& rigid = root.addComponent<eng::Rigidbody2D>();
    rigid.setFixedRotation(true);
    rigid.setMass(z.mass);
    rigid.setGravityScale(z.standartGravityScale);
    auto& renderer = root.addComponent<eng::SpriteRenderer>();
    renderer.setSortingBand(kBand);
    root.addComponent<ZombieAnimation>();
    dressBody(root.addComponent<Zombie>(), z, art);

    eng::GameObject& contact = root.createChild(zombie::kContact);
    circle(contact, z.contact, layers.zombieContact).setFriction(0);
    contact.addComponent<ZombieContact>();

    // The feet walk as the hero's do: frictionless, so a ramp carries them up.
    eng::GameObject& legs = root.createChild(zombie::kLegs);
    auto& feet = circle(legs, z.legs, layers.feetOnFloor);
    feet.setFriction(0);
    feet.setBounciness(0);
    legs.addComponent<ZombieControllGravityScale>();

    eng::GameObject& health = root.createChild(zombie::kHealth);
    health.addComponent<ZombieHealth>().health = z.health;
    for (const ZombiesContent::HitArea& a : z.hitAreas) {
        eng::GameObject& area = health.createChild(a.name);
        area.transform().setLocalPosition({a.center.x, a.center.y, 0});
        area.setLayer(layers.zombieHit);
        area.setTag("E");
        auto& box = area.addComponent<eng::BoxCollider2D>(a.size);
        box.setTrigger(true);
        box.setGroup(HouseTuning::kGroupZombies);
        auto& hit = area.addComponent<ZombieHit>();
        hit.coefDamage = a.coefDamage;
        hit.head = a.head;
        hit.bulletDamage = a.bulletDamage;
        hit.sizeCollider = a.size;
    }
    return root;
}

eng::GameObject& ZombieBuilder::buildHeadTemplate(eng::Engine& engine,
                                                  const ZombiesContent::Head& h,
                                                  const HouseTuning& house) {
    if (eng::GameObject* existing = engine.findTemplate(kHeadTemplate)) return *existing;
    eng::GameObject& head = engine.createTemplate(kHeadTemplate);
    auto& rigid = head.addComponent<eng::Rigidbody2D>();
    rigid.setMass(h.mass);
    rigid.setGravityScale(h.gravityScale);
    head.setLayer(house.physicsLayers.zombieHead);
    auto& ball = head.addComponent<eng::CircleCollider2D>(h.radius);
    ball.setGroup(HouseTuning::kGroupZombies);
    head.addComponent<eng::SpriteRenderer>().setSortingOrder(kOrderHead);
    head.addComponent<ZombieHead>();
    return head;
}

eng::GameObject& ZombieBuilder::buildEffectTemplate(eng::Engine& engine) {
    if (eng::GameObject* existing = engine.findTemplate(kEffectTemplate)) return *existing;
    eng::GameObject& effect = engine.createTemplate(kEffectTemplate);
    effect.addComponent<eng::SpriteRenderer>().setSortingOrder(kOrderEffect);
    return effect;
}

void ZombieBuilder::addToLevel(eng::Engine& engine, eng::GameObject& camera,
                               const ZombiesContent& content, const PoolsTuning& pools,
                               const HouseTuning& house, const ZombieArt& art) {
    eng::GameObject* zombies = engine.find(zombie::kZombies);
    if (!zombies) zombies = &engine.createObject(zombie::kZombies);
    auto& heads = zombies->addComponent<ListZombieHead>();
    heads.prefHead = &buildHeadTemplate(engine, content.head, house);
    heads.countHead = pools.heads;

    auto& effects = camera.addComponent<EffectHitController>();
    effects.prefEffectHit = &buildEffectTemplate(engine);
    effects.countInstantite = pools.hitEffects;
    if (art.frames) {
        effects.spritesBlood = art.frames("fx", "fx_blood");
        effects.spritesGround = art.frames("fx", "fx_hit_ground");
    }
}

}  // namespace vastyn
