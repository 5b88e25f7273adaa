/*
 * Checks a loaded house map against the rules of play and appends one error line for each breach,
 * with positions given in the map's own pixels. The storeys come first: floors() builds a table
 * from storey number to Floor, and the remaining checks run only if that table has no gaps,
 * doubles or wrong numbers. After that the checks are independent of each other, so one run can
 * report faults of many kinds. They look at single objects first, then at distances and overlaps
 * between objects, and last at whether the house hangs together and is closed to shots. The map is
 * only read, never changed.
 */
#include "house/HouseValidator.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "house/HouseFurniture.hpp"
#include "house/HouseZones.hpp"

namespace vastyn {
namespace {

// Half of this is the height one ramp climbs, since a flight goes up by two ramps with a landing
// between them.
constexpr float kS = HouseMap::kStoreyHeight;

// Keeps three significant digits, not three decimals: 35.26 becomes 35.3.
std::string num(float v) {
    std::ostringstream o;
    o.precision(3);
    o << v;
    return o.str();
}

constexpr float kPx = HouseMap::kPixelsPerUnit;

// A length in map pixels, as Tiled shows it.
std::string px(float units) {
    std::ostringstream o;
    // Rounds to a tenth of a pixel, so 12.34 shows as 12.3 and a whole number shows no decimals.
    o << std::round(units * kPx * 10) / 10 << " px";
    return o.str();
}

// True when the intervals cover [from, to] with no gap wider than a hair.
bool covers(std::vector<std::pair<float, float>> spans, float from, float to) {
    // Sorted by their start, the spans can be joined in one pass. Spans 0 to 3, 2 to 5 and 5.005
    // to 9 carry reached to 3, 5 and 9, which covers 0 to 9; if the last began at 5.5 the loop
    // would stop at 5. With no spans, only an empty stretch counts as covered.
    std::sort(spans.begin(), spans.end());
    float reached = from;
    for (auto [a, b] : spans) {
        if (a > reached + 0.01f) break;
        // A span may lie wholly inside an earlier one, so reached must not move back.
        reached = std::max(reached, b);
    }
    return reached >= to - 0.01f;
}

// Holds references to the map and the error list, and pointers to the map's floors, so both must
// outlive it and the map must not change while run() is at work.
class Check {
public:
    Check(const HouseMap& map, std::vector<std::string>& errors) : map_(map), errors_(errors) {}

    void run() {
        // Everything else stands on the storeys: with them wrong, every object
        // on them would be reported again, so the storeys are reported alone.
        if (!floors()) return;
        // From here on byStorey_ is filled and whole, which floorOn() and the checks below count
        // on.
        flights();
        pits();
        ladders();
        doors();
        bookcases();
        heroStart();
        solids();
        spacing();
        zones();
        connected();
        walls();
    }

private:
    void error(const HouseMap::Object& o, const char* type, const std::string& what) {
        errors_.push_back(map_.file + ": object " + std::to_string(o.id) + " (" + type +
                          "): " + what);
    }
    void mapError(const std::string& what) { errors_.push_back(map_.file + ": " + what); }

    // Positions as they stand in the map: pixels, x from the left, y down from the top.
    std::string atX(float x) const { return "x " + px(x); }
    // Heights in the house grow upwards and those in the map downwards, hence the flip: in a map
    // 20 units high, a point at height 5 is shown as 15 units from the top, in pixels.
    std::string atY(float y) const { return "y " + px(map_.height - y); }
    std::string line(int storey) const {
        return "the line of storey " + std::to_string(storey) + " (" +
               atY(HouseMap::storeyY(storey)) + ")";
    }

