/*
 * Gives behaviour to objects that already stand in the layout: it finds each by its path under the
 * root, adds the components and fills in their fields from the map, the tuning, the atlas and the
 * audio service. Doors, bookcases and solid pieces are handled in three separate passes, and an
 * object that is not found is skipped. One clip loader serves the bookcases and the solid pieces,
 * so they share its single warning about missing sounds.
 */
#include "house/HouseFurniture.hpp"

#include <string>

#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"
#include "house/BookcaseParts.hpp"
#include "house/Door.hpp"
#include "house/EnvironmentHit.hpp"
#include "house/ManagerDoors.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"

namespace vastyn {
namespace {

// The bookcase's pictures; none where the art is missing.
struct BookcaseArt {
    std::vector<eng::SpritePtr> falling;
    eng::SpritePtr standing, standingSelected, lyingSelected, smashed;

    static BookcaseArt load(eng::Engine& engine) {
        BookcaseArt art;
        auto* assets = engine.service<eng::Assets>();
        if (!assets) return art;
        // The first picture that fails ends the loading: those read before it are kept and the
        // rest stay empty, so the bookcases are still built.
        try {
            eng::AtlasPtr atlas = assets->atlas("house");
            art.falling = atlas->frames("bookcase_falling");
            art.standing = atlas->sprite("bookcase_standing");
            art.standingSelected = atlas->sprite("bookcase_standing_highlight");
            art.lyingSelected = atlas->sprite("bookcase_lying_highlight");
            art.smashed = atlas->sprite("bookcase_smashed");
        } catch (const eng::AssetError& e) {
            eng::Log::line(std::string("Bookcases are drawn without their art: ") + e.what());
        }
        return art;
    }
};

// One clip by name; none, with a line in the log the first time, where it is missing.
class Clips {
public:
    explicit Clips(eng::Engine& engine) : audio_(engine.service<eng::AudioSystem>()) {}
    eng::AudioClipPtr get(const std::string& name) {
        if (!audio_) return nullptr;
        try {
            return audio_->clip(name);
        } catch (const eng::AssetError& e) {
            // The flag belongs to the loader, not to a clip name, so after the first failure
            // further missing clips give null without a log line.
            if (!warned_)
                eng::Log::line(std::string("The house plays without a sound: ") + e.what());
            warned_ = true;
            return nullptr;
        }
    }

private:
    eng::AudioSystem* audio_;
    bool warned_ = false;
};

// Must match the name the door's object was given in the layout, or the door is skipped: an
// unnamed door with id 7 is looked up as "Door7".
std::string doorName(const HouseMap::Door& d) {
    return d.name.empty() ? "Door" + std::to_string(d.id) : d.name;
}

void addEnvironmentHit(eng::GameObject* piece, int bulletDamage, const std::string& hitSound,
                       Clips& clips) {
    if (!piece) return;
    // The piece must already carry its box, since the hit takes its size from there; a piece
    // without one gets no hit component.
    auto* box = piece->getComponent<eng::BoxCollider2D>();
    if (!box) return;
    auto& hit = piece->addComponent<EnvironmentHit>();
    hit.bulletDamage = bulletDamage;
    hit.sizeCollider = box->size();
    hit.clipHit = clips.get("hit_" + hitSound);
}

void doors(eng::GameObject& root, const HouseMap& map,
           const std::vector<eng::GameObject*>& floorObjects) {
    auto& manager = root.addComponent<ManagerDoors>();
    for (const auto& d : map.doors) {
        eng::GameObject* o = root.find("Doors/" + doorName(d));
        if (!o) continue;
        auto& door = o->addComponent<Door>();
        // The list is indexed by storey, so it needs an entry for the storey of every door found.
        door.goPlatform = floorObjects[static_cast<size_t>(d.storey)];
        door.fall = d.fall;
        // An ordinary door's spawn point is an offset until its first frame; a
        // hatch's is where its zombie lands.
        door.positionSpawn =
            d.fall ? eng::Vec2{d.landX, HouseMap::storeyY(d.storey)} : eng::Vec2{d.spawnOffset, 0};
        // Hatches are listed too; only the boss's door is left out. The manager keeps a plain
        // pointer, so the door component has to stay alive as long as the manager uses it.
        if (!d.boss) manager.doors.push_back(&door);
    }
}

void bookcases(eng::Engine& engine, eng::GameObject& root, const HouseMap& map,
               const HouseTuning::Layers& layers, Clips& clips) {
    if (map.bookcases.empty()) return;
    const BookcaseArt art = BookcaseArt::load(engine);
    const eng::AudioClipPtr crash = clips.get("bookcase_crash");
    for (const auto& b : map.bookcases) {
        eng::GameObject* o = root.find("Bookcases/Bookcase" + std::to_string(b.id));
        if (!o) continue;
        // A lying case is reached evenly from both sides, from -2.0 to 2.0: 4.0 wide and centred
        // on its point. A standing one runs from -2.6 to 2.0, which is 4.6 wide with its centre at
        // -0.3.
        const float left = b.lying ? -HouseFurniture::kTriggerRight : HouseFurniture::kTriggerLeft;
        const float right = HouseFurniture::kTriggerRight;
        o->setLayer(layers.zones);
        auto& trigger = o->addComponent<eng::BoxCollider2D>(
            eng::Vec2{right - left, HouseFurniture::kTriggerHeight},
            eng::Vec2{(left + right) / 2, HouseFurniture::kTriggerHeight / 2});
        trigger.setTrigger(true);
        trigger.setGroup(HouseTuning::kGroupHeroZones);

        // The solid box sits on a child because it needs another layer and tag than the trigger on
        // the bookcase itself. Both kinds of bookcase get the box in its lying shape, raised by
        // half its height so that it rests on the floor.
        eng::GameObject& solid = o->createChild(bookcase::kCollision);
        solid.setLayer(layers.bookcase);
        solid.setTag("B");
        auto& box = solid.addComponent<eng::BoxCollider2D>(
            eng::Vec2{HouseFurniture::kLyingWidth, HouseFurniture::kLyingHeight},
            eng::Vec2{0, HouseFurniture::kLyingHeight / 2});

        if (b.lying) {
            auto& c = o->addComponent<BookcaseDroped>();
            // A case that starts out lying shows the last picture of the fall; the check for an
            // empty list matters because back() on one is undefined.
            c.spriteDrop = art.falling.empty() ? nullptr : art.falling.back();
            c.spriteSelectDropBookcase = art.lyingSelected;
            c.spriteDestroyBookcase = art.smashed;
            continue;
        }
        // Solid only once it has fallen.
        box.setEnabled(false);
        auto& c = o->addComponent<Bookcase>();
        c.spritesDrop = art.falling;
        c.spriteStandartBookcase = art.standing;
        c.spriteSelectBookcase = art.standingSelected;
        c.spriteSelectDropBookcase = art.lyingSelected;
        c.spriteDestroyBookcase = art.smashed;
        c.layerEnemy = eng::PhysicsWorld::layerBit(layers.zombieHit);
        c.clipDrop = crash;
    }
}

void sceneryHits(eng::GameObject& root, const HouseMap& map, Clips& clips) {
    for (const auto& f : map.floors)
        addEnvironmentHit(root.find("Floors/Floor" + std::to_string(f.storey) + "/Slab"),
                          f.bulletDamage, f.hitSound, clips);
    // A solid without a sound of its own falls back on its kind: a wall asks for "hit_brick",
    // scenery for "hit_wood".
    for (const auto& s : map.solids)
        addEnvironmentHit(
            root.find((s.wall ? "Walls/Wall" : "Scenery/Scenery") + std::to_string(s.id)),
            s.bulletDamage, s.hitSound.empty() ? (s.wall ? "brick" : "wood") : s.hitSound, clips);
}

}  // namespace

void HouseFurniture::build(eng::Engine& engine, eng::GameObject& layoutRoot, const HouseMap& map,
                           const HouseTuning& tuning,
                           const std::vector<eng::GameObject*>& floorObjects) {
    Clips clips(engine);
    doors(layoutRoot, map, floorObjects);
    bookcases(engine, layoutRoot, map, tuning.physicsLayers, clips);
    sceneryHits(layoutRoot, map, clips);
}

}  // namespace vastyn
