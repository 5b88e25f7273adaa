/*
 * Reads a house map file and turns it into a tree of engine objects that a level can copy. load()
 * parses the map and has it validated, and hands it to build() if neither step added an error.
 * build() makes the floors first, because flights, drops, ladders and zones keep pointers to floor
 * objects looked up by storey number. Zones come after the flights, drops and ladders they hang
 * under, and name them by index in the map's lists, so each object list here keeps map order even
 * where creation follows a sorted order. Furniture and art are added last, onto the finished tree.
 */
#include "house/HouseLayoutBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "house/FallStairs.hpp"
#include "house/HouseArt.hpp"
#include "house/HouseColliders.hpp"
#include "house/HouseFurniture.hpp"
#include "house/HouseInfo.hpp"
#include "house/HouseMapLoader.hpp"
#include "house/HouseValidator.hpp"
#include "house/HouseZones.hpp"
#include "house/JumpIntoThePit.hpp"
#include "house/ManualLadderDown.hpp"
#include "house/ManualLadderUp.hpp"
#include "house/Platform.hpp"
#include "house/Stairs.hpp"
#include "house/StairsDoubleEnterColl.hpp"
#include "house/StairsEnterColl.hpp"
#include "house/StairsEnterCollForward.hpp"
#include "house/StaitsCenterColl.hpp"
#include "house/StartPlayerPlatform.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {
namespace {

constexpr float kS = HouseMap::kStoreyHeight;
// The stop at a landing's far end, so nobody walks off into the air there.
constexpr float kStopWidth = 0.2f;
constexpr float kStopHeight = 2.5f;

// Returns pointers into `items` and copies nothing, so the vector must outlive the result and not
// grow meanwhile. Callers also subtract items.data() from a pointer to get back its place in the
// map. Items with equal storey and left edge keep their map order.
template <class T>
std::vector<const T*> byStoreyThenLeft(const std::vector<T>& items) {
    std::vector<const T*> out;
    for (const T& t : items) out.push_back(&t);
    std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) {
        if (a->storey != b->storey) return a->storey < b->storey;
        return a->rect.left < b->rect.left;
    });
    return out;
}

// A thin box whose top face runs from a to b (local coordinates).
void addPlank(eng::GameObject& parent, const std::string& name, eng::Vec2 a, eng::Vec2 b,
              float thickness, int layer) {
    // With a on the left, the angle stays within -90 to 90 degrees and the normal below points
    // upward. Unswapped, a plank given right to left would have its normal pointing down and its
    // box lying above the line instead of under it.
    if (a.x > b.x) std::swap(a, b);
    eng::Vec2 d = b - a;
    float angle = std::atan2(d.y, d.x);
    eng::Vec2 normal{-std::sin(angle), std::cos(angle)};
    // The box is pushed half its thickness down the normal so that its top face, not its middle,
    // lies on the line. From (0, 3) to (4, 0) with thickness 0.2 the normal is (0.6, 0.8), and the
    // center moves from (2, 1.5) to (1.94, 1.42).
    eng::Vec2 center = (a + b) * 0.5f - normal * (thickness / 2);
    HouseColliders::addBox(parent, name, center, {d.length(), thickness}, angle * eng::kRad2Deg,
                           layer);
}

// A trigger over `rect` (world units) as a child of `parent`, on the zones' layer.
eng::GameObject& addZone(eng::GameObject& parent, const std::string& name,
                         const HouseMap::Rect& rect, int layer) {
    // The rectangle is in world units while a child is placed relative to its parent, so the
    // parent's position is subtracted. Only the position is taken off: the parent must already
    // stand in its final place and have no turn or scale of its own.
    eng::GameObject& zone = parent.createChild(name);
    const eng::Vec3 origin = parent.transform().position();
    zone.transform().setLocalPosition(
        {rect.centerX() - origin.x, (rect.bottom + rect.top) / 2 - origin.y, 0});
    zone.setLayer(layer);
    auto& box =
        zone.addComponent<eng::BoxCollider2D>(eng::Vec2{rect.width(), rect.top - rect.bottom});
    box.setTrigger(true);
    box.setGroup(HouseTuning::kGroupHeroZones);
    return zone;
}

// Drawn over the house's own pictures, under the hero.
constexpr int kOrderLadderHighlight = 30;

