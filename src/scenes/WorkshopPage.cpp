/*
 * Turns the workshop section of the menu JSON into a WorkshopPage, reporting problems to the
 * ContentReader and going on with the next part, so one pass can list several mistakes. The canvas
 * layout is checked first, then the tabs, stats, markers, fragments, background and picture scale
 * in turn. After errors the page may be only partly filled, so it is the reader's errors that tell
 * whether it can be used. textKeys() and sprites() walk the filled page and pair each name with
 * its place in the JSON, and so belong after read().
 */
#include "scenes/WorkshopPage.hpp"

#include "scenes/UiLayout.hpp"
#include "weapons/WeaponsContent.hpp"

namespace vastyn {
namespace {

using Json = ContentReader::Json;

// Returns the complete list or an empty one, never part of it. A count of 0 accepts one or more
// sprites; another count must match exactly, so 4 names with a count of 5 give an error and an
// empty result. A missing key gets the same error as a wrong type.
std::vector<std::string> spriteList(ContentReader& r, const Json& j, const char* key,
                                    const std::string& where, size_t count) {
    std::vector<std::string> out;
    auto it = j.find(key);
    // The end test has to come first, since the later tests dereference the iterator. The last
    // test matters for a count of 0, where an empty array would otherwise pass.
    const bool fits =
        it != j.end() && it->is_array() && (count == 0 || it->size() == count) && !it->empty();
    if (!fits) {
        r.error(ContentReader::join(where, key),
                count ? "must list " + std::to_string(count) + " sprites, one per class"
                      : std::string("must list at least one sprite"));
        return out;
    }
    for (const Json& s : *it) {
        // The first bad entry ends the check, so a list reports one error however many entries are
        // wrong.
        if (!s.is_string() || s.get<std::string>().empty()) {
            r.error(ContentReader::join(where, key), "must hold sprites named \"atlas/sprite\"");
            return {};
        }
        out.push_back(s.get<std::string>());
    }
    return out;
}

// Every element the workshop's builder looks for.
void requireLayout(ContentReader& r, const UiElement& c) {
    // Paths are built up from these prefixes; a renamed parent in the layout needs a change in one
    // place here. The last argument of each check is the kind of element wanted.
    const std::string m = "Main_Canvas/Weapons/WeaponsMenu";
    const std::string s = m + "/Showcase";
    const std::string a = s + "/Availability";
    using L = UiLayout;
    L::require(r, c, "Main_Canvas/Weapons/Background/Images", L::kAny);
    L::require(r, c, m + "/Catalogue", L::kAny);
    for (int k = 0; k < WeaponsContent::kClasses; ++k)
        L::require(r, c, m + "/Tabs/Tab" + std::to_string(k), L::kButton);
    L::require(r, c, m + "/Previous", L::kButton);
    L::require(r, c, m + "/Next", L::kButton);
    L::require(r, c, s + "/ClassName", L::kText);
    L::require(r, c, a + "/LockArea", L::kAny);
    L::require(r, c, a + "/LockArea/Padlock/Lock", L::kAny);
    L::require(r, c, a + "/LockArea/Padlock/Unlock", L::kAny);
    L::require(r, c, a + "/LockArea/Text", L::kText);
    L::require(r, c, a + "/Fragments", L::kAny);
    L::require(r, c, a + "/BuyButton", L::kButton);
    L::require(r, c, a + "/BuyButton/Price", L::kText);
    L::require(r, c, a + "/SelectButton", L::kButton);
    L::require(r, c, s + "/BigWeapon", L::kAny);
    L::require(r, c, m + "/Backdrop", L::kButton);
    L::require(r, c, s + "/Upgrade/Info/Text", L::kText);
    L::require(r, c, s + "/Upgrade/ButtonUpgrade", L::kButton);
    L::require(r, c, s + "/Upgrade/ButtonUpgrade/Price", L::kText);
    L::require(r, c, s + "/Stats/Title", L::kText);
    // With k = 2 this asks for ".../Showcase/Stats/Field2" and its two texts, Value and
    // UpgradeValue.
    for (int k = 0; k < 4; ++k) {
        const std::string f = s + "/Stats/Field" + std::to_string(k);
        L::require(r, c, f, L::kAny);
        L::require(r, c, f + "/Value", L::kText);
        L::require(r, c, f + "/UpgradeValue", L::kText);
    }
    const std::string e = s + "/EliteStatus";
    L::require(r, c, e + "/Crystal", L::kAny);
    L::require(r, c, e + "/Star", L::kAny);
    L::require(r, c, e + "/QuestionMark", L::kButton);
    L::require(r, c, e + "/BlackBackground", L::kAny);
    L::require(r, c, e + "/BlackBackground/TextField", L::kAny);
    L::require(r, c, e + "/BlackBackground/TextField/Description", L::kText);
    L::require(r, c, e + "/BlackBackground/TextField/ButtonExit", L::kButton);
}

}  // namespace

// Expects a fresh `out`: tabs and fragments are appended, so a second read into the same page
// would double them, while the sprite lists are replaced.
void WorkshopPage::read(ContentReader& r, const Json& j, const UiElement& canvas,
                        WorkshopPage& out) {
    const std::string w = "workshop";
    // Done before the section is looked at, so layout mistakes are reported even when the section
    // is not an object.
    requireLayout(r, canvas);
    if (!r.isObject(j, w)) return;
    r.onlyKeys(j, {"tabs", "stats", "markers", "fragments", "background", "pictureScale"}, w);

    auto tabs = j.find("tabs");
    if (tabs == j.end() || !tabs->is_array() ||
        tabs->size() != static_cast<size_t>(WeaponsContent::kClasses)) {
        r.error(w + ".tabs", "must list 5 tabs, one per class");
    } else {
        for (size_t k = 0; k < tabs->size(); ++k) {
            const std::string at = w + ".tabs[" + std::to_string(k) + "]";
            const Json& t = (*tabs)[k];
            // A tab that is not an object is skipped and those after it move down: if tab 1 is
            // bad, tab 2 of the JSON lands at index 1. Messages keep the JSON's own index.
            if (!r.isObject(t, at)) continue;
            r.onlyKeys(t, {"sprite0", "sprite1", "name"}, at);
            // The order follows the fields of Tab: not chosen, chosen, name.
            out.tabs.push_back({r.string(t, "sprite0", at, true), r.string(t, "sprite1", at, true),
                                r.string(t, "name", at, true)});
        }
    }

    const std::string st = w + ".stats";
    if (auto it = j.find("stats"); it == j.end()) {
        r.error(w, "\"stats\" is missing");
    } else if (r.isObject(*it, st)) {
        r.onlyKeys(*it, {"notBought", "bought", "chosen", "textNotBought", "textBought"}, st);
        out.statNotBought = r.string(*it, "notBought", st, true);
        out.statBought = spriteList(r, *it, "bought", st, WeaponsContent::kClasses);
        out.statChosen = spriteList(r, *it, "chosen", st, WeaponsContent::kClasses);
        // The colour already in `out` is passed along as the fallback, which keeps the defaults in
        // the header.
        out.textNotBought = r.color(*it, "textNotBought", st, out.textNotBought);
        out.textBought = r.color(*it, "textBought", st, out.textBought);
    }

    const std::string mk = w + ".markers";
    if (auto it = j.find("markers"); it == j.end()) {
        r.error(w, "\"markers\" is missing");
    } else if (r.isObject(*it, mk)) {
        r.onlyKeys(*it, {"plus", "mark", "template"}, mk);
        out.markerPlus = r.string(*it, "plus", mk, true);
        out.markerMark = r.string(*it, "mark", mk, true);
        // Asked before the lookup because operator[] on a const JSON object is undefined for a
        // missing key.
        if (it->contains("template")) {
            out.marker = UiLayout::parse(r, (*it)["template"], mk + ".template");
            if (!out.marker.find("Element") || !out.marker.find("Element")->button)
                r.error(mk + ".template", "needs a child button \"Element\"");
        } else {
            r.error(mk, "\"template\" is missing");
        }
    }

    if (auto it = j.find("fragments"); it == j.end() || !it->is_array()) {
        r.error(w + ".fragments", "must list the point each fragment of the padlock flies towards");
    } else {
        for (size_t k = 0; k < it->size(); ++k) {
            const Json& p = (*it)[k];
            // The size is tested before the two elements are touched. Integers count as numbers
            // too, so [12, -3.5] is accepted.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                r.error(w + ".fragments[" + std::to_string(k) + "]", "must be a point [x, y]");
                continue;
            }
            out.fragments.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        const UiElement* shards =
            canvas.find("Weapons/WeaponsMenu/Showcase/Availability/Fragments");
        // Compares direct children with the points kept, not with those listed. With 10 fragments
        // and 10 points of which one is malformed, the point's own error is followed by "lists 9
        // points for 10 fragments". The comparison is left out when the element is not found,
        // which requireLayout checks for.
        if (shards && shards->children.size() != out.fragments.size())
            r.error(w + ".fragments", "lists " + std::to_string(out.fragments.size()) +
                                          " points for " + std::to_string(shards->children.size()) +
                                          " fragments");
    }

    const std::string bg = w + ".background";
    if (auto it = j.find("background"); it == j.end()) {
        r.error(w, "\"background\" is missing");
    } else if (r.isObject(*it, bg)) {
        r.onlyKeys(*it, {"sprites", "picture"}, bg);
        out.backgroundSprites = spriteList(r, *it, "sprites", bg, 0);
        if (it->contains("picture"))
            out.backgroundPicture = UiLayout::parse(r, (*it)["picture"], bg + ".picture");
        else
            r.error(bg, "\"picture\" is missing");
        // The second test for the key keeps a missing picture to one error instead of adding a
        // complaint about its image.
        if (!out.backgroundPicture.image && it->contains("picture"))
            r.error(bg + ".picture", "needs an \"image\"");
    }

    out.pictureScale = r.number(j, "pictureScale", w, out.pictureScale);
    // Written as a negated range so that a NaN would fail as well; 20 itself passes and 0 does
    // not.
    if (!(out.pictureScale > 0 && out.pictureScale <= 20))
        r.error(w + ".pictureScale", "must be above 0 and at most 20");
}

std::vector<std::pair<std::string, std::string>> WorkshopPage::textKeys() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t k = 0; k < tabs.size(); ++k)
        out.emplace_back(tabs[k].name,
                         "scenes/menu.json at workshop.tabs[" + std::to_string(k) + "]");
    return out;
}