    // Gives null for a storey below 0 or above the highest floor, so callers may pass a number
    // straight from the map.
    const HouseMap::Floor* floorOn(int storey) const {
        return storey >= 0 && storey < static_cast<int>(byStorey_.size())
                   ? byStorey_[static_cast<size_t>(storey)]
                   : nullptr;
    }
    // A missing floor holds nothing, so null gives false. The hair at both ends lets an object
    // drawn flush with the floor's edge pass in spite of rounding.
    bool onFloor(const HouseMap::Floor* f, float x) const {
        return f && x >= f->rect.left - 0.01f && x <= f->rect.right + 0.01f;
    }
    // The floor `storey`, or an error saying there is none.
    const HouseMap::Floor* needFloor(const HouseMap::Object& o, const char* type, int storey,
                                     const char* what) {
        // The null is passed back after the report. needOnFloor() keeps quiet on null, so one
        // missing floor does not also yield errors about positions on it.
        const HouseMap::Floor* f = floorOn(storey);
        if (!f)
            error(o, type,
                  std::string(what) + " storey " + std::to_string(storey) + ", which has no Floor");
        return f;
    }
    void needSnap(const HouseMap::Object& o, const char* type, float err, const char* edge,
                  int storey) {
        // For edges that should lie on a storey line. Points standing on a floor go through
        // needPointHeight(), which has a tolerance of its own.
        if (err > HouseValidator::kSnapTolerance)
            error(o, type,
                  std::string(edge) + " lies " + px(err) + " from " + line(storey) + "; at most " +
                      px(HouseValidator::kSnapTolerance));
    }
    void needOnFloor(const HouseMap::Object& o, const char* type, const HouseMap::Floor* f, float x,
                     int storey, const char* what) {
        if (f && !onFloor(f, x))
            error(o, type,
                  std::string(what) + " at " + atX(x) + " is off the floor of storey " +
                      std::to_string(storey) + " (" + atX(f->rect.left) + " to " +
                      px(f->rect.right) + ")");
    }
    void needPointHeight(const HouseMap::Object& o, const char* type, int storey) {
        if (o.snapError > HouseValidator::kPointHeight)
            error(o, type,
                  "stands " + px(o.snapError) + " above " + line(storey) +
                      "; put it on the floor (at most " + px(HouseValidator::kPointHeight) +
                      " above)");
    }

    // False when the storeys themselves are wrong: their numbers, doubles, gaps.
    bool floors() {
        if (map_.floors.empty()) {
            mapError("has no Floor");
            return false;
        }
        // Cleared only by faults that spoil the storey table. A poor snap or negative bulletDamage
        // is reported without clearing it, so the other checks still run.
        bool sound = true;
        byStorey_.assign(static_cast<size_t>(HouseValidator::kMaxStorey) + 1, nullptr);
        for (const auto& f : map_.floors) {
            needSnap(f, "Floor", f.snapError, "its bottom edge", f.snappedStorey);
            if (f.bulletDamage < 0) error(f, "Floor", "bulletDamage must not be negative");
            // A floor whose number and line disagree counts where it stands, so
            // the number alone is reported, not a gap and a double besides.
            int storey = f.storey;
            if (f.storey < 0 || f.storey > HouseValidator::kMaxStorey) {
                error(f, "Floor",
                      "storey " + std::to_string(f.storey) + " is outside 0 to " +
                          std::to_string(HouseValidator::kMaxStorey));
                sound = false;
                // A Floor that says storey 3 but stands on the line of storey 2 takes slot 2, so
                // storey 2 is not called empty on top of the error about the number.
                storey = f.snappedStorey;
            } else if (f.storey != f.snappedStorey) {
                error(f, "Floor",
                      "says storey " + std::to_string(f.storey) + " but stands on " +
                          line(f.snappedStorey));
                sound = false;
                storey = f.snappedStorey;
            }
            // The line the floor stands on can itself be out of range, and would then index past
            // the table.
            if (storey < 0 || storey > HouseValidator::kMaxStorey) continue;
            // A reference, so that the assignment below fills the table itself. The first Floor on
            // a storey keeps the slot and later ones are reported against it.
            auto& slot = byStorey_[static_cast<size_t>(storey)];
            if (slot) {
                error(f, "Floor",
                      "storey " + std::to_string(storey) + " has a Floor already (object " +
                          std::to_string(slot->id) + "); one Floor per storey");
                sound = false;
            } else {
                slot = &f;
            }
        }
        while (!byStorey_.empty() && !byStorey_.back()) byStorey_.pop_back();
        // Empty slots above the highest floor are already trimmed, so only gaps below it count:
        // with floors on 0, 1 and 3, storey 2 is reported and storey 4 is not.
        for (size_t s = 0; s < byStorey_.size(); ++s)
            if (!byStorey_[s]) {
                mapError("storey " + std::to_string(s) + " has no Floor");
                sound = false;
            }
        return sound;
    }

