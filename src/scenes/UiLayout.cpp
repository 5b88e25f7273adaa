/*
 * Turns canvas layouts from JSON into live UI objects in separate stages. parse reads JSON into a
 * UiElement tree and reports mistakes to the ContentReader, require checks that the tree has the
 * elements and parts that code depends on, and build creates the objects with their components.
 * The tree is the only thing passed between the stages, and build does no checking of its own, so
 * a layout should have gone through parse first. Toggles and sliders refer to their children by
 * path, which is why children are handled before them in both parse and build.
 */
#include "scenes/UiLayout.hpp"

#include <map>

#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "scenes/SceneAssets.hpp"

namespace vastyn {
namespace {

using Json = ContentReader::Json;

// Built on the first call and shared afterwards. The names are matched exactly, including case.
const std::map<std::string, eng::TextAlign>& alignments() {
    static const std::map<std::string, eng::TextAlign> m = {
        {"UpperLeft", eng::TextAlign::UpperLeft},
        {"UpperCenter", eng::TextAlign::UpperCenter},
        {"UpperRight", eng::TextAlign::UpperRight},
        {"MiddleLeft", eng::TextAlign::MiddleLeft},
        {"MiddleCenter", eng::TextAlign::MiddleCenter},
        {"MiddleRight", eng::TextAlign::MiddleRight},
        {"LowerLeft", eng::TextAlign::LowerLeft},
        {"LowerCenter", eng::TextAlign::LowerCenter},
        {"LowerRight", eng::TextAlign::LowerRight},
    };
    return m;
}

// Keys that are left out keep the defaults of UiElement::Rect, and a block that is not an object
// gives those defaults as a whole.
UiElement::Rect parseRect(ContentReader& r, const Json& j, const std::string& where) {
    UiElement::Rect rect;
    if (!r.isObject(j, where)) return rect;
    r.onlyKeys(j, {"stretch", "anchorMin", "anchorMax", "pivot", "position", "size"}, where);
    // Read first because it only changes the defaults for the keys below, which can still override
    // it. "stretch": true with "size": [0, -80] gives anchors (0,0) to (1,1) and size (0,-80);
    // without "size" it would be (0,0) instead of (100,100).
    if (r.boolean(j, "stretch", where, false)) {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
    }
    rect.anchorMin = r.vec2(j, "anchorMin", where, rect.anchorMin);
    rect.anchorMax = r.vec2(j, "anchorMax", where, rect.anchorMax);
    rect.pivot = r.vec2(j, "pivot", where, rect.pivot);
    rect.position = r.vec2(j, "position", where, rect.position);
    rect.size = r.vec2(j, "size", where, rect.size);
    return rect;
}

}  // namespace

// Calls itself for each child. It carries on after a mistake and still returns an element, so one
// pass can report several problems. A non-object gives a default element with an empty name.
UiElement UiLayout::parse(ContentReader& r, const Json& j, const std::string& where) {
    UiElement e;
    if (!r.isObject(j, where)) return e;
    r.onlyKeys(j,
               {"name", "active", "rect", "canvas", "image", "text", "button", "toggle", "slider",
                "children"},
               where);
    // The fallback "?" keeps the places named in later messages readable when the name is missing.
    e.name = r.string(j, "name", where, true, "?");
    // Each level adds its quoted name, and children receive this string as their own starting
    // place, so a message deep in the tree shows the whole chain of parents.
    const std::string at = where + " \"" + e.name + "\"";
    e.active = r.boolean(j, "active", at, true);
    if (j.contains("rect")) e.rect = parseRect(r, j["rect"], at + ".rect");
    if (j.contains("canvas")) {
        const std::string w = at + ".canvas";
        if (r.isObject(j["canvas"], w)) {
            r.onlyKeys(j["canvas"], {"sortingOrder"}, w);
            e.canvasSortingOrder = r.integer(j["canvas"], "sortingOrder", w, 0, -32768);
        }
    }
    if (j.contains("image")) {
        const std::string w = at + ".image";
        UiElement::Image img;
        if (r.isObject(j["image"], w)) {
            r.onlyKeys(j["image"], {"color", "sprite", "raycastTarget", "type", "fillAmount"}, w);
            img.color = r.color(j["image"], "color", w, img.color);
            img.sprite = r.string(j["image"], "sprite", w, false);
            img.raycastTarget = r.boolean(j["image"], "raycastTarget", w, true);
            const std::string type = r.string(j["image"], "type", w, false, "simple");
            if (type == "sliced")
                img.type = UiElement::Image::Type::Sliced;
            else if (type == "filled")
                img.type = UiElement::Image::Type::Filled;
            else if (type != "simple")
                r.error(ContentReader::join(w, "type"),
                        "unknown image type \"" + type + "\" (simple, sliced or filled)");
            img.fillAmount = r.number(j["image"], "fillAmount", w, img.fillAmount);
            if (img.fillAmount < 0 || img.fillAmount > 1)
                r.error(ContentReader::join(w, "fillAmount"), "must be from 0 to 1");
        }
        // Set even when the block was malformed, so the element still counts as having an image
        // and require does not complain a second time. Text, toggle and slider do the same.
        e.image = img;
    }
    if (j.contains("text")) {
        const std::string w = at + ".text";
        UiElement::Text t;
        if (r.isObject(j["text"], w)) {
            const Json& o = j["text"];
            r.onlyKeys(o, {"key", "value", "fontSize", "minFontSize", "align", "color", "wrap"}, w);
            t.key = r.string(o, "key", w, false);
            t.value = r.string(o, "value", w, false);
            // Both being empty is accepted and gives a blank text.
            if (!t.key.empty() && !t.value.empty())
                r.error(w, "has both \"key\" and \"value\"; give one");
            t.fontSize = r.integer(o, "fontSize", w, t.fontSize, 1);
            std::string align = r.string(o, "align", w, false, "MiddleCenter");
            // An unknown name is reported and the alignment stays at the default of
            // UiElement::Text.
            if (auto it = alignments().find(align); it != alignments().end())
                t.align = it->second;
            else
                r.error(ContentReader::join(w, "align"), "unknown alignment \"" + align + "\"");
            t.color = r.color(o, "color", w, t.color);
            t.wrap = r.boolean(o, "wrap", w, t.wrap);
            // Without the key the size stays 0, which means no shrinking. This has to come after
            // "fontSize" and "wrap", as it is checked against both: with "wrap": false and
            // "fontSize": 24, a minimum of 24 passes and 30 is an error.
            if (o.contains("minFontSize")) {
                t.minFontSize = r.integer(o, "minFontSize", w, 0, 1);
                if (t.wrap)
                    r.error(ContentReader::join(w, "minFontSize"),
                            "shrinks only a text with \"wrap\": false");
                else if (t.minFontSize > t.fontSize)
                    r.error(ContentReader::join(w, "minFontSize"),
                            "is above \"fontSize\" (" + std::to_string(t.fontSize) + ")");
            }
        }
        e.text = t;
    }
    if (j.contains("button")) {
        if (!j["button"].is_boolean())
            r.error(at + ".button", "must be true or false");
        else
            e.button = j["button"].get<bool>();
    }
    if (j.contains("toggle")) {
        const std::string w = at + ".toggle";
        UiElement::Toggle t;
        if (r.isObject(j["toggle"], w)) {
            r.onlyKeys(j["toggle"], {"graphic", "isOn"}, w);
            t.graphic = r.string(j["toggle"], "graphic", w, true);
            t.isOn = r.boolean(j["toggle"], "isOn", w, true);
        }
        e.toggle = t;
    }
    if (j.contains("slider")) {
        const std::string w = at + ".slider";
        UiElement::Slider s;
        if (r.isObject(j["slider"], w)) {
            r.onlyKeys(j["slider"], {"fill", "handle", "min", "max"}, w);
            s.fill = r.string(j["slider"], "fill", w, false);
            s.handle = r.string(j["slider"], "handle", w, false);
            s.min = r.number(j["slider"], "min", w, s.min);
            s.max = r.number(j["slider"], "max", w, s.max);
            // Compared after defaults are filled in, so "min": 1 alone fails against the default
            // maximum of 1. The negated form also rejects values that are not comparable numbers.
            if (!(s.max > s.min)) r.error(w, "\"max\" must be above \"min\"");
        }
        e.slider = s;
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            r.error(at + ".children", "must be a list");
        } else {
            for (const Json& c : j["children"]) e.children.push_back(parse(r, c, at));
        }
    }
    // Can only be checked here, because find searches e.children, which were filled just above.
    // The path is relative to this element and may reach deeper than a direct child.
    if (e.toggle && !e.toggle->graphic.empty() && !e.find(e.toggle->graphic))
        r.error(at + ".toggle.graphic", "no child \"" + e.toggle->graphic + "\"");
    if (e.slider) {
        // An empty path means the slider has no such part and is accepted.
        for (const std::string* p : {&e.slider->fill, &e.slider->handle})
            if (!p->empty() && !e.find(*p)) r.error(at + ".slider", "no child \"" + *p + "\"");
    }
    return e;
}

