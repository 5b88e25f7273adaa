/*
 * Owns the object trees and drives the frame. New or copied objects have their components created
 * and then enabled, which puts them into sorted per-frame lists that frame() walks. Disabling
 * takes them out again, and destroying runs the closing hooks and parks the memory in a graveyard
 * until the frame ends, so code still on the call stack keeps valid pointers. Hooks may call back
 * into the engine at almost any point, so state flags are set before a hook runs and checked again
 * after it.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "platform/core/Log.hpp"

namespace eng {
namespace {

// The serial number breaks ties, which gives the strict order that the binary searches in the
// per-frame lists rely on.
bool runsBefore(const Component* a, const Component* b) {
    int oa = a->executionOrder(), ob = b->executionOrder();
    if (oa != ob) return oa < ob;
    return a->serial() < b->serial();
}

// Stable. Activating a pooled object sorts a handful of components, where
// std::stable_sort would take a buffer from the heap each time.
void sortByOrder(std::vector<Component*>& v) {
    if (v.size() > 32) {
        std::stable_sort(v.begin(), v.end(), runsBefore);
        return;
    }
    // An insertion sort that moves an element only past ones that must run strictly after it. Its
    // cost grows with the square of the length, hence the limit of 32.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && runsBefore(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

}  // namespace

size_t ServiceId::next() {
    // Atomic, so two threads asking at once cannot get the same number.
    static std::atomic<size_t> count{0};
    return count++;
}

Engine::Engine(EngineConfig config) : config_(config), random_(config.seed) {
    time_.fixedDelta_ = config.fixedDeltaTime;
    time_.maxDelta_ = config.maximumDeltaTime;
    activeScene_ = std::make_unique<Scene>();
    updates_.items.reserve(1024);
    fixedUpdates_.items.reserve(1024);
    lateUpdates_.items.reserve(256);
    startQueue_.reserve(256);
    startBatch_.reserve(256);
}

Engine::~Engine() {
    // Tear the scene down with its hooks while every system and service still lives.
    while (!activeScene_->roots_.empty()) destroy(*activeScene_->roots_.back());
    while (!persistent_.empty()) destroy(*persistent_.back());
    activeScene_->roots_.clear();
    persistent_.clear();
    // Destroyed objects and templates are freed before services_ is emptied, so component
    // destructors still run while it is filled.
    graveyard_.clear();
    templates_.clear();
    systems_.clear();
    services_.clear();
}

// --- objects -------------------------------------------------------------------

void Engine::setActiveFlags(GameObject& obj, bool parentActive) {
    // Only flags change here; callers run the hooks. An object's own active_ switch is kept, so a
    // child with active_ set under an inactive parent counts as inactive now and comes back with
    // the parent.
    obj.activeInHierarchy_ = parentActive && obj.active_ && !obj.isTemplate_;
    for (auto& c : obj.children_) setActiveFlags(*c, obj.activeInHierarchy_);
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        ref.isTemplate_ = parent->isTemplate_;
        ref.persistent_ = parent->persistent_;
        // A child of a template belongs to the template, so it never counts as active.
        ref.activeInHierarchy_ = parent->activeInHierarchy_ && !ref.isTemplate_;
        parent->children_.push_back(std::move(obj));
    } else {
        ref.scene_ = activeScene_.get();
        ref.activeInHierarchy_ = true;
        activeScene_->roots_.push_back(std::move(obj));
    }
    ref.transform_.changed();
    return ref;
}

// Takes the object out of whichever list owns it and hands that ownership to the caller. Gives
// null when no list holds it, for instance when it was detached before.
std::unique_ptr<GameObject> Engine::detach(GameObject& obj) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) -> std::unique_ptr<GameObject> {
        // From the back: scene teardown destroys the last root first.
        auto it = std::find_if(v.rbegin(), v.rend(), [&](auto& p) { return p.get() == &obj; });
        if (it == v.rend()) return nullptr;
        auto out = std::move(*it);
        // A reverse iterator's base() lies one past its element, so the step forward comes first.
        // With three entries and a hit on the last, base() alone would be index 3, and
        // next(it).base() is index 2.
        v.erase(std::next(it).base());
        return out;
    };
    if (obj.parent_) {
        auto out = take(obj.parent_->children_);
        obj.parent_ = nullptr;
        return out;
    }
    if (auto out = take(activeScene_->roots_)) return out;
    if (auto out = take(persistent_)) {
        obj.persistent_ = false;
        return out;
    }
    return take(templates_);
}

void Engine::adoptRoot(std::unique_ptr<GameObject> obj) {
    obj->scene_ = activeScene_.get();
    activeScene_->roots_.push_back(std::move(obj));
}

// Always moves the whole tree, since only roots can change lists. Loading a scene destroys just
// the active scene's roots, so a tree in persistent_ survives it. Templates and roots outside the
// active scene are left alone.
void Engine::dontDestroyOnLoad(GameObject& obj) {
    GameObject& root = obj.root();
    if (root.persistent_) return;
    auto it = std::find_if(activeScene_->roots_.begin(), activeScene_->roots_.end(),
                           [&](auto& p) { return p.get() == &root; });
    if (it == activeScene_->roots_.end()) return;
    auto owned = std::move(*it);
    activeScene_->roots_.erase(it);
    std::vector<GameObject*> stack{owned.get()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Every descendant needs the flag too, because createObject and instantiate copy it from
        // the direct parent.
        o->persistent_ = true;
        o->scene_ = nullptr;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    persistent_.push_back(std::move(owned));
}

// For "/A/B/C" the leading slash goes, head is "A" and the rest, "B/C", is looked up below it.
// When several roots are named "A", the search moves on to the next one if the rest isn't found
// under the first.
GameObject* Engine::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto* list : rootLists())
        for (auto& r : *list)
            if (!r->destroyed_ && r->name_ == head) {
                if (rest.empty()) return r.get();
                if (GameObject* hit = r->find(rest)) return hit;
            }
    return nullptr;
}

GameObject& Engine::createTemplate(std::string name) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    obj->isTemplate_ = true;
    GameObject& ref = *obj;
    templates_.push_back(std::move(obj));
    return ref;
}

GameObject* Engine::findTemplate(std::string_view name) const {
    // With duplicate names the earliest in the list wins.
    for (auto& t : templates_)
        if (t->name_ == name) return t.get();
    return nullptr;
}

// Copies objects and components depth first and notes each source with its copy, so references can
// be remapped later. Destroyed parts are left out. Scene, persistence and active flags are not set
// here; instantiateImpl fills them in once the tree is whole.
std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& src, GameObject* parent,
                                              std::vector<std::pair<const GameObject*, GameObject*>>& objs,
                                              std::vector<std::pair<const Component*, Component*>>& comps) {
    auto obj = std::make_unique<GameObject>(this, src.name_);
    obj->parent_ = parent;
    obj->transform_.localPos_ = src.transform_.localPos_;
    obj->transform_.localRot_ = src.transform_.localRot_;
    obj->transform_.localScale_ = src.transform_.localScale_;
    obj->active_ = src.active_;
    obj->layer_ = src.layer_;
    obj->tag_ = src.tag_;
    objs.emplace_back(&src, obj.get());
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->clone();
        copy->owner_ = obj.get();
        // Numbers are given in tree order, a parent's components before its children's, so copies
        // with equal executionOrder run in that order.
        copy->serial_ = nextSerial_++;
        // Kept in a field so that joining and leaving lists needs no virtual call.
        copy->hooks_ = copy->hookMask();
        comps.emplace_back(c.get(), copy.get());
        obj->components_.push_back(std::move(copy));
    }
    for (auto& ch : src.children_) {
        if (ch->destroyed_) continue;
        obj->children_.push_back(cloneTree(*ch, obj.get(), objs, comps));
    }
    return obj;
}

namespace {

// Looks up the copy of an object or component. A pointer from outside the copied tree is returned
// unchanged, so a reference to some other scene object stays shared between source and copy.
class TreeRemap final : public RefRemap {
public:
    TreeRemap(const std::vector<std::pair<const GameObject*, GameObject*>>& objs,
              const std::vector<std::pair<const Component*, Component*>>& comps) {
        for (auto& [a, b] : objs) objs_[a] = b;
        for (auto& [a, b] : comps) comps_[a] = b;
    }
    GameObject* map(GameObject* o) const override {
        auto it = objs_.find(o);
        return it == objs_.end() ? o : it->second;
    }
    Component* map(Component* c) const override {
        auto it = comps_.find(c);
        return it == comps_.end() ? c : it->second;
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objs_;
    std::unordered_map<const Component*, Component*> comps_;
};

}  // namespace

GameObject& Engine::instantiate(const GameObject& source, GameObject* parent) {
    return instantiateImpl(source, parent, nullptr);
}

GameObject& Engine::instantiate(const GameObject& source, GameObject* parent, Vec3 position) {
    return instantiateImpl(source, parent, &position);
}

// The order matters: clone, remap, link, set flags, place, and only then run hooks, so onCreate
// sees a finished tree at its final position.
GameObject& Engine::instantiateImpl(const GameObject& source, GameObject* parent, const Vec3* position) {
    std::vector<std::pair<const GameObject*, GameObject*>> objs;
    std::vector<std::pair<const Component*, Component*>> comps;
    std::unique_ptr<GameObject> copy = cloneTree(source, parent, objs, comps);
    GameObject& ref = *copy;
    TreeRemap remap(objs, comps);
    // Runs after the whole tree is cloned, since a component may refer to one that is copied later
    // than itself.
    for (auto& [from, to] : comps) to->remapRefs(remap);
    Scene* scene = parent ? parent->scene_ : activeScene_.get();
    bool persistent = parent ? parent->persistent_ : false;
    for (auto& [from, to] : objs) {
        to->scene_ = scene;
        to->persistent_ = persistent;
        to->isTemplate_ = parent ? parent->isTemplate_ : false;
    }
    if (parent) parent->children_.push_back(std::move(copy));
    else activeScene_->roots_.push_back(std::move(copy));
    setActiveFlags(ref, parent ? parent->activeInHierarchy_ : true);
    if (position) ref.transform_.setPosition(*position);
    ref.transform_.changed();
    // While a scene is being built, doLoadScene runs one create pass for everything at the end. An
    // inactive copy gets its pass when activateSubtree reaches it.
    if (ref.isTemplate_ || building_ || !ref.activeInHierarchy_) return ref;
    std::vector<Component*> all;
    collectComponents(ref, all, true);
    runCreatePass(all);
    return ref;
}

void Engine::collectComponents(GameObject& obj, std::vector<Component*>& out, bool onlyActive) {
    // An inactive object hides its whole subtree, so nothing below it is collected.
    if (onlyActive && !obj.activeInHierarchy_) return;
    for (auto& c : obj.components_)
        if (!c->destroyed_) out.push_back(c.get());
    for (auto& ch : obj.children_) collectComponents(*ch, out, onlyActive);
}

// Runs every onCreate before the first onEnable, so an onEnable hook can count on the others in
// the batch being created. With A at order 0 and B at -5, the calls are B.onCreate, A.onCreate,
// B.onEnable, A.onEnable.
void Engine::runCreatePass(std::vector<Component*>& comps) {
    sortByOrder(comps);
    // Hooks may deactivate or destroy what comes later: check before each call.
    for (Component* c : comps) {
        if (c->created_ || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        // Set before the hook, so a nested pass started from onCreate does not create the
        // component twice.
        c->created_ = true;
        c->onCreate();
    }
    for (Component* c : comps) {
        if (!c->created_ || c->destroyed_ || c->live_ || !c->enabled_ || !c->owner_->activeInHierarchy_)
            continue;
        enableComponent(*c);
    }
}

void Engine::componentAttached(Component& c) {
    if (building_ || !c.owner_->activeInHierarchy_) return;
    c.created_ = true;
    c.onCreate();
    // onCreate may have disabled, destroyed or already enabled the component, so its state is read
    // again.
    if (c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy_ && !c.live_) enableComponent(c);
}

// Lends out lists by nesting depth: when a hook activates another object during an outer pass, the
// outer call keeps list 0 and the inner one gets list 1. Each vector sits behind its own pointer,
// so growing scratch_ does not move one in use, and clear() keeps its capacity for the next use.
std::vector<Component*>& Engine::Scratch::acquire(Engine& e) {
    if (e.scratchDepth_ == e.scratch_.size())
        e.scratch_.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& v = *e.scratch_[e.scratchDepth_++];
    v.clear();
    return v;
}

void Engine::activateSubtree(GameObject& root) {
    bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    setActiveFlags(root, parentActive);
    if (building_) return;
    Scratch scratch(*this);
    std::vector<Component*>& comps = scratch.list;
    collectComponents(root, comps, true);
    runCreatePass(comps);
}

void Engine::deactivateSubtree(GameObject& root, bool forDestroy) {
    Scratch scratch(*this);
    std::vector<Component*>& comps = scratch.list;
    // Must come before the flags change, because afterwards the active-only walk would find
    // nothing. For a destroy, inactive children are collected as well.
    collectComponents(root, comps, !forDestroy);
    bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    // Flags drop before any onDisable runs, so the hooks already see the object as inactive and
    // startSequence refuses new sequences.
    setActiveFlags(root, forDestroy ? false : parentActive);
    for (Component* c : comps) disableComponent(*c);
    // Covers components that were not live too: one disabled on an active object may still own
    // running sequences, and disableComponent returns early for it.
    for (Component* c : comps) scheduler_.stopAllOf(c);
}

void Engine::enableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    // Joins the lists before onEnable, so a hook that disables its own component finds the entry
    // to remove.
    addToLists(c);
    c.onEnable();
    // onStart runs once in a component's life. Enabling it again before its start has run does not
    // queue it a second time.
    if (c.live_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

// A queued start stays in the queue; runPendingStarts skips it if the component is still disabled
// by then.
void Engine::disableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    removeFromLists(c);
    c.onDisable();
}

void Engine::destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    if (obj.activeInHierarchy_) deactivateSubtree(obj, true);
    std::vector<Component*> comps;
    collectComponents(obj, comps, false);
    for (Component* c : comps) {
        // Only components whose onCreate has run get onDestroy; the others are just marked.
        if (c->created_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->onDestroy();
        }
        c->destroyed_ = true;
        scheduler_.stopAllOf(c);
    }
    for (Component* c : comps) {
        // A component that is still live must leave the per-frame lists before its memory goes.
        if (c->live_) disableComponent(*c);
        if (c->startQueued_) {
            // Both lists hold plain pointers, which would dangle once the graveyard is emptied.
            std::erase(startQueue_, c);
            std::erase(startBatch_, c);
            c->startQueued_ = false;
        }
        // The token goes only after the onDestroy hooks of the whole tree have run.
        c->life_.reset();
    }
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->life_.reset();
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    // A hook may have destroyed this same object already; detach then returns null and nothing is
    // parked twice.
    if (auto owned = detach(obj)) graveyard_.push_back(std::move(owned));
}

// --- per-frame lists -------------------------------------------------------------

void Engine::addToLists(Component& c) {
    if (c.hooks_ & kHookUpdate) insertSorted(updates_, &c);
    if (c.hooks_ & kHookFixedUpdate) insertSorted(fixedUpdates_, &c);
    if (c.hooks_ & kHookLateUpdate) insertSorted(lateUpdates_, &c);
}

void Engine::removeFromLists(Component& c) {
    if (c.hooks_ & kHookUpdate) removeFrom(updates_, &c);
    if (c.hooks_ & kHookFixedUpdate) removeFrom(fixedUpdates_, &c);
    if (c.hooks_ & kHookLateUpdate) removeFrom(lateUpdates_, &c);
}

void Engine::insertSorted(List& list, Component* c) {
    // An insert would shift the indices of the running pass. A component enabled during the update
    // pass therefore waits in pending and gets its first onUpdate in the next one.
    if (list.iterating > 0) {
        list.pending.push_back(c);
        return;
    }
    auto it = std::lower_bound(list.items.begin(), list.items.end(), c, runsBefore);
    list.items.insert(it, c);
}

void Engine::removeFrom(List& list, Component* c) {
    // A component switched on and off within one pass never reached items, so dropping it from
    // pending is enough.
    if (auto p = std::find(list.pending.begin(), list.pending.end(), c); p != list.pending.end()) {
        list.pending.erase(p);
        return;
    }
    if (list.iterating > 0) {
        // Holes keep the indices of the running pass valid; compacted afterwards.
        auto it = std::lower_bound(list.items.begin(), list.items.end(), c,
                                   [](Component* a, Component* b) { return a && runsBefore(a, b); });
        // Holes can stop the binary search early, so the scan goes on from there. Looking for C in
        // [A, null, C], the search ends at the hole, index 1, and the scan finds C at index 2.
        for (; it != list.items.end(); ++it)
            if (*it == c) {
                *it = nullptr;
                list.holes = true;
                return;
            }
        // executionOrder is virtual; if its value changed since the insert, the binary search can
        // miss the entry, and this full scan still finds it.
        auto any = std::find(list.items.begin(), list.items.end(), c);
        if (any != list.items.end()) {
            *any = nullptr;
            list.holes = true;
        }
        return;
    }
    auto it = std::lower_bound(list.items.begin(), list.items.end(), c, runsBefore);
    if (it != list.items.end() && *it == c) {
        list.items.erase(it);
        return;
    }
    std::erase(list.items, c);
}

void Engine::mergePending(List& list) {
    if (list.holes) {
        // Holes must go first, because runsBefore would dereference a null entry during the
        // searches below.
        std::erase(list.items, nullptr);
        list.holes = false;
    }
    if (list.pending.empty()) return;
    for (Component* c : list.pending) {
        auto it = std::lower_bound(list.items.begin(), list.items.end(), c, runsBefore);
        list.items.insert(it, c);
    }
    list.pending.clear();
}

// Items neither grow nor shrink while iterating is above zero, so n holds for the whole pass. The
// counter allows nested passes over one list; only the outermost one merges.
template <class F>
void Engine::runList(List& list, F&& f) {
    ++list.iterating;
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (c) f(c);
    }
    --list.iterating;
    if (list.iterating == 0) mergePending(list);
}

void Engine::runPendingStarts() {
    while (!startQueue_.empty()) {
        // Hooks queue new starts in startQueue_ while the batch runs, and the outer loop repeats
        // until none are left. If A's onStart enables B, B starts in the same call, one batch
        // later.
        startBatch_.swap(startQueue_);
        startQueue_.clear();
        sortByOrder(startBatch_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            c->startQueued_ = false;
            if (c->live_ && !c->started_) {
                c->started_ = true;
                c->onStart();
            }
        }
        startBatch_.clear();
    }
}

// --- scenes ------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.index == buildIndex) {
            s.name = std::move(name);
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({buildIndex, std::move(name), std::move(builder)});
    // Kept sorted because resolveIndex takes the last entry as the highest index.
    std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.index < b.index; });
}

// An index past the end falls back to the last scene, while a gap is an error. With 0, 1 and 3
// registered, 3 and 7 give 3, but 2 and -1 give -1.
int Engine::resolveIndex(int buildIndex) const {
    if (scenes_.empty() || buildIndex < 0) return -1;
    for (auto& s : scenes_)
        if (s.index == buildIndex) return s.index;
    if (buildIndex > scenes_.back().index) return scenes_.back().index;
    return -1;
}

void Engine::loadScene(int buildIndex) {
    int idx = resolveIndex(buildIndex);
    if (idx < 0) {
        Log::line("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    // Only noted here; frame() loads it after the late updates. A later request in the same frame
    // replaces this one.
    pendingScene_ = idx;
}

void Engine::loadScene(std::string_view name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            pendingScene_ = s.index;
            return;
        }
    Log::line("Scene '" + std::string(name) + "' is not registered");
}

void Engine::loadSceneNow(int buildIndex) {
    int idx = resolveIndex(buildIndex);
    if (idx < 0) {
        Log::line("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    doLoadScene(idx);
}

void Engine::doLoadScene(int index) {
    // Cleared first, so a load requested by a hook during this one is kept for a later frame.
    pendingScene_ = -1;
    const SceneEntry* entry = nullptr;
    for (auto& s : scenes_)
        if (s.index == index) entry = &s;
    if (!entry) return;
    for (EngineSystem* s : systems_) s->sceneUnloading();
    // Disable everything first, then destroy, so no hook sees a half-destroyed scene.
    for (auto& r : activeScene_->roots_)
        if (r->activeInHierarchy_) deactivateSubtree(*r, true);
    // Memory goes at the end of the frame: a sequence may be loading from inside its own body.
    while (!activeScene_->roots_.empty()) destroy(*activeScene_->roots_.back());

    activeScene_ = std::make_unique<Scene>();
    activeScene_->name_ = entry->name;
    activeScene_->buildIndex_ = entry->index;
    SceneBuilder builder = entry->builder;  // the builder may register scenes
    // Holds back create and enable hooks while the builder runs, so the whole scene goes through a
    // single sorted pass below.
    building_ = true;
    builder(*this);
    building_ = false;
    std::vector<Component*> comps;
    for (size_t i = 0; i < activeScene_->roots_.size(); ++i)
        collectComponents(*activeScene_->roots_[i], comps, true);
    runCreatePass(comps);
    for (EngineSystem* s : systems_) s->sceneLoaded();
}

void Engine::flushGraveyard() { graveyard_.clear(); }

// --- the frame ------------------------------------------------------------------------

void Engine::addSystem(EngineSystem* system) { systems_.push_back(system); }

// Systems are held as plain pointers, so one must be removed before it is deleted.
void Engine::removeSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::frame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    Time& t = time_;
    ++t.frame_;
    t.realDelta_ = static_cast<float>(realDelta);
    t.realTime_ += realDelta;
    // A stall (debugger, slow load) is not allowed to fast-forward the game.
    double clamped = realDelta > t.maxDelta_ ? t.maxDelta_ : realDelta;
    // With a limit of 0.1, a 2 second stall at time scale 0.5 advances game time by 0.05, while
    // realTime_ gains the full 2.
    t.delta_ = static_cast<float>(clamped * t.timeScale_);
    t.time_ += t.delta_;
    scheduler_.setClocks(t.time_, t.realTime_, t.frame_);

    // First frames run before any other callback of theirs. Components switched on
    // mid-frame (a click, a contact, a sequence) get theirs at the next of these
    // points, so their step, frame and late callbacks never come first.
    runPendingStarts();

    if (t.timeScale_ > 0) {
        t.accumulator_ += t.delta_;
        // The small tolerance keeps rounding from delaying a step that is due. With a step of 0.02
        // and 0.05 saved up, two steps run and about 0.01 carries over to the next frame.
        while (t.accumulator_ + 1e-7 >= t.fixedDelta_) {
            t.accumulator_ -= t.fixedDelta_;
            runPendingStarts();
            t.inFixedStep_ = true;
            t.fixedTime_ += t.fixedDelta_;
            scheduler_.beginFixedStep();
            runList(fixedUpdates_, [](Component* c) { c->onFixedUpdate(); });
            // Systems step after every onFixedUpdate, and sequences waiting for the step resume
            // last, so they see its results. Indexing keeps the loop valid if a system is added
            // meanwhile.
            for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(t.fixedDelta_);
            scheduler_.resumeFixedStepWaits();
            t.inFixedStep_ = false;
            // A callback may have paused the game; dropping the leftover time avoids a burst of
            // overdue steps on resume.
            if (t.timeScale_ <= 0) {
                t.accumulator_ = 0;
                break;
            }
        }
    }

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->processInput();
    runPendingStarts();
    runList(updates_, [](Component* c) { c->onUpdate(); });
    scheduler_.resumeFrameWaits();
    runPendingStarts();
    runList(lateUpdates_, [](Component* c) { c->onLateUpdate(); });
    // No per-frame list is being walked at this point, and render() below already shows the new
    // scene.
    if (pendingScene_ >= 0) doLoadScene(pendingScene_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    // Frees destroyed objects last, when this frame's hooks and sequences have returned.
    if (!graveyard_.empty()) flushGraveyard();
}

}  // namespace eng
