#include "platform/ui/LayoutCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace eng {
namespace {

// An upright box in screen pixels.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(const Box& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

// The screen box around a rect given in the units of `t`'s rect.
Box around(const Transform& t, const RectTransform::Rect& r) {
    Box b;
    bool first = true;
    for (Vec2 c :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}) {
        Vec3 p = t.transformPoint({c.x, c.y, 0});
        if (first) {
            b = {p.x, p.y, p.x, p.y};
            first = false;
        } else {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
    }
    return b;
}

std::string pathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool visible(const Graphic& g) {
    return g.isActiveAndEnabled() &&
           g.color().a * g.tint().a * CanvasGroup::alphaAt(g.gameObject()) > 0.01f;
}

// What a graphic shows on the screen: a text its glyphs, a picture its rect.
Box shown(Graphic& g, const Canvas& canvas) {
    if (auto* text = dynamic_cast<Text*>(&g)) {
        std::optional<RectTransform::Rect> r = text->drawnRect(canvas);
        return r ? around(g.transform(), *r) : Box{};
    }
    const RectTransform* rect = g.rectTransformIfAny();
    return rect ? around(g.transform(), rect->rect()) : Box{};
}

struct Item {
    const GameObject* object;
    const char* kind;
    Box box;
    const GameObject* panel = nullptr;  // the picture it lies on, if any
};

bool within(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

// A control with the visible parts of its own below it.
Box controlBox(GameObject& o, const Canvas& canvas) {
    Box b;
    if (auto* r = o.getComponent<RectTransform>()) b = around(o.transform(), r->rect());
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* p = stack.back();
        stack.pop_back();
        if (!p->activeInHierarchy()) continue;
        for (size_t i = 0; i < p->componentCount(); ++i)
            if (auto* g = dynamic_cast<Graphic*>(&p->component(i)); g && visible(*g))
                b.add(shown(*g, canvas));
        for (size_t i = 0; i < p->childCount(); ++i) stack.push_back(p->child(i));
    }
    return b;
}

bool anyVisibleGraphic(GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(&o.component(i)); g && visible(*g)) return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (anyVisibleGraphic(*o.child(i))) return true;
    return false;
}

bool overlaps(const Box& a, const Box& b) {
    return !a.empty() && !b.empty() && std::min(a.x1, b.x1) > std::max(a.x0, b.x0) &&
           std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

Box rectBox(const GameObject& o) {
    const auto* r = o.getComponent<RectTransform>();
    return r ? around(o.transform(), r->rect()) : Box{};
}

// Whether `o` holds a shown text or a control below it: then it is a panel.
bool holdsTextsOrControls(const GameObject& o) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        const GameObject* c = o.child(i);
        if (!c->activeInHierarchy()) continue;
        if (c->getComponent<Selectable>()) return true;
        if (const Text* t = c->getComponent<Text>(); t && visible(*t) && !t->text().empty())
            return true;
        if (holdsTextsOrControls(*c)) return true;
    }
    return false;
}

// A picture stands in a row beside a text (a counter's icon beside its
// number, a bar below a label) when it shares the text's parent, lies off the
// text's rect and is at most twice as tall as it. One under a text's rect is
// that text's backdrop; a larger one, or one holding texts or controls of its
// own, is a picture or a panel that things are meant to lie on.
bool besideAText(const GameObject& o, const Box& picture) {
    const GameObject* parent = o.parent();
    if (!parent || picture.empty() || o.getComponent<Selectable>() || holdsTextsOrControls(o))
        return false;
    bool beside = false;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        const GameObject* s = parent->child(i);
        if (s == &o || !s->activeInHierarchy()) continue;
        const Text* t = s->getComponent<Text>();
        if (!t || !visible(*t) || t->text().empty()) continue;
        const Box rect = rectBox(*s);
        if (overlaps(rect, picture)) return false;
        if (picture.y1 - picture.y0 <= 2 * (rect.y1 - rect.y0)) beside = true;
    }
    return beside;
}

