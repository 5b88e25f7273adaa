/*
 * Turns the zombies' and waves' content into engine templates and level components.
 * buildBodyTemplate assembles root, contact circle, feet and hit areas, with a dress function
 * filling in the body's settings; buildTemplate adds the controller that drives it. Templates are
 * found again by name, so repeated calls share one. addToLevel sets up the head and hit effect
 * pools, and addWaves the wave, manager and boss components. Pictures and sounds come through
 * ZombieArt's two functions, and either may be unset, so they are tested before use.
 */
#include "zombies/ZombieBuilder.hpp"

#include <memory>

#include "house/Door.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "zombies/BossHit.hpp"
#include "zombies/ControllerStandartZombie.hpp"
#include "zombies/ControllerZombieBossLevel5.hpp"
#include "zombies/EffectHitController.hpp"
#include "zombies/FatZombie.hpp"
#include "zombies/ListZombieHead.hpp"
#include "zombies/StartBoss.hpp"
#include "zombies/WaveController.hpp"
#include "zombies/Zombie.hpp"
#include "zombies/ZombieAnimation.hpp"
#include "zombies/ZombieBossLevel5.hpp"
#include "zombies/ZombieBossLevel5Animation.hpp"
#include "zombies/ZombieContact.hpp"
#include "zombies/ZombieControllGravityScale.hpp"
#include "zombies/ZombieHead.hpp"
#include "zombies/ZombieHealth.hpp"
#include "zombies/ZombieHit.hpp"
#include "zombies/ZombieManager.hpp"
#include "zombies/ZombiePaths.hpp"