// The path starts with the root's own name, unlike the one UiElement::find takes. The flags in
// needs are bits that can be combined, and each one that is set is checked and reported
// separately.
void UiLayout::require(ContentReader& r, const UiElement& root, const std::string& path,
                       int needs) {
    const UiElement* e = root.name == path ? &root : nullptr;
    // The name is compared together with its slash, so root "Main" does not match
    // "Main_Canvas/Shop". The root's part is then cut off: "Main_Canvas/Shop/Buy" searches for
    // "Shop/Buy".
    if (!e && path.rfind(root.name + "/", 0) == 0) e = root.find(path.substr(root.name.size() + 1));
    if (!e) {
        // Name the outermost element missing: with it, everything inside it is
        // missing too, and one line says so.
        std::string missing = path;
        // Tries ever longer prefixes, outermost first. For "Main_Canvas/Shop/MedKits/Plus" with no
        // "MedKits", the first two prefixes are found and "Main_Canvas/Shop/MedKits" is reported.
        // If all prefixes exist, the last element is the missing one and the full path stands.
        for (size_t slash = path.find('/'); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            const std::string prefix = path.substr(0, slash);
            const bool there =
                prefix == root.name || (prefix.rfind(root.name + "/", 0) == 0 &&
                                        root.find(prefix.substr(root.name.size() + 1)));
            if (!there) {
                missing = prefix;
                break;
            }
        }
        // Several required paths inside one missing element arrive at the same message, hence
        // errorOnce.
        r.errorOnce("", "the scene needs an element \"" + missing + "\"");
        // The checks below dereference e, so they must not be reached without an element.
        return;
    }
    if ((needs & kButton) && !e->button) r.error("", "\"" + path + "\" must be a button");
    if ((needs & kText) && !e->text) r.error("", "\"" + path + "\" must have a text");
    if ((needs & kSlider) && !e->slider) r.error("", "\"" + path + "\" must be a slider");
    if ((needs & kToggle) && !e->toggle) r.error("", "\"" + path + "\" must be a toggle");
    if ((needs & kCanvas) && !e->canvasSortingOrder)
        r.error("", "\"" + path + "\" must be a canvas");
    if ((needs & kImage) && !e->image) r.error("", "\"" + path + "\" must have an image");
    // Tests the image first, as reading the type needs one. An element without an image fails this
    // check too.
    if ((needs & kFilled) && (!e->image || e->image->type != UiElement::Image::Type::Filled))
        r.error("", "\"" + path + "\" must be a filled image (a bar)");
}