    void flights() {
        for (const auto& s : map_.flights) {
            needSnap(s, "Stairs", s.snapError, "its bottom edge", s.storey);
            needSnap(s, "Stairs", s.topError, "its top edge", s.topStorey);
            // The checks after this assume a rise of one storey, so a flight with another rise is
            // left once that is reported.
            if (s.topStorey != s.storey + 1) {
                error(s, "Stairs",
                      "must rise exactly one storey, from " + std::to_string(s.storey) + " to " +
                          std::to_string(s.storey + 1) + ", but its top is on storey " +
                          std::to_string(s.topStorey));
                continue;
            }
            const auto* down = needFloor(s, "Stairs", s.storey, "starts on");
            const auto* up = needFloor(s, "Stairs", s.topStorey, "leads up to");
            // Both storeys must have floor under the whole width of the flight and on as far as
            // apronEndX(), past the entry. A null floor is passed over because needFloor() has
            // reported it.
            for (auto [f, storey] : {std::pair{down, s.storey}, std::pair{up, s.topStorey}}) {
                if (f && (!onFloor(f, s.rect.left) || !onFloor(f, s.rect.right) ||
                          !onFloor(f, s.apronEndX())))
                    error(s, "Stairs",
                          "reaches beyond the floor of storey " + std::to_string(storey) +
                              " (the floor must go on " + px(HouseMap::Flight::kApron) +
                              " past the entry)");
            }
            // What the landing leaves of the width is the horizontal length of each ramp, as both
            // ramps lie over the same stretch.
            float run = s.rect.width() - s.landingWidth;
            if (s.landingWidth < HouseValidator::kMinLandingWidth)
                error(s, "Stairs",
                      "landingWidth must be at least " + px(HouseValidator::kMinLandingWidth) +
                          ", not " + px(s.landingWidth));
            // Each ramp climbs half a storey over the run, so its slope is (kS / 2) / run. The
            // steepest allowed angle turns that into a shortest run; a limit of 45 degrees, for
            // instance, would ask for a run of half a storey. The message adds the landing back
            // and rounds up, to give a width that passes.
            float minRun = (kS / 2) / std::tan(HouseValidator::kMaxRampDegrees * eng::kDeg2Rad);
            if (run < minRun)
                error(s, "Stairs",
                      "its ramps are steeper than " + num(HouseValidator::kMaxRampDegrees) +
                          " degrees; make it at least " +
                          num(std::ceil((minRun + s.landingWidth) * HouseMap::kPixelsPerUnit)) +
                          " px wide");
        }
        // Ramps of one storey share their physics layers: they must not overlap.
        for (size_t i = 0; i < map_.flights.size(); ++i)
            for (size_t j = i + 1; j < map_.flights.size(); ++j) {
                const auto& a = map_.flights[i];
                const auto& b = map_.flights[j];
                // Flights that merely touch side by side pass, thanks to the 0.01 allowance. The
                // error goes to the later of the two in the list and names the earlier.
                if (a.storey == b.storey && a.rect.left < b.rect.right - 0.01f &&
                    b.rect.left < a.rect.right - 0.01f)
                    error(b, "Stairs",
                          "overlaps object " + std::to_string(a.id) + " (Stairs) on storey " +
                              std::to_string(a.storey));
            }
    }