// Covers the names held as strings. Sprites used inside the marker template and the background
// picture are not included, as those are whole UiElements. Names come out even when empty.
std::vector<std::pair<std::string, std::string>> WorkshopPage::sprites() const {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string by = "scenes/menu.json at workshop.";
    for (size_t k = 0; k < tabs.size(); ++k) {
        out.emplace_back(tabs[k].sprite0, by + "tabs[" + std::to_string(k) + "].sprite0");
        out.emplace_back(tabs[k].sprite1, by + "tabs[" + std::to_string(k) + "].sprite1");
    }
    out.emplace_back(statNotBought, by + "stats.notBought");
    for (size_t k = 0; k < statBought.size(); ++k)
        out.emplace_back(statBought[k], by + "stats.bought[" + std::to_string(k) + "]");
    for (size_t k = 0; k < statChosen.size(); ++k)
        out.emplace_back(statChosen[k], by + "stats.chosen[" + std::to_string(k) + "]");
    out.emplace_back(markerPlus, by + "markers.plus");
    out.emplace_back(markerMark, by + "markers.mark");
    for (size_t k = 0; k < backgroundSprites.size(); ++k)
        out.emplace_back(backgroundSprites[k],
                         by + "background.sprites[" + std::to_string(k) + "]");
    return out;
}

}  // namespace vastyn
