#include "house/HouseArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/AssetError.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vastyn {
namespace {

constexpr float kS = HouseMap::kStoreyHeight;
constexpr float kPpu = HouseMap::kPixelsPerUnit;
// The ramp picture's walking line runs from its pivot over this many pixels
// (the art is drawn for a whole storey; a ramp climbs half of one).
constexpr float kRampRunPx = 224;
constexpr float kRampRisePx = 184;
// The landing picture's plank is this thick; its top is where one walks.
constexpr float kLandingPlankPx = 6;
// How far past the map the night is drawn, so the camera never shows its edge.
constexpr float kMarginX = 20;
constexpr float kMarginUp = 12;
constexpr int kSoilRows = 8;

struct Span {
    float left, right;
    bool hits(float l, float r) const { return l < right && r > left; }
};

class Painter {
public:
    explicit Painter(eng::Atlas& atlas) : atlas_(atlas) {}

    eng::SpritePtr sprite(std::string_view name) const { return atlas_.find(name); }

    // A picture with its pivot at `at` (world units), scaled and mirrored sideways.
    eng::GameObject* place(eng::GameObject& parent, const eng::SpritePtr& s, eng::Vec2 at,
                           eng::Vec2 scale, int order, bool mirror = false,
                           eng::Color color = eng::Color::white(), float degrees = 0) {
        if (!s) return nullptr;
        eng::GameObject& o = parent.createChild(s->name());
        o.transform().setPosition({at.x, at.y, 0});
        o.transform().setLocalEulerAngles({0, mirror ? 180.0f : 0.0f, degrees});
        o.transform().setLocalScale({scale.x, scale.y, 1});
        auto& r = o.addComponent<eng::SpriteRenderer>(s);
        r.setSortingOrder(order);
        r.setColor(color);
        return &o;
    }

    // Tiles [left, right] with a bottom-centred tile, stretched a little so
    // whole tiles fit exactly.
    void row(eng::GameObject& parent, const eng::SpritePtr& s, float left, float right, float y,
             int order, float scaleY = 1, bool mirror = false,
             eng::Color color = eng::Color::white()) {
        if (!s || right - left < 0.05f) return;
        const float w = s->size().x;
        const int n = std::max(1, static_cast<int>(std::lround((right - left) / w)));
        const float step = (right - left) / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            place(parent, s, {left + step * (static_cast<float>(i) + 0.5f), y}, {step / w, scaleY},
                  order, mirror, color);
    }

    // Stacks a bottom-centred tile from `bottom` to `top` at x, `width` wide.
    void column(eng::GameObject& parent, const eng::SpritePtr& s, float x, float bottom, float top,
                float width, int order, bool mirror = false) {
        if (!s || top - bottom < 0.05f) return;
        const float h = s->size().y;
        const int n = std::max(1, static_cast<int>(std::lround((top - bottom) / h)));
        const float step = (top - bottom) / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            place(parent, s, {x, bottom + step * static_cast<float>(i)},
                  {width / s->size().x, step / h}, order, mirror);
    }

private:
    eng::Atlas& atlas_;
};

bool near(float a, float b, float eps = 0.05f) {
    return std::fabs(a - b) < eps;
}

bool free(const std::vector<Span>& taken, float l, float r) {
    return std::none_of(taken.begin(), taken.end(), [&](const Span& s) { return s.hits(l, r); });
}

// The entrance in the doorway under a wall, if any: a door (not a hatch) at
// the wall's foot whose lintel the wall is.
const HouseMap::Door* doorUnder(const HouseMap& map, const HouseMap::Solid& wall) {
    for (const auto& d : map.doors)
        if (!d.fall && wall.rect.left - 0.05f <= d.position.x &&
            d.position.x <= wall.rect.right + 0.05f && wall.rect.bottom > d.position.y &&
            wall.rect.bottom < d.position.y + 4.5f)
            return &d;
    return nullptr;
}

// What stands on storey n and must stay clear of windows and props, widened by `pad`.
std::vector<Span> takenOn(const HouseMap& map, int n, float pad) {
    std::vector<Span> out;
    auto add = [&](float l, float r) { out.push_back({l - pad, r + pad}); };
    for (const auto& f : map.flights) {
        if (f.storey == n)
            add(std::min(f.rect.left, f.apronEndX()), std::max(f.rect.right, f.apronEndX()));
        if (f.storey + 1 == n)
            add(std::min(f.entryX(), f.apronEndX()), std::max(f.entryX(), f.apronEndX()));
    }
    for (const auto& l : map.ladders)
        if (l.storey <= n && l.topStorey >= n) add(l.rect.left - 0.5f, l.rect.right + 0.5f);
    for (const auto& p : map.pits) {
        if (p.storey == n) add(p.rect.left - 1, p.rect.right + 1);
        if (p.toStorey == n) add(p.landX - 1, p.landX + 1);
    }
    for (const auto& d : map.doors)
        if (d.storey == n) add(d.landingX() - 1.5f, d.landingX() + 1.5f);
    for (const auto& b : map.bookcases)
        if (b.storey == n) {
            if (b.lying)
                add(b.position.x - 2, b.position.x + 2);
            else
                add(b.position.x - 3.2f, b.position.x + 0.2f);
        }
    for (const auto& s : map.solids)
        if (!s.wall && s.rect.bottom < HouseMap::storeyY(n) + 0.5f &&
            s.rect.top > HouseMap::storeyY(n) + 0.1f)
            add(s.rect.left, s.rect.right);
    for (const auto& h : map.heroStarts)
        if (h.storey == n) add(h.position.x - 1, h.position.x + 1);
    return out;
}

}  // namespace