    void pits() {
        for (const auto& p : map_.pits) {
            needSnap(p, "Pit", p.snapError, "its bottom edge", p.storey);
            const auto* f = needFloor(p, "Pit", p.storey, "is in");
            // A pit on storey 2 may drop to 1 or 0. With any other target there is no landing
            // floor to test, so the rest is skipped.
            if (p.toStorey < 0 || p.toStorey >= p.storey) {
                error(p, "Pit",
                      "toStorey " + std::to_string(p.toStorey) + " must be a storey below " +
                          std::to_string(p.storey));
                continue;
            }
            const auto* to = needFloor(p, "Pit", p.toStorey, "drops to");
            if (p.rect.width() < 1.0f)
                error(p, "Pit",
                      "must be at least " + px(1.0f) + " wide, not " + px(p.rect.width()));
            // The edge is tested on the pit's own floor and landX on the floor below, as the two
            // floors may differ in width.
            needOnFloor(p, "Pit", f, p.edgeX(), p.storey, "its edge");
            needOnFloor(p, "Pit", to, p.landX, p.toStorey, "landX");
        }
    }

    void ladders() {
        for (const auto& l : map_.ladders) {
            needSnap(l, "Ladder", l.snapError, "its bottom edge", l.storey);
            needSnap(l, "Ladder", l.topError, "its top edge", l.topStorey);
            // Unlike a flight, a ladder may pass several storeys; it only has to go up. Just the
            // storeys at its two ends need a floor at its position.
            if (l.topStorey <= l.storey) {
                error(l, "Ladder", "its top must be on a storey above its foot");
                continue;
            }
            const auto* a = needFloor(l, "Ladder", l.storey, "stands on");
            const auto* b = needFloor(l, "Ladder", l.topStorey, "leads up to");
            needOnFloor(l, "Ladder", a, l.x(), l.storey, "its foot");
            needOnFloor(l, "Ladder", b, l.x(), l.topStorey, "its top");
            if (l.rect.width() < 0.5f || l.rect.width() > 2.0f)
                error(l, "Ladder",
                      "should be about " + px(1.0f) + " wide, not " + px(l.rect.width()));
        }
    }

    void doors() {
        int ordinary = 0, boss = 0;
        for (const auto& d : map_.doors) {
            (d.boss ? boss : ordinary)++;
            const auto* f = needFloor(d, "Door", d.storey, "opens onto");
            // A falling door hangs above its storey, so the height test for a standing door would
            // be wrong for it. What has to be on the floor is the spot it drops onto.
            if (d.fall) {
                if (d.snapError <= 0.0f)
                    error(d, "Door", "a falling door must be above the floor it drops onto");
                needOnFloor(d, "Door", f, d.landX, d.storey, "landX");
            } else {
                needPointHeight(d, "Door", d.storey);
                needOnFloor(d, "Door", f, d.position.x, d.storey, "the door");
                // The offset is signed: a door at 10 with an offset of -1.5 brings zombies in at
                // 8.5, and that point must be on the floor as well.
                if (d.spawnOffset == 0.0f)
                    error(d, "Door",
                          "spawnOffset must not be 0: zombies would appear in the doorway");
                else
                    needOnFloor(d, "Door", f, d.position.x + d.spawnOffset, d.storey,
                                "the spawn point");
            }
        }
        // Doors are counted even if their own checks failed, so a misplaced door does not also
        // make the house seem to have none.
        if (ordinary == 0)
            mapError("has no Door for zombies to come in by (boss doors do not count)");
        if (boss > 1) mapError("has " + std::to_string(boss) + " boss doors; the boss has one");
    }