// The solid counterpart of addZone: it makes the same shift from world to local units, but the
// result is a plain box without the trigger flag or the hero zones' group.
void addRect(eng::GameObject& parent, const std::string& name, const HouseMap::Rect& r, int layer) {
    eng::Vec3 origin = parent.transform().position();
    HouseColliders::addBox(parent, name,
                           {r.centerX() - origin.x, (r.bottom + r.top) / 2 - origin.y},
                           {r.width(), r.top - r.bottom}, 0, layer);
}

}  // namespace

// Storey numbers from the map are used directly as indices, so storeys must run from 0 to
// storeyCount() - 1 with one floor each, and a flight's storey must have another above it.
HouseLayout HouseLayoutBuilder::build(eng::Engine& engine, const HouseMap& map,
                                      const HouseTuning& tuning) {
    const HouseTuning::Layers& layers = tuning.physicsLayers;
    const float slab = tuning.houseGeometry.slabThickness;
    const float plank = tuning.houseGeometry.rampThickness;

    eng::GameObject& root = engine.createTemplate("LevelData");
    HouseInfo& info = root.addComponent<HouseInfo>();
    StartPlayerPlatform& start = root.addComponent<StartPlayerPlatform>();

    // Floors, by storey: a floor's number is its storey.
    eng::GameObject& floorsGroup = root.createChild("Floors");
    // Indexed by storey number, not by place in map.floors, so that flights, drops, ladders and
    // the hero's start can find their floor directly.
    std::vector<eng::GameObject*> floorObjects(static_cast<size_t>(map.storeyCount()), nullptr);
    std::vector<const HouseMap::Floor*> floors;
    for (const auto& f : map.floors) floors.push_back(&f);
    std::sort(floors.begin(), floors.end(), [](auto* a, auto* b) { return a->storey < b->storey; });
    for (const HouseMap::Floor* f : floors) {
        eng::GameObject& o = floorsGroup.createChild("Floor" + std::to_string(f->storey));
        float y = HouseMap::storeyY(f->storey);
        o.transform().setLocalPosition({f->rect.centerX(), y, 0});
        o.addComponent<Platform>();
        // Lowered by half its thickness, so the slab's top face is exactly on the storey line
        // where the flights' aprons begin and end.
        HouseColliders::addBox(o, "Slab", {0, -slab / 2}, {f->rect.width(), slab}, 0,
                               layers.floorSlab);
        floorObjects[static_cast<size_t>(f->storey)] = &o;
    }
    // Sized once before any entry is added. The flight loop holds references to two elements at a
    // time, and growing this vector there would leave them dangling.
    info.floors.resize(floorObjects.size());
    // One running number for flights and then drops. The enters and exits made by the same flight
    // or drop carry the same number, which ties them together across floors.
    int numberStairs = 0;

    // Flights.
    eng::GameObject& stairsGroup = root.createChild("Stairs");
    std::vector<eng::GameObject*> flightObjects(map.flights.size(), nullptr);
    for (const HouseMap::Flight* s : byStoreyThenLeft(map.flights)) {
        eng::GameObject& o = stairsGroup.createChild("Stairs" + std::to_string(s->id));
        // The loop runs in sorted order but the slot is the flight's index in map.flights, because
        // zones refer to flights by that index. Filling the slots in loop order would hang zones
        // under the wrong flight whenever the map isn't sorted.
        flightObjects[static_cast<size_t>(s - map.flights.data())] = &o;
        float y0 = HouseMap::storeyY(s->storey);
        // The origin is the middle of the whole rectangle at the lower storey line, not the entry
        // or the landing. Distances and planks below are measured from it.
        float originX = s->rect.centerX();
        o.transform().setLocalPosition({originX, y0, 0});
        Stairs& st = o.addComponent<Stairs>();
        st.goPlatformDown = floorObjects[static_cast<size_t>(s->storey)];
        st.goPlatformUp = floorObjects[static_cast<size_t>(s->storey + 1)];
        st._leftStairs = s->entryRight;  // entry on the right: the landing lies left
        // For a rectangle from x 0 to 10 with the entry on the right and a landing 2 wide, the
        // origin is 5, the landing's center 1 and the entry 10, so the distances are 4 and 5. They
        // carry no sign; _leftStairs tells the side.
        st.distanceForCenter = std::fabs(s->centerX() - originX);
        st.distanceForEnter = std::fabs(s->entryX() - originX);

        // Local to the flight's origin: the entry, the landing's inner end, half a storey up.
        auto local = [&](float x, float y) { return eng::Vec2{x - originX, y}; };
        // In the same example inner is 2, outer 0 and the apron's end 12. In local x the lower
        // apron runs from 7 to 5, the lower ramp from 5 to -3, the landing from -3 to -5, the
        // upper ramp back from -3 to 5 and the upper apron from 5 to 7. Neighbouring planks share
        // their end points, so the walking surface has no gap.
        float inner = s->landingInnerX();
        float outer = s->entryRight ? s->rect.left : s->rect.right;
        addPlank(o, "LowerApron", local(s->apronEndX(), 0), local(s->entryX(), 0), plank,
                 layers.stairsLowerRamp);
        addPlank(o, "LowerRamp", local(s->entryX(), 0), local(inner, kS / 2), plank,
                 layers.stairsLowerRamp);
        addPlank(o, "Landing", local(inner, kS / 2), local(outer, kS / 2), plank,
                 layers.stairsLanding);
        // Both ramps cover the same stretch of x, one rising toward the landing and one away from
        // it. Separate layers let a walker's feet meet one ramp and pass the other.
        addPlank(o, "UpperRamp", local(inner, kS / 2), local(s->entryX(), kS), plank,
                 layers.stairsUpperRamp);
        addPlank(o, "UpperApron", local(s->entryX(), kS), local(s->apronEndX(), kS), plank,
                 layers.stairsUpperRamp);
        // The stop stands on the landing's last 0.2 units, not beyond them: with the outer edge at
        // 0 and the entry on the right it covers x 0 to 0.2. Half its height is added so that it
        // rests on the landing.
        float stopX = s->entryRight ? outer + kStopWidth / 2 : outer - kStopWidth / 2;
        HouseColliders::addBox(o, "LandingStop", local(stopX, kS / 2 + kStopHeight / 2),
                               {kStopWidth, kStopHeight}, 0, layers.stairsLanding);
        // A zombie pushed back by shots off an apron's end, its feet on the
        // flight, would fall through the floor there and walk on counted on
        // the wrong one: the aprons' ends stop zombies (the hero's feet are
        // the floor's again before he gets there).
        const float apronStopX = s->apronEndX() + (s->entryRight ? 1 : -1) * kStopWidth / 2;
        // One stop at each storey line, standing just past the apron: an apron ending at 12 gets
        // stops from 12 to 12.2. They share the landing's layer and are told apart from the
        // landing's own stop by their group.
        for (const float y : {0.0f, kS})
            HouseColliders::addBox(o, y == 0 ? "LowerApronStop" : "UpperApronStop",
                                   local(apronStopX, y + kStopHeight / 2),
                                   {kStopWidth, kStopHeight}, 0, layers.stairsLanding)
                .getComponent<eng::BoxCollider2D>()
                ->setGroup(HouseTuning::kGroupZombieStops);

        // These points are in world units, unlike the planks above, which are local to the flight.
        eng::Vec2 enterDown{s->entryX(), y0}, enterUp{s->entryX(), y0 + kS},
            center{s->centerX(), y0 + kS / 2};
        auto& down = info.floors[static_cast<size_t>(s->storey)];
        auto& up = info.floors[static_cast<size_t>(s->storey + 1)];
        // A flight can be walked both ways, so both of its floors get an exit and an enter. The
        // first flight, between storeys 0 and 1, adds four entries numbered 0.
        down.exits.push_back({false, enterDown, center, numberStairs});
        up.exits.push_back({false, enterUp, center, numberStairs});
        up.enters.push_back({false, enterUp, center, numberStairs});
        down.enters.push_back({false, enterDown, center, numberStairs});
        ++numberStairs;
    }

    // Drops through pits.
    eng::GameObject& pitsGroup = root.createChild("Pits");
    std::vector<eng::GameObject*> pitObjects(map.pits.size(), nullptr);
    for (const HouseMap::Pit* p : byStoreyThenLeft(map.pits)) {
        eng::GameObject& o = pitsGroup.createChild("Pit" + std::to_string(p->id));
        // As with flights, the slot is the index in map.pits and not the place in the sorted
        // order.
        pitObjects[static_cast<size_t>(p - map.pits.data())] = &o;
        eng::Vec2 edge{p->edgeX(), HouseMap::storeyY(p->storey)};
        eng::Vec2 land{p->landX, HouseMap::storeyY(p->toStorey)};
        o.transform().setLocalPosition({edge.x, edge.y, 0});
        FallStairs& fs = o.addComponent<FallStairs>();
        fs.goPlatformUp = floorObjects[static_cast<size_t>(p->storey)];
        fs.goFallPlatform = floorObjects[static_cast<size_t>(p->toStorey)];
        fs.posCenterStairs = edge;
        fs.endPos = land;
        fs._leftStairs = p->edgeRight;  // jumping from the right edge, the hole lies left
        fs._fall = true;
        // A drop leads one way: the upper floor gets just an exit and the lower one just an enter.
        // Both name the edge as the center, since there is no landing between.
        info.floors[static_cast<size_t>(p->storey)].exits.push_back(
            {true, edge, edge, numberStairs});
        info.floors[static_cast<size_t>(p->toStorey)].enters.push_back(
            {true, land, edge, numberStairs});
        ++numberStairs;
    }

    // Ladders: the highlight shown while the hero stands at either end.
    eng::SpritePtr highlight;
    // Without an asset service the highlight stays null and the layout is still built.
    if (auto* assets = engine.service<eng::Assets>())
        highlight = assets->sprite("house", "house_ladder_highlight");
    eng::GameObject& laddersGroup = root.createChild("Ladders");
    std::vector<eng::GameObject*> ladderObjects;
    // Taken in map order, so a ladder's place in ladderObjects is already the index that zones
    // use.
    for (const auto& l : map.ladders) {
        eng::GameObject& o = laddersGroup.createChild("Ladder" + std::to_string(l.id));
        o.transform().setLocalPosition({l.x(), HouseMap::storeyY(l.storey), 0});
        // The picture is a child of its own so that the stretch below stays on it. Scaling the
        // ladder object would also scale and displace the zones hung under it later.
        eng::GameObject& picture = o.createChild("SpriteRenderer");
        // The picture is one storey tall; a ladder through more is stretched.
        picture.transform().setLocalScale({1, static_cast<float>(l.topStorey - l.storey), 1});
        picture.addComponent<eng::SpriteRenderer>().setSortingOrder(kOrderLadderHighlight);
        ladderObjects.push_back(&o);
    }

    // The zones that move the hero between floors.
    const int zoneLayer = layers.zones;
    const int onLowerRamp = layers.feetOnLowerRamp;
    const int onUpperRamp = layers.feetOnUpperRamp;
    // Each zone is made as a child of the flight, ladder or drop it belongs to, with its world
    // rectangle shifted by addZone.
    for (const HouseZones::Zone& z : HouseZones::layout(map)) {
        switch (z.kind) {
            case HouseZones::Kind::StairsEnd:
            case HouseZones::Kind::StairsEndForward: {
                eng::GameObject& o =
                    addZone(*flightObjects[z.flight], z.upStairs ? "EnterUp" : "EnterDown", z.rect,
                            zoneLayer);
                // The upper end of a flight leads onto its upper ramp and the lower end onto its
                // lower ramp. Both kinds of end zone take the same settings and differ only in the
                // component that receives them.
                const std::vector<int> masks{z.upStairs ? onUpperRamp : onLowerRamp};
                if (z.kind == HouseZones::Kind::StairsEnd) {
                    auto& c = o.addComponent<StairsEnterColl>();
                    c.layerMasks = masks;
                    c.upStairs = z.upStairs;
                } else {
                    auto& c = o.addComponent<StairsEnterCollForward>();
                    c.layerMasks = masks;
                    c.upStairs = z.upStairs;
                }
                break;
            }
            case HouseZones::Kind::StairsDouble: {
                eng::GameObject& o =
                    addZone(*flightObjects[z.flight], "EnterDouble", z.rect, zoneLayer);
                auto& c = o.addComponent<StairsDoubleEnterColl>();
                c.goStairsUp = flightObjects[z.flight];
                c.goStairsDown = flightObjects[z.flightDown];
                // Up: onto the next flight's lower ramp; down: onto this one's upper ramp.
                c.layerMasks = {onLowerRamp, onUpperRamp};
                break;
            }
            case HouseZones::Kind::StairsCenter: {
                eng::GameObject& o = addZone(*flightObjects[z.flight], "Center", z.rect, zoneLayer);
                // The order is the reverse of the double zone's: upper ramp first, then lower.
                o.addComponent<StaitsCenterColl>().layerMasks = {onUpperRamp, onLowerRamp};
                break;
            }
            case HouseZones::Kind::LadderUp:
            case HouseZones::Kind::LadderDown: {
                const HouseMap::Ladder& l = map.ladders[z.ladder];
                const bool up = z.kind == HouseZones::Kind::LadderUp;
                eng::GameObject& o = addZone(*ladderObjects[z.ladder], up ? "ZoneUp" : "ZoneDown",
                                             z.rect, zoneLayer);
                const eng::Vec2 foot{l.x(), HouseMap::storeyY(l.storey)};
                const eng::Vec2 top{l.x(), HouseMap::storeyY(l.topStorey)};
                // The casts give both branches one type, so the shared fields are filled in once
                // below whichever way the ladder is taken.
                ManualLadder& c =
                    up ? static_cast<ManualLadder&>(o.addComponent<ManualLadderUp>())
                       : static_cast<ManualLadder&>(o.addComponent<ManualLadderDown>());
                c.spriteSelectLadder = highlight;
                // Both zones use the same two points in opposite order. On a ladder from storey 1
                // to 3, ZoneUp goes from y 5.7499 to 17.2497 and onto floor 3, while ZoneDown goes
                // back to floor 1.
                c.startPosition = up ? foot : top;
                c.endPosition = up ? top : foot;
                c.goPlatrofm = floorObjects[static_cast<size_t>(up ? l.topStorey : l.storey)];
                break;
            }
            case HouseZones::Kind::Pit: {
                const HouseMap::Pit& p = map.pits[z.pit];
                eng::GameObject& o = addZone(*pitObjects[z.pit], "Zone", z.rect, zoneLayer);
                auto& c = o.addComponent<JumpIntoThePit>();
                c.p1 = HouseZones::pitArc(p);
                // The same landing point as endPos of this drop's FallStairs; keep the two equal.
                c.p2 = {p.landX, HouseMap::storeyY(p.toStorey)};
                c.goPlatform = floorObjects[static_cast<size_t>(p.toStorey)];
                break;
            }
        }
    }

    // Doors and bookcases are placed here and given their parts with the
    // solid pieces' hit elements below.
    eng::GameObject& doorsGroup = root.createChild("Doors");
    for (const auto& d : map.doors) {
        eng::GameObject& o =
            doorsGroup.createChild(d.name.empty() ? "Door" + std::to_string(d.id) : d.name);
        o.transform().setLocalPosition({d.position.x, d.position.y, 0});
    }
    eng::GameObject& bookcasesGroup = root.createChild("Bookcases");
    for (const auto& b : map.bookcases) {
        eng::GameObject& o = bookcasesGroup.createChild("Bookcase" + std::to_string(b.id));
        o.transform().setLocalPosition({b.position.x, b.position.y, 0});
    }

    eng::GameObject& wallsGroup = root.createChild("Walls");
    eng::GameObject& sceneryGroup = root.createChild("Scenery");
    // The solid's kind picks both the parent group and the physics layer. The groups are never
    // moved, so the shift in addRect comes from the root's place alone.
    for (const auto& s : map.solids) {
        eng::GameObject& group = s.wall ? wallsGroup : sceneryGroup;
        addRect(group, (s.wall ? "Wall" : "Scenery") + std::to_string(s.id), s.rect,
                s.wall ? layers.wall : layers.scenery);
    }

    // Needs the floors, doors and bookcases above to be in place, as it receives the root and the
    // floor list.
    HouseFurniture::build(engine, root, map, tuning, floorObjects);
    HouseArt::dress(engine, root, map);

    HouseLayout layout;
    layout.prefLevelData = &root;
    // The first start in the map counts. With none, the start platform is left unset and the
    // position keeps its default.
    if (!map.heroStarts.empty()) {
        const auto& h = map.heroStarts.front();
        start.goPlayerPlatform = floorObjects[static_cast<size_t>(h.storey)];
        layout.positionVastyn = {h.position.x, h.position.y, 0};
    }
    return layout;
}

std::optional<HouseLayout> HouseLayoutBuilder::load(eng::Engine& engine,
                                                    const std::filesystem::path& path,
                                                    const std::string& displayName,
                                                    const HouseTuning& tuning,
                                                    std::vector<std::string>& errors) {
    // The caller's list may already hold errors from elsewhere, so success is judged by whether it
    // grew, not by whether it is empty. With 2 errors on entry, a third from either step means
    // failure.
    size_t before = errors.size();
    HouseMap map = HouseMapLoader::load(path, displayName, errors);
    // A map that was not read well is not validated, which spares the user errors that merely
    // follow from the first ones.
    if (errors.size() == before) HouseValidator::validate(map, errors);
    if (errors.size() != before) return std::nullopt;
    return build(engine, map, tuning);
}

}  // namespace vastyn