void HouseArt::dress(eng::Engine& engine, eng::GameObject& layoutRoot, const HouseMap& map) {
    auto* assets = engine.service<eng::Assets>();
    if (!assets || map.floors.empty()) return;
    eng::AtlasPtr atlas;
    try {
        atlas = assets->atlas("house");
    } catch (const eng::AssetError&) {
        return;  // a build without the house art still plays
    }
    Painter paint(*atlas);
    const int storeys = map.storeyCount();
    const float topLine = HouseMap::storeyY(storeys);
    // Per house, so neighbouring levels do not look the same.
    const int seed = static_cast<int>(map.width) + storeys;

    // The rooms lie between the upper floors' ends; the house's own walls close them.
    float innerL = map.width, innerR = 0;
    for (const auto& f : map.floors)
        if (f.storey > 0 || storeys == 1) {
            innerL = std::min(innerL, f.rect.left);
            innerR = std::max(innerR, f.rect.right);
        }
    float outerL = innerL, outerR = innerR;
    const HouseMap::Solid* roof = nullptr;
    for (const auto& s : map.solids) {
        if (!s.wall) continue;
        if (near(s.rect.bottom, topLine) && s.rect.width() > map.width / 2)
            roof = &s;
        else if (near(s.rect.right, innerL))
            outerL = std::min(outerL, s.rect.left);
        else if (near(s.rect.left, innerR))
            outerR = std::max(outerR, s.rect.right);
    }

    eng::GameObject& art = layoutRoot.createChild("Art");

    // The night: sky, a tree line on the horizon, the ground under everything.
    eng::GameObject& outside = art.createChild("Outside");
    const float farL = -kMarginX, farR = map.width + kMarginX;
    if (eng::SpritePtr sky = paint.sprite("bg_night_sky")) {
        const float h = sky->size().y;
        for (float y = 0; y < map.height + kMarginUp; y += h)
            paint.row(outside, sky, farL, farR, y, kOrderSky);
    }
    paint.row(outside, paint.sprite("bg_night_trees"), farL, farR, 0, kOrderTrees);
    if (eng::SpritePtr ground = paint.sprite("bg_night_ground")) {
        const float h = ground->size().y;
        paint.row(outside, ground, farL, farR, -h, kOrderGround);
        if (eng::SpritePtr soil = paint.sprite("bg_night_soil"))
            for (int i = 1; i <= kSoilRows; ++i)
                paint.row(outside, soil, farL, farR, -h - soil->size().y * static_cast<float>(i),
                          kOrderGround);
    }

    // Wallpaper, a or b in turn by storey; the ground storey too, inside the house.
    eng::GameObject& rooms = art.createChild("Rooms");
    eng::SpritePtr papers[2] = {paint.sprite("bg_interior_a"), paint.sprite("bg_interior_b")};
    for (int n = 0; n < storeys; ++n) {
        const eng::SpritePtr& paper = papers[(n + seed) % 2];
        if (!paper) continue;
        paint.row(rooms, paper, innerL, innerR, HouseMap::storeyY(n), kOrderWallpaper,
                  kS / paper->size().y);
    }

    // Windows where the back wall is bare, at a height the hero's head passes.
    std::vector<std::vector<Span>> windows(static_cast<size_t>(storeys));
    if (eng::SpritePtr window = paint.sprite("house_window")) {
        const float half = window->size().x / 2;
        for (int n = 0; n < storeys; ++n) {
            // Only what climbs past a window hides it; the rest stands low.
            std::vector<Span> tall;
            for (const auto& f : map.flights)
                if (f.storey == n) tall.push_back({f.rect.left - 0.3f, f.rect.right + 0.3f});
            for (const auto& l : map.ladders)
                if (l.storey <= n && l.topStorey > n)
                    tall.push_back({l.rect.left - 0.3f, l.rect.right + 0.3f});
            for (const auto& b : map.bookcases)
                if (b.storey == n && !b.lying)
                    tall.push_back({b.position.x - 3.3f, b.position.x + 0.3f});
            for (float c = innerL + 4 + static_cast<float>((seed + n) % 3); c + half < innerR - 1;
                 c += 7)
                if (free(tall, c - half, c + half)) {
                    paint.place(rooms, window, {c, HouseMap::storeyY(n) + 1.6f}, {1, 1},
                                kOrderWindow);
                    windows[static_cast<size_t>(n)].push_back({c - half, c + half});
                }
        }
    }

    // Slabs along every floor, broken where a pit opens, its edges torn.
    eng::GameObject& structure = art.createChild("Structure");
    eng::SpritePtr slab = paint.sprite("house_slab");
    eng::SpritePtr pitEdge = paint.sprite("house_pit_edge");
    const float slabH = slab ? slab->size().y : 0.75f;
    const float edgeW = pitEdge ? pitEdge->size().x : 0;
    for (const auto& f : map.floors) {
        const float y = HouseMap::storeyY(f.storey);
        std::vector<const HouseMap::Pit*> holes;
        for (const auto& p : map.pits)
            if (p.storey == f.storey) holes.push_back(&p);
        std::sort(holes.begin(), holes.end(),
                  [](auto* a, auto* b) { return a->rect.left < b->rect.left; });
        float from = f.rect.left;
        for (const HouseMap::Pit* p : holes) {
            paint.row(structure, slab, from, p->rect.left - edgeW, y - slabH, kOrderSlab);
            paint.place(structure, pitEdge, {p->rect.left - edgeW / 2, y - slabH}, {1, 1},
                        kOrderPitEdge);
            paint.place(structure, pitEdge, {p->rect.right + edgeW / 2, y - slabH}, {1, 1},
                        kOrderPitEdge, true);
            from = p->rect.right + edgeW;
        }
        paint.row(structure, slab, from, f.rect.right, y - slabH, kOrderSlab);
    }

    // Walls, brick outside and plaster in: the art's outside faces left, so walls
    // on the right half are mirrored. Only the house's own: the map's edges out
    // in the yard stop walkers but show nothing. A wall over a doorway comes
    // down onto the door, so no sky shows between them. The roof over the
    // house itself, with its ends.
    eng::SpritePtr wall = paint.sprite("house_wall");
    eng::SpritePtr door = paint.sprite("house_door");
    for (const auto& s : map.solids) {
        if (!s.wall || &s == roof) continue;
        if (s.rect.right <= outerL + 0.05f || s.rect.left >= outerR - 0.05f) continue;
        float bottom = s.rect.bottom;
        if (const HouseMap::Door* d = doorUnder(map, s); d && door)
            bottom = std::min(bottom, d->position.y + door->size().y);
        paint.column(structure, wall, s.rect.centerX(), bottom, s.rect.top, s.rect.width(),
                     kOrderWall, s.rect.centerX() > map.width / 2);
    }
    const float roofY = roof ? roof->rect.bottom : topLine;
    paint.row(structure, paint.sprite("house_roof"), outerL, outerR, roofY, kOrderRoof);
    if (eng::SpritePtr end = paint.sprite("house_roof_end")) {
        const float w = end->size().x;
        paint.place(structure, end, {outerL - w / 2, roofY}, {1, 1}, kOrderRoof);
        paint.place(structure, end, {outerR + w / 2, roofY}, {1, 1}, kOrderRoof, true);
    }

    // Flights: the ramp pictures lie on the ramps' walking lines exactly; the
    // lower one a shade darker so the two read as doubling back.
    eng::GameObject& stairs = art.createChild("Stairs");
    eng::SpritePtr ramp = paint.sprite("house_stair_ramp");
    eng::SpritePtr landing = paint.sprite("house_stair_landing");
    const eng::Color back{0.78f, 0.78f, 0.84f, 1};
    for (const auto& f : map.flights) {
        const float y0 = HouseMap::storeyY(f.storey);
        const float entry = f.entryX(), inner = f.landingInnerX();
        const float outer = f.entryRight ? f.rect.left : f.rect.right;
        const eng::Vec2 rampScale{std::fabs(inner - entry) * kPpu / kRampRunPx,
                                  (kS / 2) * kPpu / kRampRisePx};
        paint.place(stairs, ramp, {entry, y0}, rampScale, kOrderLowerRamp, inner < entry, back);
        paint.place(stairs, ramp, {inner, y0 + kS / 2}, rampScale, kOrderUpperRamp, entry < inner);
        paint.row(stairs, landing, std::min(inner, outer), std::max(inner, outer),
                  y0 + kS / 2 - kLandingPlankPx / kPpu, kOrderLanding);
    }

    // Ladders: under each ladder object, beside the highlight it switches on.
    eng::SpritePtr ladder = paint.sprite("house_ladder");
    for (const auto& l : map.ladders)
        if (eng::GameObject* o = layoutRoot.find("Ladders/Ladder" + std::to_string(l.id))) {
            eng::GameObject& picture = o->createChild("Picture");
            paint.column(picture, ladder, l.x(), HouseMap::storeyY(l.storey),
                         HouseMap::storeyY(l.topStorey), ladder ? ladder->size().x : 1,
                         kOrderLadder);
        }

    // Doors: an entrance under a wall fills its doorway; a hatch lies flat in the
    // ceiling above the floor it drops onto.
    for (const auto& d : map.doors) {
        eng::GameObject* o =
            layoutRoot.find("Doors/" + (d.name.empty() ? "Door" + std::to_string(d.id) : d.name));
        if (!o || !door) continue;
        eng::GameObject& picture = o->createChild("Picture");
        if (d.fall) {
            const float ceiling = std::max(HouseMap::storeyY(d.storey + 1), d.position.y);
            const float length = 2, thickness = 0.4f;
            paint.place(picture, door, {d.position.x + length / 2, ceiling},
                        {thickness / door->size().x, length / door->size().y}, kOrderDoor, false,
                        eng::Color::white(), 90);
            continue;
        }
        float x = d.position.x;
        for (const auto& s : map.solids)
            if (s.wall && doorUnder(map, s) == &d) x = s.rect.centerX();
        paint.place(picture, door, {x, d.position.y}, {1, 1}, kOrderDoor);
    }

    // Bookcases: the picture shares the bookcase's pivot.
    eng::SpritePtr standing = paint.sprite("bookcase_standing");
    eng::SpritePtr lying = paint.sprite("bookcase_falling_5");
    for (const auto& b : map.bookcases)
        if (eng::GameObject* o = layoutRoot.find("Bookcases/Bookcase" + std::to_string(b.id))) {
            eng::GameObject& picture = o->createChild("Picture");
            paint.place(picture, b.lying ? lying : standing, b.position, {1, 1}, kOrderBookcase);
        }

    // Scenery shows the box that stops shots, as furniture or a crate.
    eng::GameObject& props = art.createChild("Props");
    for (const auto& s : map.solids) {
        if (s.wall) continue;
        const float w = s.rect.width(), h = s.rect.top - s.rect.bottom;
        std::string name;
        if (s.hitSound == "metal" || s.hitSound == "concrete" || s.hitSound == "brick")
            name = "prop_crate";
        else if (h > w * 1.3f)
            name = "prop_clock";
        else if (w > 2.4f)
            name = "prop_sofa";
        else
            name = "prop_table";
        eng::SpritePtr sp = paint.sprite(name);
        if (!sp) sp = paint.sprite("prop_table");
        if (!sp) continue;
        paint.place(props, sp, {s.rect.centerX(), s.rect.bottom},
                    {w / sp->size().x, h / sp->size().y}, kOrderScenery);
    }

    // A few props where the floor is free, chosen in turn, never near anything
    // the hero uses.
    const char* kProps[] = {"prop_plant", "prop_lamp", "prop_chair",
                            "prop_clock", "prop_sofa", "prop_plant"};
    for (int n = 0; n < storeys; ++n) {
        std::vector<Span> taken = takenOn(map, n, 0.6f);
        int pick = seed + n * 2;
        for (float c = innerL + 2 + static_cast<float>((seed + n) % 4); c < innerR - 2; c += 5) {
            eng::SpritePtr sp = paint.sprite(kProps[pick % 6]);
            if (!sp) continue;
            const float half = sp->size().x / 2;
            if (c - half < innerL + 0.5f || c + half > innerR - 0.5f ||
                !free(taken, c - half, c + half))
                continue;
            // A tall prop would hide a window.
            if (sp->size().y > 1.6f && !free(windows[static_cast<size_t>(n)], c - half, c + half))
                continue;
            paint.place(props, sp, {c, HouseMap::storeyY(n)}, {1, 1}, kOrderProp);
            taken.push_back({c - half - 2, c + half + 2});
            ++pick;
        }
    }
}

}  // namespace vastyn