    void bookcases() {
        for (const auto& b : map_.bookcases) {
            const auto* f = needFloor(b, "Bookcase", b.storey, "stands on");
            needPointHeight(b, "Bookcase", b.storey);
            needOnFloor(b, "Bookcase", f, b.position.x, b.storey, "the bookcase");
            // The tests below need the floor's extent.
            if (!f) continue;
            // The lying case reaches down into a flight climbing to its floor from
            // below: near the top of its upper ramp a walker's head would meet it.
            const float half = HouseFurniture::kLyingWidth / 2 + HouseValidator::kHeadRoomSide;
            for (const auto& s : map_.flights) {
                if (s.storey + 1 != b.storey) continue;
                // Negative when the landing lies left of the entry. The sign carries into low, and
                // the min and max below put the stretch in order for either direction.
                const float run = s.landingInnerX() - s.entryX();
                // The upper ramp ends at the entry, level with the bookcase's floor, and sinks by
                // kS / 2 over the run. Going back from the entry, low is where it has sunk by
                // kHeadRoom; between the two a walker has less room than that overhead. If
                // kHeadRoom were a quarter of kS / 2, this would be the quarter of the run nearest
                // the entry.
                const float low = s.entryX() + run * (HouseValidator::kHeadRoom / (kS / 2));
                const float l = std::min(s.entryX(), low), r = std::max(s.entryX(), low);
                if (b.position.x - half < r && l < b.position.x + half)
                    error(b, "Bookcase",
                          "lying, it would hang over the top of Stairs " + std::to_string(s.id) +
                              " (" + atX(l) + " to " + px(r) +
                              "), where walkers coming up would bump into it; move it " + px(half) +
                              " clear of that");
            }
            // A zombie that meets the lying case is set down this far beyond it.
            for (float side : {-1.0f, 1.0f}) {
                // Both sides are tested, since a zombie may come from either.
                const float x = b.position.x + side * HouseValidator::kBookcaseClimb;
                const char* where = side < 0 ? "left" : "right";
                if (!onFloor(f, x)) {
                    error(b, "Bookcase",
                          std::string("a zombie climbing over it lands at ") + atX(x) + " (" +
                              px(HouseValidator::kBookcaseClimb) + " to its " + where +
                              "), off the floor of storey " + std::to_string(b.storey));
                    continue;
                }
                const float y0 = HouseMap::storeyY(b.storey);
                // Only a Wall that reaches into the band from 0.1 to 2 units above the floor is in
                // the way. One that begins 2 units up or higher leaves room, and Scenery is
                // ignored.
                for (const auto& w : map_.solids)
                    if (w.wall && w.rect.left < x && x < w.rect.right &&
                        w.rect.bottom < y0 + 2.0f && w.rect.top > y0 + 0.1f)
                        error(b, "Bookcase",
                              std::string("a zombie climbing over it lands at ") + atX(x) + " (" +
                                  px(HouseValidator::kBookcaseClimb) + " to its " + where +
                                  "), inside Wall " + std::to_string(w.id));
            }
        }
    }

    void heroStart() {
        if (map_.heroStarts.empty()) mapError("has no HeroStart");
        for (size_t i = 0; i < map_.heroStarts.size(); ++i) {
            const auto& h = map_.heroStarts[i];
            // An extra HeroStart is reported and still has its own position checked below.
            if (i > 0) error(h, "HeroStart", "a house has one HeroStart");
            const auto* f = needFloor(h, "HeroStart", h.storey, "stands on");
            needPointHeight(h, "HeroStart", h.storey);
            needOnFloor(h, "HeroStart", f, h.position.x, h.storey, "the hero");
        }
    }

    void solids() {
        // Zero is allowed; only negative values are refused.
        for (const auto& s : map_.solids)
            if (s.bulletDamage < 0)
                error(s, s.wall ? "Wall" : "Scenery", "bulletDamage must not be negative");
    }

    // Things a walker meets on a storey; each gets a zone or a trigger of its own.
    struct Stop {
        int storey;
        float x;
        // Tells objects apart by address, so an object's own stops are not measured against each
        // other.
        const HouseMap::Object* obj;
        const char* type;
        const char* what;
        // Set for the two ends of a flight and null for the rest. Together with top it lets
        // spacing() recognise stacked flights.
        const HouseMap::Flight* flight = nullptr;
        bool top = false;
    };

