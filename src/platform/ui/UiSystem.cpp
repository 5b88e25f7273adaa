/*
 * Lays out and draws the canvases and delivers presses, drags, releases and clicks to the objects
 * under the pointers. processInput lays out and then routes the events; drawOverlay lays out again
 * and draws. Both drawing and raycast walk the list that collect builds, one forwards and the
 * other backwards, so what is drawn last is hit first. collect refills shared scratch lists, so
 * its result holds only until the next call. A pointer's targets stay in its slot from the press
 * to the release.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerClickHandler.hpp"
#include "platform/ui/PointerDownHandler.hpp"
#include "platform/ui/PointerUpHandler.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {
namespace {

template <class H>
bool handles(const GameObject& obj) {
    for (size_t i = 0; i < obj.componentCount(); ++i) {
        Component& c = obj.component(i);
        if (c.isActiveAndEnabled() && dynamic_cast<H*>(&c)) return true;
    }
    return false;
}

// The nearest object from `obj` up its parents with a live handler of kind H.
template <class H>
GameObject* nearest(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parent())
        if (handles<H>(*o)) return o;
    return nullptr;
}

// Calls every live handler of kind H on `obj`, in component order. Gathered
// first: a handler may disable the next one.
template <class H, class F>
void deliver(GameObject* obj, F&& call) {
    if (!obj || !obj->activeInHierarchy()) return;
    // Room for eight handlers; the search stops once it is full.
    std::array<std::pair<Component*, H*>, 8> found{};
    size_t n = 0;
    for (size_t i = 0; i < obj->componentCount() && n < found.size(); ++i) {
        Component& c = obj->component(i);
        if (auto* h = dynamic_cast<H*>(&c)) found[n++] = {&c, h};
    }
    // Checked just before each call, so a handler that an earlier one switched off is skipped.
    for (size_t i = 0; i < n; ++i)
        if (found[i].first->isActiveAndEnabled()) call(*found[i].second);
}

// Every rect of a tree, hidden ones included.
void layoutAll(GameObject& obj) {
    if (auto* r = obj.getComponent<RectTransform>()) {
        r->layout();
        r->clearDirtyBelow();
    }
    for (size_t i = 0; i < obj.childCount(); ++i) layoutAll(*obj.child(i));
}

// Down the paths that lead to out-of-date rects, past hidden parts: a rect
// shown again marks itself.
void layoutChanged(GameObject& obj, RectTransform* rect) {
    if (rect) {
        rect->layout();
        if (!rect->dirtyBelow()) return;
        // Cleared before the descent, so that a mark made during it stays for the next pass.
        rect->clearDirtyBelow();
    }
    for (size_t i = 0; i < obj.childCount(); ++i) {
        GameObject& child = *obj.child(i);
        if (!child.activeSelf()) continue;
        RectTransform* r = child.getComponent<RectTransform>();
        // A child without a rect is entered too: nothing on it tells whether out-of-date rects lie
        // below.
        if (!r || r->dirty() || r->dirtyBelow()) layoutChanged(child, r);
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    graphics_.reserve(256);
    walk_.reserve(256);
}

UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    sorted_ = false;
}

void UiSystem::removeCanvas(Canvas* c) {
    // Erasing keeps the others in order, so no new sort is needed.
    std::erase(canvases_, c);
}

const std::vector<Canvas*>& UiSystem::sortedCanvases() {
    if (!sorted_) {
        // Lower sorting orders come first and so are drawn beneath; equal ones go by serial.
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder() != b->sortingOrder())
                return a->sortingOrder() < b->sortingOrder();
            return a->serial() < b->serial();
        });
        sorted_ = true;
    }
    return canvases_;
}

void UiSystem::layoutTree(GameObject& root) {
    layoutAll(root);
}

void UiSystem::layout() {
    auto* w = engine_.service<RenderWorld>();
    Screen screen = w ? w->screen() : Screen{};
    for (Canvas* c : sortedCanvases()) {
        c->fit(screen);
        RectTransform* r = c->rectTransform();
        if (!r || r->dirty() || r->dirtyBelow()) layoutChanged(c->gameObject(), r);
    }
}

void UiSystem::collect(Canvas& canvas) {
    graphics_.clear();
    // Depth first in sibling order: the order of drawing, later on top.
    walk_.clear();
    walk_.push_back({&canvas.gameObject(), 1.0f});
    while (!walk_.empty()) {
        auto [o, alpha] = walk_.back();
        walk_.pop_back();
        if (!o->activeInHierarchy()) continue;
        // Marks where this object's graphics begin. Their alpha is set only after all components
        // are seen, since a group may come after the graphic it fades. A group of 0.5 inside
        // another of 0.5 gives 0.25.
        const size_t first = graphics_.size();
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->component(i);
            if (!c.isActiveAndEnabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(&c))
                graphics_.push_back(g);
            else if (auto* group = dynamic_cast<CanvasGroup*>(&c))
                alpha *= group->alpha();
        }
        for (size_t i = first; i < graphics_.size(); ++i) graphics_[i]->setGroupAlpha(alpha);
        // Pushed last to first, because the stack hands back the newest entry: child 0 is then
        // visited first, with its whole subtree before child 1.
        for (size_t i = o->childCount(); i-- > 0;) {
            GameObject* child = o->child(i);
            // A canvas inside a canvas draws in its own turn, not twice.
            if (auto* inner = child->getComponent<Canvas>(); inner && inner->isActiveAndEnabled())
                continue;
            walk_.push_back({child, alpha});
        }
    }
}

GameObject* UiSystem::raycast(Vec2 p) {
    const auto& list = sortedCanvases();
    for (size_t k = list.size(); k-- > 0;) {
        collect(*list[k]);
        for (size_t i = graphics_.size(); i-- > 0;) {
            Graphic* g = graphics_[i];
            if (g->raycastTarget() && g->hitTest(p)) return &g->gameObject();
        }
    }
    return nullptr;
}

void UiSystem::drawOverlay(SpriteBatch& batch) {
    // Catches rects changed since the input pass, before they are drawn.
    layout();
    for (Canvas* c : sortedCanvases()) {
        collect(*c);
        for (Graphic* g : graphics_) g->populate(batch, *c);
    }
}

UiSystem::PointerState* UiSystem::state(int id, bool create) {
    for (auto& s : pointers_)
        if (s.used && s.id == id) return &s;
    if (!create) return nullptr;
    for (auto& s : pointers_)
        if (!s.used) {
            s = PointerState{};
            s.used = true;
            s.id = id;
            return &s;
        }
    // Every slot is taken by a pointer that is still down.
    return nullptr;
}

PointerEventData UiSystem::data(const PointerState& s, Vec2 position) const {
    // The movement is measured from s.last, so callers build the data before they update it.
    return {s.id, position, s.pressPosition, position - s.last};
}

void UiSystem::release(PointerState& s, Vec2 position, bool click) {
    PointerEventData d = data(s, position);
    GameObject* clickTarget = s.click.get();
    deliver<PointerUpHandler>(s.up.get(), [&](PointerUpHandler& h) { h.onPointerUp(d); });
    // Looks again after the up handlers ran, so their changes count. Comparing the click handlers'
    // objects, not the graphics hit, lets a press on a button's label and a release on its
    // background still click.
    if (click && clickTarget && nearest<PointerClickHandler>(raycast(position)) == clickTarget)
        deliver<PointerClickHandler>(clickTarget,
                                     [&](PointerClickHandler& h) { h.onPointerClick(d); });
    // Frees the slot, so later moves of this pointer are ignored until it goes down again.
    s = PointerState{};
}

void UiSystem::route(const PointerEvent& e) {
    using Phase = PointerEvent::Phase;
    if (e.phase == Phase::Down) {
        // A second Down without an Up between them ends the old press, without a click.
        if (PointerState* old = state(e.pointerId, false)) release(*old, e.position, false);
        PointerState* s = state(e.pointerId, true);
        if (!s) return;
        s->pressPosition = s->last = e.position;
        GameObject* hit = raycast(e.position);
        // Each kind is looked up on its own: a button without a drag handler inside a draggable
        // panel takes the click while the panel takes the drag.
        s->down = nearest<PointerDownHandler>(hit);
        s->up = nearest<PointerUpHandler>(hit);
        s->drag = nearest<DragHandler>(hit);
        s->click = nearest<PointerClickHandler>(hit);
        PointerEventData d = data(*s, e.position);
        deliver<PointerDownHandler>(s->down.get(),
                                    [&](PointerDownHandler& h) { h.onPointerDown(d); });
        return;
    }
    PointerState* s = state(e.pointerId, false);
    if (!s) return;
    if (e.phase == Phase::Move) {
        if (e.position == s->last) return;
        PointerEventData d = data(*s, e.position);
        // After the data is built, or the movement would be zero: from x 10 to 14 the handler gets
        // 4.
        s->last = e.position;
        deliver<DragHandler>(s->drag.get(), [&](DragHandler& h) { h.onDrag(d); });
        return;
    }
    // Any phase other than Up ends the press without a click.
    release(*s, e.position, e.phase == Phase::Up);
}

void UiSystem::processInput() {
    // Events are tested against rects, so these must be up to date first.
    layout();
    auto* input = engine_.service<Input>();
    if (!input) return;
    for (const PointerEvent& e : input->pointerEvents()) route(e);
}

}  // namespace eng