// `panel` is the nearest picture above `o` that texts and controls lie on.
void gather(GameObject& o, const Canvas& canvas, std::vector<Item>& out, const GameObject* panel) {
    if (!o.activeInHierarchy()) return;
    auto* img = o.getComponent<Image>();
    const bool picture = img && visible(*img);
    if (picture) {
        const Box b = shown(*img, canvas);
        if (besideAText(o, b)) out.push_back({&o, "picture", b, panel});
    }
    bool control = false;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (!c.isActiveAndEnabled()) continue;
        if (dynamic_cast<Selectable*>(&c) && anyVisibleGraphic(o)) {
            out.push_back({&o, "control", controlBox(o, canvas), panel});
            control = true;
            break;
        }
    }
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* t = dynamic_cast<Text*>(&o.component(i)); t && visible(*t) && !t->text().empty())
            out.push_back({&o, "text", shown(*t, canvas), panel});
    // A control's own parts count with it, not with the panel below it.
    if (control)
        panel = nullptr;
    else if (picture && !o.getComponent<Selectable>() && holdsTextsOrControls(o))
        panel = &o;
    for (size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i), canvas, out, panel);
}

std::string format(const char* pattern, float a, float b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, static_cast<double>(a), static_cast<double>(b));
    return buf;
}

}  // namespace

std::vector<std::string> LayoutCheck::check(GameObject& root, float clearance) {
    std::vector<std::string> problems;
    const Canvas* canvas = root.getComponentInParent<Canvas>();
    if (!canvas) {
        problems.push_back(pathOf(root) + " is not on a canvas");
        return problems;
    }
    std::vector<Item> items;
    gather(root, *canvas, items, nullptr);

    const float gap = clearance * canvas->scaleFactor();
    constexpr float kSlack = 1;  // rounding to whole pixels
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            if (a.box.empty() || b.box.empty()) continue;
            if (within(a.object, b.object) || within(b.object, a.object)) continue;
            // A picture and the texts beside it read as one: only overlap counts.
            const bool group =
                a.object->parent() == b.object->parent() &&
                (std::string_view(a.kind) == "picture" || std::string_view(b.kind) == "picture");
            // Overlap along each axis; negative is the gap between them.
            const float ox = std::min(a.box.x1, b.box.x1) - std::max(a.box.x0, b.box.x0);
            const float oy = std::min(a.box.y1, b.box.y1) - std::max(a.box.y0, b.box.y0);
            const std::string pair = pathOf(*a.object) + " (" + a.kind + ") and " +
                                     pathOf(*b.object) + " (" + b.kind + ")";
            if (ox > kSlack && oy > kSlack) {
                problems.push_back(pair + format(" overlap by %.0f x %.0f px", ox, oy));
            } else if (gap > 0 && !group && ox > -gap + kSlack && oy > -gap + kSlack) {
                const float apart = std::max(-std::min(ox, 0.0f), -std::min(oy, 0.0f));
                problems.push_back(pair + format(" are %.0f px apart, less than %.0f", apart, gap));
            }
        }

    // What lies on a panel stays on it.
    for (const Item& it : items) {
        if (!it.panel || it.box.empty()) continue;
        const Box p = rectBox(*it.panel);
        const float out =
            std::max({p.x0 - it.box.x0, p.y0 - it.box.y0, it.box.x1 - p.x1, it.box.y1 - p.y1});
        if (out > kSlack)
            problems.push_back(pathOf(*it.object) + " (" + it.kind + ")" +
                               format(" reaches %.0f px past its panel ", out, 0) +
                               pathOf(*it.panel));
    }

    // The canvas is the screen (its game area).
    if (const RectTransform* r = canvas->rectTransform()) {
        const Box screen = around(canvas->transform(), r->rect());
        for (const Item& it : items) {
            if (it.box.empty()) continue;
            const float out = std::max({screen.x0 - it.box.x0, screen.y0 - it.box.y0,
                                        it.box.x1 - screen.x1, it.box.y1 - screen.y1});
            if (out > kSlack)
                problems.push_back(pathOf(*it.object) + " (" + it.kind + ")" +
                                   format(" reaches %.0f px past the screen's edge", out, 0));
        }
    }
    return problems;
}

}  // namespace eng