    void spacing() {
        std::vector<Stop> stops;
        for (const auto& s : map_.flights) {
            // Foot and top share one x because the second ramp comes back over the first, so the
            // flight ends right above where it began.
            stops.push_back({s.storey, s.entryX(), &s, "Stairs", "foot", &s, false});
            stops.push_back({s.storey + 1, s.entryX(), &s, "Stairs", "top", &s, true});
        }
        for (const auto& l : map_.ladders) {
            stops.push_back({l.storey, l.x(), &l, "Ladder", "foot"});
            stops.push_back({l.topStorey, l.x(), &l, "Ladder", "top"});
        }
        for (const auto& p : map_.pits) {
            // A pit counts on two storeys: its edge on the one it is in, its landing on the one it
            // drops to.
            stops.push_back({p.storey, p.edgeX(), &p, "Pit", "edge"});
            stops.push_back({p.toStorey, p.landX, &p, "Pit", "landing"});
        }
        for (const auto& d : map_.doors)
            stops.push_back({d.storey, d.landingX(), &d, "Door", d.fall ? "landing" : "door"});
        for (const auto& b : map_.bookcases)
            stops.push_back({b.storey, b.position.x, &b, "Bookcase", "bookcase"});
        // Starting j after i takes each pair once. The later stop gets the error and the earlier
        // is named in it.
        for (size_t i = 0; i < stops.size(); ++i)
            for (size_t j = i + 1; j < stops.size(); ++j) {
                const Stop& a = stops[i];
                const Stop& b = stops[j];
                // A pit whose toStorey is its own storey has two stops on one floor. pits() has
                // reported it already, so it is not measured against itself.
                if (a.storey != b.storey || a.obj == b.obj) continue;
                float dx = std::fabs(a.x - b.x);
                // A distance of exactly kMinSpacing is enough.
                if (dx >= HouseValidator::kMinSpacing) continue;
                // Stacked flights: the top of one and the foot of the next may
                // share one spot (one zone serves both) if they run the same way.
                if (a.flight && b.flight && a.top != b.top && dx < 0.05f &&
                    a.flight->entryRight == b.flight->entryRight)
                    continue;
                error(*b.obj, b.type,
                      std::string("its ") + b.what + " is " + px(dx) + " from the " + a.what +
                          " of object " + std::to_string(a.obj->id) + " (" + a.type +
                          ") on storey " + std::to_string(a.storey) + "; keep them at least " +
                          px(HouseValidator::kMinSpacing) + " apart" +
                          (a.flight && b.flight
                               ? " or stack the flights on one spot, running the same way"
                               : ""));
            }
    }

