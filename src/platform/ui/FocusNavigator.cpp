/*
 * Moves a focus among UI controls by keys and controller, and turns the submit action into pointer
 * events. Each processInput rebuilds shown_, settles the focus on a control that can take it, and
 * only then handles release, cancel, submit and direction, in that order. The region test, the
 * scope lookup and the candidate walk read shown_, so collectScopes has to run before them. A
 * press lasts from its Down until releasePress sends Up or Cancel or the scene unloads, and moving
 * the focus off its control cancels it.
 */
#include "platform/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SpriteBatch.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FocusScope.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {
namespace {

// Takes the midpoint of two opposite corners. Returns false for a missing rect, and for one half a
// pixel or less wide or high, though `out` is written in that second case.
bool centreOf(const GameObject& obj, Vec2& out) {
    const auto* rect = obj.getComponent<RectTransform>();
    if (!rect) return false;
    Vec3 c[4];
    rect->screenCorners(c);
    out = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    return std::fabs(c[2].x - c[0].x) > 0.5f && std::fabs(c[2].y - c[0].y) > 0.5f;
}

// An object counts as within itself, and a null `o` is within nothing.
bool isWithin(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};

// The control's rect on screen, as drawn.
Box boxOf(const GameObject& obj) {
    const auto* rect = obj.getComponent<RectTransform>();
    if (!rect) return {};
    Vec3 c[4];
    rect->screenCorners(c);
    // Starting from a corner instead of zero keeps the screen origin out of the bounds.
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec3& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// A scope without a canvas gets the lowest int, so it sorts beneath those on canvases.
int canvasOrderOf(const GameObject& obj) {
    const Canvas* c = obj.getComponentInParent<Canvas>();
    return c ? c->sortingOrder() : std::numeric_limits<int>::min();
}

int depthOf(const GameObject& obj) {
    int d = 0;
    for (const GameObject* o = obj.parent(); o; o = o->parent()) ++d;
    return d;
}

}  // namespace

// These lists are cleared and refilled again and again; clearing keeps the capacity reserved here.
FocusNavigator::FocusNavigator(Engine& engine) : engine_(engine) {
    scopes_.reserve(16);
    shown_.reserve(16);
    candidates_.reserve(64);
    walk_.reserve(128);
}

void FocusNavigator::addScope(FocusScope* scope) {
    if (std::find(scopes_.begin(), scopes_.end(), scope) == scopes_.end()) scopes_.push_back(scope);
}

// shown_ keeps raw pointers between frames, so a scope that goes away has to leave both lists.
void FocusNavigator::removeScope(FocusScope* scope) {
    std::erase(scopes_, scope);
    std::erase(shown_, scope);
}

void FocusNavigator::sceneUnloading() {
    // The scene's pointers go with it; a press held over a scene change would
    // otherwise be released on whatever the next scene has there.
    pressing_ = false;
    pressed_ = nullptr;
    focus_ = nullptr;
    // The old centre is a spot in the scene that is going, so refocus mustn't measure distances
    // from it.
    hasLastCentre_ = false;
}

void FocusNavigator::collectScopes() {
    shown_.clear();
    for (FocusScope* s : scopes_)
        if (s->isActiveAndEnabled()) shown_.push_back(s);
    // Topmost last: the highest canvas, then the deepest, then the latest made.
    std::sort(shown_.begin(), shown_.end(), [](const FocusScope* a, const FocusScope* b) {
        int ca = canvasOrderOf(a->gameObject()), cb = canvasOrderOf(b->gameObject());
        if (ca != cb) return ca < cb;
        int da = depthOf(a->gameObject()), db = depthOf(b->gameObject());
        if (da != db) return da < db;
        // std::sort isn't stable, so the serial is what keeps scopes of equal order and depth in a
        // fixed order.
        return a->serial() < b->serial();
    });
}

FocusScope* FocusNavigator::topmostScope() const {
    return shown_.empty() ? nullptr : shown_.back();
}

// Picks the deepest shown scope around `obj`, so a control in a nested panel is remembered by the
// panel and not by the menu around it.
FocusScope* FocusNavigator::scopeOf(const GameObject& obj) const {
    FocusScope* best = nullptr;
    int bestDepth = -1;
    for (FocusScope* s : shown_)
        if (isWithin(&obj, s->gameObject())) {
            int d = depthOf(s->gameObject());
            if (d > bestDepth) {
                best = s;
                bestDepth = d;
            }
        }
    return best;
}

// Searching from the top, the first modal scope found decides alone: controls outside it are
// refused, even those of other shown scopes. With no modal scope, being inside one shown scope is
// enough.
bool FocusNavigator::inRegion(const GameObject& obj) const {
    for (size_t i = shown_.size(); i-- > 0;)
        if (shown_[i]->modal) return isWithin(&obj, shown_[i]->gameObject());
    for (FocusScope* s : shown_)
        if (isWithin(&obj, s->gameObject())) return true;
    return false;
}

Selectable* FocusNavigator::selectableOn(const GameObject& obj) const {
    for (size_t i = 0; i < obj.componentCount(); ++i)
        if (auto* s = dynamic_cast<Selectable*>(&obj.component(i))) return s;
    return nullptr;
}

// The last test casts a ray at the control's centre. It has to hit the control or something below
// it in the tree, such as its label, so a control covered at its centre is refused. The region
// test goes by shown_ as last collected.
bool FocusNavigator::canFocus(const GameObject& obj) {
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return false;
    Selectable* s = selectableOn(obj);
    if (!s || !s->isActiveAndEnabled() || !s->interactable() || !s->navigable) return false;
    if (!inRegion(obj)) return false;
    Vec2 c;
    if (!centreOf(obj, c)) return false;
    auto* ui = engine_.service<UiSystem>();
    return ui && isWithin(ui->raycast(c), obj);
}

// Walks the tree under each shown scope with an explicit stack. Nested scopes reach the same
// controls more than once, hence the search for duplicates.
void FocusNavigator::collectCandidates() {
    candidates_.clear();
    for (FocusScope* scope : shown_) {
        walk_.clear();
        walk_.push_back(&scope->gameObject());
        while (!walk_.empty()) {
            GameObject* o = walk_.back();
            walk_.pop_back();
            // Skipping here leaves out the whole subtree, as the children are not pushed.
            if (!o->activeInHierarchy()) continue;
            if (selectableOn(*o) &&
                std::find(candidates_.begin(), candidates_.end(), o) == candidates_.end() &&
                canFocus(*o))
                candidates_.push_back(o);
            // Pushed last to first, so the first child is popped first. Candidate order matters:
            // on equal scores the earlier one wins in move and refocus.
            for (size_t i = o->childCount(); i-- > 0;) walk_.push_back(o->child(i));
        }
    }
}

bool FocusNavigator::setFocus(GameObject* target) {
    // Scopes may have opened or closed since the last frame's input, and canFocus needs the
    // current ones.
    collectScopes();
    if (!target || !canFocus(*target)) return false;
    focusOn(target);
    return true;
}

void FocusNavigator::focusOn(GameObject* obj) {
    // The press belongs to the control being left, so it is cancelled before the focus changes.
    if (focus_.get() != obj && pressing_) releasePress(true);
    focus_ = obj;
    if (!obj) return;
    if (FocusScope* s = scopeOf(*obj)) s->setLastFocused(obj);
    hasLastCentre_ = centreOf(*obj, lastCentre_);
}

void FocusNavigator::refocus() {
    if (GameObject* f = focus_.get(); f && canFocus(*f)) {
        // The control may have moved since the last frame; the fresh centre is the starting point
        // if it later goes away.
        hasLastCentre_ = centreOf(*f, lastCentre_);
        if (FocusScope* s = scopeOf(*f)) s->setLastFocused(f);
        return;
    }
    // The control went away (its page or panel closed, it was covered): the
    // topmost scope takes the focus back where it was, else at its start,
    // else the nearest control to where the focus was.
    for (size_t i = shown_.size(); i-- > 0;) {
        FocusScope* s = shown_[i];
        for (GameObject* o : {s->lastFocused(), s->firstSelected.get()})
            if (o && canFocus(*o)) {
                focusOn(o);
                return;
            }
        // Scopes beneath a modal one don't get to take the focus back.
        if (s->modal) break;
    }
    collectCandidates();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* o : candidates_) {
        Vec2 c;
        centreOf(*o, c);
        // With no earlier centre every distance is 0, and the first candidate wins.
        float d = hasLastCentre_ ? (c - lastCentre_).sqrLength() : 0;
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    // Without candidates `best` is null, which clears the focus.
    focusOn(best);
}

// Gives a direction on the frame it starts, then once per repeat, and None in between. Held from
// 10.0 s, it fires at 10.0, on the first frame from 10.4, and then each time at least 0.12 s has
// passed.
FocusNavigator::Dir FocusNavigator::pressedDirection(Input& input) {
    using A = InputAction;
    Dir now = Dir::None;
    // The last match wins, so Up and Right held together give Right.
    if (input.actionHeld(A::NavigateUp)) now = Dir::Up;
    if (input.actionHeld(A::NavigateDown)) now = Dir::Down;
    if (input.actionHeld(A::NavigateLeft)) now = Dir::Left;
    if (input.actionHeld(A::NavigateRight)) now = Dir::Right;
    if (now == Dir::None) {
        float x = input.gamepadAxis(GamepadAxis::LeftX), y = input.gamepadAxis(GamepadAxis::LeftY);
        // The larger axis decides once it reaches the threshold: x 0.6 with y 0.4 gives Right.
        // Equal sizes count as vertical.
        if (std::max(std::fabs(x), std::fabs(y)) >= kStickThreshold)
            now = std::fabs(x) > std::fabs(y) ? (x > 0 ? Dir::Right : Dir::Left)
                                              : (y > 0 ? Dir::Up : Dir::Down);
    }
    const double t = engine_.time().unscaledTime();
    if (now != held_) {
        // A change to None is recorded too, so letting go and pressing again acts at once without
        // waiting for a repeat.
        held_ = now;
        nextRepeat_ = t + kRepeatDelay;
        return now;
    }
    if (now != Dir::None && t >= nextRepeat_) {
        nextRepeat_ = t + kRepeatInterval;
        return now;
    }
    return Dir::None;
}

void FocusNavigator::move(Dir dir) {
    GameObject* from = focus_.get();
    if (!from) return;
    if (dir == Dir::Left || dir == Dir::Right)
        if (auto* slider = dynamic_cast<Slider*>(selectableOn(*from))) {
            // Left and right stay with the slider; only up and down lead the focus off it.
            slider->step(dir == Dir::Left ? -kSliderStep : kSliderStep);
            return;
        }
    const Box cur = boxOf(*from);
    const Vec2 d = dir == Dir::Up     ? Vec2{0, 1}
                   : dir == Dir::Down ? Vec2{0, -1}
                   : dir == Dir::Left ? Vec2{-1, 0}
                                      : Vec2{1, 0};
    collectCandidates();
    // First what lies wholly beyond the control's edge that way, by the gap to
    // it plus twice how far it sits aside; only when there is none, whatever
    // has its centre that way.
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (bool beyond : {true, false}) {
        for (GameObject* o : candidates_) {
            if (o == from) continue;
            const Box c = boxOf(*o);
            float along = 0, across = 0;
            if (beyond) {
                along = dir == Dir::Right  ? c.x0 - cur.x1
                        : dir == Dir::Left ? cur.x0 - c.x1
                        : dir == Dir::Up   ? c.y0 - cur.y1
                                           : cur.y0 - c.y1;
                // The slack of one pixel lets controls that touch or barely overlap still count as
                // beyond the edge.
                if (along < -1.0f) continue;
                // The sideways gap between the two boxes, 0 where their spans overlap.
                across = d.x != 0 ? std::max({0.0f, c.y0 - cur.y1, cur.y0 - c.y1})
                                  : std::max({0.0f, c.x0 - cur.x1, cur.x0 - c.x1});
            } else {
                const Vec2 v = c.centre() - cur.centre();
                // `d` has length 1, so the dot product is the centre's distance along the
                // direction and the cross product below is its distance to the side.
                along = v.x * d.x + v.y * d.y;
                if (along <= 1.0f) continue;
                across = std::fabs(v.x * d.y - v.y * d.x);
            }
            // A control 40 ahead and 30 aside scores 40 + 2 * 30 = 100, so one straight ahead at
            // 90 is preferred.
            const float score = std::max(along, 0.0f) + 2.0f * across;
            if (score < bestScore) {
                best = o;
                bestScore = score;
            }
        }
        if (best) break;
    }
    if (best) focusOn(best);
}

void FocusNavigator::back() {
    if (pressing_) {
        // Backing out of a held press lets it go without a click.
        releasePress(true);
        return;
    }
    for (size_t i = shown_.size(); i-- > 0;) {
        if (shown_[i]->onBack.size() > 0) {
            shown_[i]->onBack.raise();
            // Leave the loop right after raising: a listener that disables its scope changes
            // shown_ through removeScope.
            return;
        }
        // A modal scope ends the search even without a listener, so Cancel doesn't reach the
        // scopes beneath it.
        if (shown_[i]->modal) return;
    }
}

void FocusNavigator::releasePress(bool cancel) {
    if (!pressing_) return;
    // Cleared before routing, so if a handler moves the focus, the nested call finds no press and
    // doesn't release it twice.
    pressing_ = false;
    pressed_ = nullptr;
    // The release goes to the point of the Down, even if the control has moved since.
    if (auto* ui = engine_.service<UiSystem>())
        ui->route({kPointerId, cancel ? PointerEvent::Phase::Cancel : PointerEvent::Phase::Up,
                   pressedAt_});
}

void FocusNavigator::processInput() {
    auto* input = engine_.service<Input>();
    auto* ui = engine_.service<UiSystem>();
    if (!input || !ui) return;
    // Presses from on-screen controls' virtual pointers and from the navigator's own pointer leave
    // the frame visible.
    for (const PointerEvent& e : input->pointerEvents())
        if (e.phase == PointerEvent::Phase::Down && e.pointerId < kFirstVirtualPointerId &&
            e.pointerId != kPointerId)
            visible_ = false;

    collectScopes();
    if (shown_.empty()) {
        // With no scope left, a held press is cancelled. Resetting held_ makes a direction still
        // held when a scope appears count as new.
        releasePress(true);
        focus_ = nullptr;
        held_ = Dir::None;
        return;
    }
    // Comes before the keys are handled, so that they act on a control that can take the focus
    // now.
    refocus();

    using A = InputAction;
    if (pressing_ && !input->actionHeld(A::Submit)) releasePress(false);
    if (input->actionPressed(A::Cancel)) {
        back();
        // Listeners may have changed which scopes are shown; the next call collects them again
        // before handling more keys.
        return;
    }
    // Read during a press as well, which keeps the repeat state current although the direction is
    // dropped below.
    const Dir dir = pressedDirection(*input);
    const bool submit = input->actionPressed(A::Submit);
    if (!visible_ && (dir != Dir::None || submit)) {
        // The first key after a touch only shows where the focus is.
        visible_ = true;
        return;
    }
    if (submit && !pressing_) {
        GameObject* f = focus_.get();
        Vec2 c;
        if (f && !dynamic_cast<Slider*>(selectableOn(*f)) && centreOf(*f, c)) {
            pressing_ = true;
            pressed_ = f;
            pressedAt_ = c;
            ui->route({kPointerId, PointerEvent::Phase::Down, c});
        }
    }
    // Directions are ignored during a press, since moving the focus would cancel it.
    if (dir != Dir::None && !pressing_) move(dir);
}

void FocusNavigator::drawOverlay(SpriteBatch& batch) {
    GameObject* f = focus_.get();
    if (!visible_ || !f || !f->activeInHierarchy()) return;
    const auto* rect = f->getComponent<RectTransform>();
    if (!rect) return;
    Vec3 c[4];
    rect->screenCorners(c);
    const Canvas* canvas = f->getComponentInParent<Canvas>();
    // Whole pixels and at least two: a width of 6 gives 3 at scale 0.5, while at 0.2 it rounds to
    // 1 and is raised to 2.
    const float w = std::max(2.0f, std::round(frameWidth * (canvas ? canvas->scaleFactor() : 1)));
    // Growing the rect by the frame's width puts the frame around the control, not over it.
    float x0 = std::min(c[0].x, c[2].x) - w, x1 = std::max(c[0].x, c[2].x) + w;
    float y0 = std::min(c[0].y, c[2].y) - w, y1 = std::max(c[0].y, c[2].y) + w;
    auto bar = [&](float ax, float ay, float bx, float by) {
        const BatchVertex q[4] = {SpriteBatch::vertex(batch.toDraw({ax, ay, 0}), frameColor, 0, 0),
                                  SpriteBatch::vertex(batch.toDraw({bx, ay, 0}), frameColor, 0, 0),
                                  SpriteBatch::vertex(batch.toDraw({bx, by, 0}), frameColor, 0, 0),
                                  SpriteBatch::vertex(batch.toDraw({ax, by, 0}), frameColor, 0, 0)};
        batch.quad(nullptr, q);
    };
    // The first two bars span the full width and the side bars fit between them, so a translucent
    // frameColor isn't blended twice at the corners.
    bar(x0, y0, x1, y0 + w);
    bar(x0, y1 - w, x1, y1);
    bar(x0, y0 + w, x0 + w, y1 - w);
    bar(x1 - w, y0 + w, x1, y1 - w);
}

}  // namespace eng