// Creates the object, then its subtree, then the parts that point into that subtree. With no
// parent the object is created directly in the engine.
eng::GameObject& UiLayout::build(eng::Engine& engine, const UiElement& e, eng::GameObject* parent,
                                 SceneAssets& assets) {
    eng::GameObject& o = parent ? parent->createChild(e.name) : engine.createObject(e.name);
    eng::RectTransform& rt = eng::RectTransform::of(o);
    // A canvas element gets only its sorting order; a "rect" given for it in the layout is not
    // applied.
    if (e.canvasSortingOrder) {
        o.addComponent<eng::Canvas>().setSortingOrder(*e.canvasSortingOrder);
    } else {
        rt.setAnchors(e.rect.anchorMin, e.rect.anchorMax);
        rt.setPivot(e.rect.pivot);
        rt.setSizeDelta(e.rect.size);
        rt.setAnchoredPosition(e.rect.position);
    }
    if (e.image) {
        auto& img = o.addComponent<eng::Image>(assets.sprite(e.image->sprite));
        img.setColor(e.image->color);
        img.setRaycastTarget(e.image->raycastTarget);
        using Type = UiElement::Image::Type;
        if (e.image->type == Type::Sliced) img.setType(eng::Image::Type::Sliced);
        // The fill amount matters only here. For the other types parse still checks its range, but
        // it has no effect.
        if (e.image->type == Type::Filled) {
            img.setType(eng::Image::Type::Filled);
            img.setFillMethod(eng::Image::FillMethod::Horizontal);
            img.setFillOrigin(eng::Image::Left);
            img.setFillAmount(e.image->fillAmount);
        }
    }
    if (e.text) {
        // A key takes precedence over a literal value. The text is looked up once, at build time,
        // and the component receives the resulting string.
        std::string shown = e.text->key.empty() ? e.text->value : assets.text(e.text->key);
        auto& t = o.addComponent<eng::Text>(shown, e.text->fontSize);
        t.setAlignment(e.text->align);
        t.setColor(e.text->color);
        t.setWrap(e.text->wrap);
        t.setMinFontSize(e.text->minFontSize);
    }
    // Must run before the toggle and slider below, which look up their parts among the objects
    // created here.
    for (const UiElement& c : e.children) build(engine, c, &o, assets);
    if (e.button) o.addComponent<eng::Button>();
    if (e.toggle) {
        auto& t = o.addComponent<eng::Toggle>();
        if (eng::GameObject* g = o.find(e.toggle->graphic))
            t.setGraphic(g->getComponent<eng::Graphic>());
        // Set after the graphic is attached, so the starting state is applied with the graphic
        // already known.
        t.setIsOn(e.toggle->isOn);
    }
    if (e.slider) {
        auto& s = o.addComponent<eng::Slider>();
        s.setRange(e.slider->min, e.slider->max);
        // An empty path is never looked up, and a part that is not found is left unset.
        if (eng::GameObject* f = e.slider->fill.empty() ? nullptr : o.find(e.slider->fill))
            s.setFillRect(&eng::RectTransform::of(*f));
        if (eng::GameObject* h = e.slider->handle.empty() ? nullptr : o.find(e.slider->handle))
            s.setHandleRect(&eng::RectTransform::of(*h));
    }
    // Comes last, so an element that starts inactive has its components and whole subtree in place
    // before it is switched off.
    o.setActive(e.active);
    return o;
}

}  // namespace vastyn