    // The zones of a storey never overlap: disabling the feet inside one zone
    // reports its exit at once, and two zones at one spot would both act. Nor
    // does anyone land from a pit or a hatch where a zone would catch him.
    void zones() {
        const std::vector<HouseZones::Zone> zones = HouseZones::layout(map_);
        // A zone refers to its source by index into the map's lists. Ladder and pit are tried
        // before flight, so a zone with neither is taken to be a flight's; typeOf must keep the
        // same order or the messages would name the wrong type.
        auto idOf = [&](const HouseZones::Zone& z) -> const HouseMap::Object& {
            if (z.ladder != HouseZones::kNone) return map_.ladders[z.ladder];
            if (z.pit != HouseZones::kNone) return map_.pits[z.pit];
            return map_.flights[z.flight];
        };
        auto typeOf = [](const HouseZones::Zone& z) {
            return z.ladder != HouseZones::kNone ? "Ladder"
                   : z.pit != HouseZones::kNone  ? "Pit"
                                                 : "Stairs";
        };
        for (size_t i = 0; i < zones.size(); ++i)
            for (size_t j = i + 1; j < zones.size(); ++j) {
                const auto& a = zones[i].rect;
                const auto& b = zones[j].rect;
                // The comparisons are strict, so zones that only share an edge do not count as
                // overlapping.
                if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                    error(idOf(zones[j]), typeOf(zones[j]),
                          std::string("its ") + zones[j].what() + " overlaps the " +
                              zones[i].what() + " of object " + std::to_string(idOf(zones[i]).id) +
                              " (" + typeOf(zones[i]) + ") at " + atX(zones[i].x()) +
                              "; move them apart");
            }
        // A bookcase's trigger is a zone too. Feet in two at once would have one
        // clear the other's action as they leave it: a foot's width between them.
        const float gap = 2 * HouseZones::kFeetRadius;
        struct Span {
            const HouseMap::Bookcase* b;
            float left, right, y;
        };
        std::vector<Span> triggers;
        for (const auto& b : map_.bookcases)
            triggers.push_back({&b,
                                b.position.x + (b.lying ? -HouseFurniture::kTriggerRight
                                                        : HouseFurniture::kTriggerLeft),
                                b.position.x + HouseFurniture::kTriggerRight,
                                HouseMap::storeyY(b.storey)});
        // Widens the trigger by gap on both sides and treats it as 2.5 units high from its floor.
        // The height test keeps objects on other storeys out: something that ends at or below the
        // floor line does not count as near.
        auto near = [&](const Span& t, float l, float r, float bottom, float top) {
            return t.left - gap < r && l < t.right + gap && t.y < top && bottom < t.y + 2.5f;
        };
        for (size_t i = 0; i < triggers.size(); ++i) {
            const Span& t = triggers[i];
            const std::string mine =
                "where the hero stands to use it (" + atX(t.left) + " to " + px(t.right) + ")";
            for (const auto& z : zones)
                if (near(t, z.rect.left, z.rect.right, z.rect.bottom, z.rect.top))
                    error(*t.b, "Bookcase",
                          mine + " lies within " + px(gap) + " of the " + z.what() + " of object " +
                              std::to_string(idOf(z).id) + " (" + typeOf(z) + ") at " + atX(z.x()) +
                              "; move them apart");
            // Only earlier triggers are looked at, so each pair of bookcases is reported once, on
            // the later one.
            for (size_t j = 0; j < i; ++j)
                if (near(t, triggers[j].left, triggers[j].right, triggers[j].y,
                         triggers[j].y + 2.5f))
                    error(*t.b, "Bookcase",
                          mine + " lies within " + px(gap) + " of Bookcase " +
                              std::to_string(triggers[j].b->id) + "'s; move them apart");
        }
        struct Landing {
            const HouseMap::Object* obj;
            const char* type;
            int storey;
            float x;
        };
        // Gathers the places where someone comes down from above: under pits and under falling
        // doors. Ordinary doors are left out, as nobody drops from them.
        std::vector<Landing> landings;
        for (const auto& p : map_.pits) landings.push_back({&p, "Pit", p.toStorey, p.landX});
        for (const auto& d : map_.doors)
            if (d.fall) landings.push_back({&d, "Door", d.storey, d.landX});
        for (const Landing& l : landings) {
            const float y = HouseMap::storeyY(l.storey);
            for (const auto& z : zones) {
                // Half the zone's width plus the radius of the feet, so that the feet stay clear
                // and not just their middle. For a zone 1 unit wide that is 0.5 plus the radius.
                const float reach = z.rect.width() / 2 + HouseZones::kFeetRadius;
                if (y > z.rect.bottom && y < z.rect.top && std::fabs(l.x - z.x()) < reach)
                    error(*l.obj, l.type,
                          "lands at " + atX(l.x) + ", inside the " + z.what() + " of object " +
                              std::to_string(idOf(z).id) + " (" + typeOf(z) + "); land at least " +
                              px(reach) + " from " + atX(z.x()));
            }
        }
    }

    void connected() {
        // Joining each storey to the next is enough to link them all: three storeys need flights
        // from 0 to 1 and from 1 to 2. A house of one storey needs none. Ladders and pits do not
        // count here.
        for (int s = 0; s + 1 < static_cast<int>(byStorey_.size()); ++s) {
            bool joined = std::any_of(
                map_.flights.begin(), map_.flights.end(),
                [&](const HouseMap::Flight& f) { return f.storey == s && f.topStorey == s + 1; });
            if (!joined)
                mapError("no Stairs join storeys " + std::to_string(s) + " and " +
                         std::to_string(s + 1) +
                         "; zombies and the boss only walk between storeys by stairs");
        }
    }