namespace vastyn {
namespace {

constexpr const char* kHeadTemplate = "ZombieHead";
constexpr const char* kEffectTemplate = "EffectHit";

// Looks one animation up by name. A name the content lacks gives a default Animation; without a
// picture source the duration is still set and only the sprites stay empty, so timing taken from
// it does not depend on the art.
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

// Puts the object on its layer and gives it a circle in the zombies' collision group. The collider
// is returned so that the caller can set friction and bounce, which differ between contact and
// feet.
eng::CircleCollider2D& circle(eng::GameObject& o, const ZombiesContent::Circle& c, int layer) {
    o.setLayer(layer);
    auto& collider = o.addComponent<eng::CircleCollider2D>(c.radius, c.center);
    collider.setGroup(HouseTuning::kGroupZombies);
    return collider;
}

// The settings that all three bodies take, the boss included. dressWalker calls it for the
// standard and the fat body, dressBoss calls it directly.
void dressBase(BaseZombie& body, const ZombiesContent::Zombie& z, const ZombieArt& art) {
    body.zombieType = z.type;
    body.damage = z.damage;
    body.standartGravityScale = z.standartGravityScale;
    body.xpPerKill = z.xpPerKill;
    const Zombie::Animation move = animationOf(z, art, "move");
    body.spritesMove = move.sprites;
    body.durationMove = move.duration;
    // Clips that come back null are left out, so clipDeath holds only real clips and may be
    // shorter than the content's list, or empty.
    if (art.clip)
        for (const std::string& c : z.clipsDeath)
            if (eng::AudioClipPtr clip = art.clip(c)) body.clipDeath.push_back(clip);
}

// What the standard and the fat body share: deaths, attack, fall, bookcase, head.
template <class Body>
void dressWalker(Body& body, const ZombiesContent::Zombie& z, const ZombieArt& art) {
    // Body is Zombie or FatZombie. Only fields that both have may be set here; what differs in
    // type or exists in one alone, such as frameDealingDamage, belongs in dressBody or dressFat.
    dressBase(body, z, art);
    body.animDeath = animationOf(z, art, "death");
    body.animDeathHeadshot = animationOf(z, art, "deathHeadshot");
    body.animDeathFallingFly = animationOf(z, art, "deathFallingFly");
    body.animDeathHeadshotFallingFly = animationOf(z, art, "deathHeadshotFallingFly");
    body.animDeathFallingClimb = animationOf(z, art, "deathFallingClimb");
    body.animDeathHeadshotFallingClimb = animationOf(z, art, "deathHeadshotFallingClimb");
    body.animAttack = animationOf(z, art, "attack");
    body.distanceDealingDamage = z.distanceDealingDamage;
    body.animFall = animationOf(z, art, "fall");
    // Only the pictures are kept here; the duration written for "fly" is not used.
    body.spritesFly = animationOf(z, art, "fly").sprites;
    body.animFallClimb = animationOf(z, art, "fallClimb");
    body.animBookcase = animationOf(z, art, "bookcase");
    body.distanceOffsetOnBookcase = z.distanceOffsetOnBookcase;
    if (art.frames) {
        // The head picture is asked for as a set and its first frame taken. The set is empty when
        // the art could not be loaded, and front() on an empty vector is undefined, hence the
        // test.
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
    if (art.clip) body.clipBodyDrop = art.clip(z.clipBodyDrop);
}

void dressBody(Zombie& body, const ZombiesContent::Zombie& z, const ZombieArt& art) {
    dressWalker(body, z, art);
    body.animHitting = animationOf(z, art, "hitting");
    body.frameDealingDamage = z.frameDealingDamage;
}

void dressFat(FatZombie& body, const ZombiesContent::Zombie& z, const ZombieArt& art) {
    dressWalker(body, z, art);
    body.frameDealingDamage = z.framesDealingDamage;
    body.animRoarAttack = animationOf(z, art, "roar");
    body.animDyspneaAttack = animationOf(z, art, "dyspnea");
    if (art.clip) {
        body.clipRoar = art.clip(z.clipRoar);
        body.clipAttack = art.clip(z.clipAttack);
    }
}

// The boss's settings are split over two components: the growl and the animations go to the body,
// the footstep and breath sounds to the sprite player that times them.
void dressBoss(ZombieBossLevel5& body, ZombieBossLevel5Animation& animation,
               const ZombiesContent::Zombie& z, const ZombieArt& art) {
    dressBase(body, z, art);
    body.animDeath = animationOf(z, art, "death");
    body.animRun = animationOf(z, art, "run");
    body.animStartDyspnea = animationOf(z, art, "startDyspnea");
    body.animDyspnea = animationOf(z, art, "dyspnea");
    body.countDyspnea = z.countDyspnea;
    // Missing entries become -1, which no frame index equals. A list of {3} gives 3 and -1, one
    // stamp a cycle; an empty list gives a silent run. Entries past the second are ignored.
    animation.numberFrameFootstep0 = z.footstepFrames.size() > 0 ? z.footstepFrames[0] : -1;
    animation.numberFrameFootstep1 = z.footstepFrames.size() > 1 ? z.footstepFrames[1] : -1;
    if (art.clip) {
        body.clipGrowl = art.clip(z.clipGrowl);
        animation.clipFootstep = art.clip(z.clipFootstep);
        animation.clipDyspnea = art.clip(z.clipBreath);
    }
}

template <class Hit>
void dressHit(Hit& hit, const ZombiesContent::HitArea& a) {
    // Works on whatever type has these four fields, here ZombieHit and BossHit.
    hit.coefDamage = a.coefDamage;
    hit.head = a.head;
    hit.bulletDamage = a.bulletDamage;
    hit.sizeCollider = a.size;
}

}  // namespace

// Each function is set only if its service exists, so callers tell "no source at all" by testing
// the function and "this item failed" by an empty result. The functions keep plain pointers to the
// services, so the returned ZombieArt must not be used after those are gone.
ZombieArt ZombieArt::fromServices(eng::Engine& engine) {
    ZombieArt art;
    // The flag is shared through the pointer: both functions below copy warn, yet between them
    // they log one line, for the first failure only. Each call of fromServices starts with a new
    // flag.
    auto warned = std::make_shared<bool>(false);
    auto warn = [warned](const std::string& what) {
        if (!*warned)
            eng::Log::line("Zombies are drawn or heard without some of their art: " + what);
        *warned = true;
    };
    if (auto* assets = engine.service<eng::Assets>())
        art.frames = [assets, warn](const std::string& atlas, const std::string& set) {
            // Only AssetError is turned into an empty set; other exceptions pass through to the
            // caller.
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

// A complete zombie: the body template plus the controller for its kind. Standard and fat bodies
// share ControllerStandartZombie; the boss has its own, with a second speed for the attack and no
// attack distance.
eng::GameObject& ZombieBuilder::buildTemplate(eng::Engine& engine, const ZombiesContent::Zombie& z,
                                              const HouseTuning& house, const ZombieArt& art) {
    const std::string name = templateName(z.type);
    // This must come before the components are added, since buildBodyTemplate would hand back an
    // existing template and it would get a second controller. It also means that content, tuning
    // and art passed later for the same type have no effect.
    if (eng::GameObject* existing = engine.findTemplate(name)) return *existing;
    eng::GameObject& root = buildBodyTemplate(engine, z, house, art, name);
    const HouseTuning::Layers& layers = house.physicsLayers;
    if (z.body == ZombiesContent::Body::Boss) {
        auto& controller = root.addComponent<ControllerZombieBossLevel5>();
        controller.speed = z.speed;
        controller.speedInAttack = z.speedInAttack;
        // The three layers the controller is given for the feet. The default is the one
        // buildBodyTemplate puts the "Legs" child on, so the two must stay in step.
        controller.layerDefault = layers.feetOnFloor;
        controller.layerDownerStairs = layers.feetOnLowerRamp;
        controller.layerUpperStairs = layers.feetOnUpperRamp;
        return root;
    }
    auto& controller = root.addComponent<ControllerStandartZombie>();
    controller.speed = z.speed;
    controller.distanceAttack = z.distanceAttack;
    controller.layerDefault = layers.feetOnFloor;
    controller.layerDownerStairs = layers.feetOnLowerRamp;
    controller.layerUpperStairs = layers.feetOnUpperRamp;
    return root;
}

// The body without a controller, under a name the caller picks. buildTemplate returns whatever
// already has its name, so a bare body must not be built under templateName(type), or that type
// would be left with no controller.
eng::GameObject& ZombieBuilder::buildBodyTemplate(eng::Engine& engine,
                                                  const ZombiesContent::Zombie& z,
                                                  const HouseTuning& house, const ZombieArt& art,
                                                  const std::string& name) {
    if (eng::GameObject* existing = engine.findTemplate(name)) return *existing;
    const HouseTuning::Layers& layers = house.physicsLayers;
    using Body = ZombiesContent::Body;

    eng::GameObject& root = engine.createTemplate(name);
    auto& rigid = root.addComponent<eng::Rigidbody2D>();
    // Without this, contacts off the centre would turn the body and tip the sprite and the hit
    // areas with it.
    rigid.setFixedRotation(true);
    rigid.setMass(z.mass);
    rigid.setGravityScale(z.standartGravityScale);
    auto& renderer = root.addComponent<eng::SpriteRenderer>();
    renderer.setSortingBand(kBand);
    switch (z.body) {
        case Body::Standard:
            root.addComponent<ZombieAnimation>();
            dressBody(root.addComponent<Zombie>(), z, art);
            break;
        case Body::Fat:
            root.addComponent<ZombieAnimation>();
            dressFat(root.addComponent<FatZombie>(), z, art);
            break;
        case Body::Boss: {
            // Added ahead of the body because dressBoss fills both components in one go.
            auto& animation = root.addComponent<ZombieBossLevel5Animation>();
            dressBoss(root.addComponent<ZombieBossLevel5>(), animation, z, art);
            break;
        }
    }

    eng::GameObject& contact = root.createChild(zombie::kContact);
    // Frictionless, so that brushing against something does not hold the zombie back.
    circle(contact, z.contact, layers.zombieContact).setFriction(0);
    contact.addComponent<ZombieContact>();

    // The feet walk as the hero's do: frictionless, so a ramp carries them up.
    eng::GameObject& legs = root.createChild(zombie::kLegs);
    // The feet also get no bounce, so landing does not throw the body up again.
    auto& feet = circle(legs, z.legs, layers.feetOnFloor);
    feet.setFriction(0);
    feet.setBounciness(0);
    legs.addComponent<ZombieControllGravityScale>();

    eng::GameObject& health = root.createChild(zombie::kHealth);
    health.addComponent<ZombieHealth>().health = z.health;
    // Fetched once, ahead of the loop, and shared by all the boss's hit areas. For the other
    // bodies it stays null and is not used.
    const eng::AudioClipPtr bossHit =
        z.body == Body::Boss && art.clip ? art.clip(z.clipHit) : nullptr;
    for (const ZombiesContent::HitArea& a : z.hitAreas) {
        eng::GameObject& area = health.createChild(a.name);
        // The area's centre goes into the child's position, so the box itself needs only a size.
        // The contact and leg circles do the reverse: their objects stay put and the collider
        // carries the offset.
        area.transform().setLocalPosition({a.center.x, a.center.y, 0});
        area.setLayer(layers.zombieHit);
        area.setTag("E");
        auto& box = area.addComponent<eng::BoxCollider2D>(a.size);
        // A trigger reports overlaps without pushing, so the hit areas do not act as solid parts
        // of the body.
        box.setTrigger(true);
        box.setGroup(HouseTuning::kGroupZombies);
        // The hit component depends on the body, but both kinds are dressed from the same area
        // data; only the boss's has a sound of its own.
        if (z.body == Body::Boss) {
            auto& hit = area.addComponent<BossHit>();
            dressHit(hit, a);
            hit.clipHit = bossHit;
        } else {
            dressHit(area.addComponent<ZombieHit>(), a);
        }
    }
    return root;
}

// One head template serves all zombie types, so it carries no picture: ZombieHead::Push sets the
// sprite for each flight.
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

// Only a renderer with its sorting order; the blood and ground pictures are handed to
// EffectHitController in addToLevel instead.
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
    // An object of this name already in the level is reused, otherwise one is made to carry the
    // head pool.
    if (!zombies) zombies = &engine.createObject(zombie::kZombies);
    auto& heads = zombies->addComponent<ListZombieHead>();
    heads.prefHead = &buildHeadTemplate(engine, content.head, house);
    heads.countHead = pools.heads;

    auto& effects = camera.addComponent<EffectHitController>();
    effects.prefEffectHit = &buildEffectTemplate(engine);
    effects.countInstantite = pools.hitEffects;
    // Without a picture source the two sprite sets are left as the component has them.
    if (art.frames) {
        effects.spritesBlood = art.frames("fx", "fx_blood");
        effects.spritesGround = art.frames("fx", "fx_hit_ground");
    }
}

void ZombieBuilder::addWaves(eng::Engine& engine, eng::GameObject& levelData,
                             const WavesContent& waves, const ZombiesContent& content,
                             const HouseTuning& house, const ZombieArt& art) {
    auto& controller = levelData.addComponent<WaveController>();
    // The two lists stay parallel to waves.types. An unknown type adds a null template rather than
    // being skipped, which would shift the later indices, and a missing pool size counts as 0:
    // three types with pools {5, 2} give 5, 2, 0.
    for (size_t i = 0; i < waves.types.size(); ++i) {
        const ZombiesContent::Zombie* z = content.find(waves.types[i]);
        controller.prefZombies.emplace_back(z ? &buildTemplate(engine, *z, house, art) : nullptr);
        controller.maxCountZombiesOnScreen.push_back(i < waves.pools.size() ? waves.pools[i] : 0);
    }
    for (const WavesContent::Wave& w : waves.waves) {
        WaveController::WaveInfo info;
        // The braces fill the entry by position, so type, count, interval and delay must keep the
        // order of the target's fields.
        for (const WavesContent::Entry& e : w.zombies)
            info.zomiesOnWave.push_back({e.type, e.count, e.interval, e.delay});
        controller.waves.push_back(std::move(info));
    }
    auto& manager = levelData.addComponent<ZombieManager>();
    manager.setCoeffXpPerKill(waves.coeffXpPerKill);
    manager.setColorSortingOrder(waves.colorSortingOrder);
    // Everything below concerns the boss alone; a level without one gets no StartBoss.
    if (!waves.boss) return;
    const ZombiesContent::Zombie* boss = content.find(waves.boss->zombie);
    // The entry must exist and have the boss body, because only that body gets ZombieBossLevel5
    // and its controller from buildTemplate.
    if (!boss || boss->body != ZombiesContent::Body::Boss) return;
    auto& start = levelData.addComponent<StartBoss>();
    // If the boss's type was also listed among the wave types, this returns the template built
    // there.
    start.prefBoss = &buildTemplate(engine, *boss, house, art);
    start.numberWave = waves.boss->wave;
    start.delaySpawn = waves.boss->delay;
    // The door is looked up by path, "Doors/" and its name. If none is found, spawnDoor keeps its
    // default.
    if (eng::GameObject* door = levelData.find("Doors/" + waves.boss->door))
        start.spawnDoor = door->getComponent<Door>();
    if (art.clip) {
        start.clipPresentation = art.clip(boss->clipPresentation);
        start.clipMusicBoss = art.clip(boss->clipMusic);
    }
}

}  // namespace vastyn