    void walls() {
        // Shots are stopped by Walls and Scenery alike, walkers by Walls alone, so the floor ends
        // are tested against walls and the outer shell against shields.
        std::vector<const HouseMap::Solid*> walls, shields;
        for (const auto& s : map_.solids) {
            shields.push_back(&s);
            if (s.wall) walls.push_back(&s);
        }
        // Each floor's ends: a wall there keeps walkers from running off.
        for (const auto* f : byStorey_) {
            if (!f) continue;
            float y0 = HouseMap::storeyY(f->storey);
            for (bool left : {true, false}) {
                float x = left ? f->rect.left : f->rect.right;
                bool closed =
                    std::any_of(walls.begin(), walls.end(), [&](const HouseMap::Solid* w) {
                        bool touches = w->rect.left <= x + 0.01f && w->rect.right >= x - 0.01f;
                        // A single wall must do this alone, from at most 0.3 above the floor to at
                        // least 2.5. With the floor at 4, a wall from 4.2 to 6.6 closes the end,
                        // while two stacked walls of 1.5 each do not.
                        return touches && w->rect.bottom <= y0 + 0.3f && w->rect.top >= y0 + 2.5f;
                    });
                if (!closed)
                    error(*f, "Floor",
                          std::string("no Wall closes its ") + (left ? "left" : "right") +
                              " end; walkers would run off it");
            }
        }
        // The outermost walls and the roof: no shot may leave the house.
        float xmin = 1e9f, xmax = -1e9f, ytop = 0;
        // floors() has made sure there is at least one floor, so the starting values for the sides
        // are always replaced.
        for (const auto& f : map_.floors) {
            xmin = std::min(xmin, f.rect.left);
            xmax = std::max(xmax, f.rect.right);
            ytop = std::max(ytop, f.rect.top);
        }
        for (bool left : {true, false}) {
            float x = left ? xmin : xmax;
            // Here, unlike at the floor ends, several solids may close the side together, one
            // above the other, as long as covers() finds no gap between them.
            std::vector<std::pair<float, float>> spans;
            for (const auto* s : shields)
                if (s->rect.left <= x + 0.01f && s->rect.right >= x - 0.01f)
                    spans.emplace_back(s->rect.bottom, s->rect.top);
            if (!covers(spans, 0.0f, ytop))
                mapError(std::string("the ") + (left ? "left" : "right") +
                         " side of the house at " + atX(x) +
                         " is not closed by walls from the ground (" + atY(0) + ") up to " +
                         atY(ytop) + "; shots would leave the house");
        }
        // A solid belongs to the roof if it begins no more than 0.5 above the top of the highest
        // floor and does not end below it. Several pieces side by side may span the width between
        // them.
        std::vector<std::pair<float, float>> roof;
        for (const auto* s : shields)
            if (s->rect.bottom <= ytop + 0.5f && s->rect.top >= ytop - 0.01f)
                roof.emplace_back(s->rect.left, s->rect.right);
        if (!covers(roof, xmin, xmax))
            mapError("no roof (Wall or Scenery at " + atY(ytop) +
                     ", the top of the highest Floor) spans " + atX(xmin) + " to " + px(xmax) +
                     "; shots would leave the house");
        // The sides are only tested from the ground up, so the ground floor itself has to close
        // the house from below, reaching both outermost floor ends within a hair.
        const auto* ground = floorOn(0);
        if (ground && (ground->rect.left > xmin + 0.01f || ground->rect.right < xmax - 0.01f))
            error(*ground, "Floor",
                  "the ground floor must span the whole house (" + atX(xmin) + " to " + px(xmax) +
                      "), or shots would leave under it");
    }

    const HouseMap& map_;
    std::vector<std::string>& errors_;
    // Indexed by storey, pointing into map_.floors. Once floors() has returned true, no slot is
    // null, the last one is the highest storey and each Floor's own number equals its index.
    std::vector<const HouseMap::Floor*> byStorey_;
};

}  // namespace

// Adds to the list without clearing it, so errors from loading the map stay in front. A caller
// that wants to know whether this step found anything must compare the size before and after.
void HouseValidator::validate(const HouseMap& map, std::vector<std::string>& errors) {
    Check(map, errors).run();
}

}  // namespace vastyn
