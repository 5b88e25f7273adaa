/*
 * Turns Box2D's list of touching contacts into enter, stay and exit callbacks by comparing it with
 * the pairs of the step before. Both lists are sorted by collider ids, so one pass sorts out what
 * ended, began or went on. Callbacks may call back into removed(), which only flags pairs; the
 * lists keep their size until the next step.
 */
#include "platform/physics/ContactTracker.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"

namespace eng {

ContactTracker::ContactTracker() {
    touching_.reserve(1024);
    next_.reserve(1024);
    exits_.reserve(256);
}

// Ended pairs stay listed until the next step, so only the live ones count.
size_t ContactTracker::touchingCount() const {
    size_t n = 0;
    for (const Pair& p : touching_) n += p.alive;
    return n;
}

void ContactTracker::send(Collider& self, Collider& other, bool trigger, Kind kind) {
    GameObject& obj = self.gameObject();
    // A callback may add components (they join at the end) or switch the object off.
    const size_t n = obj.componentCount();
    // The current count is tested as well, since a callback may have shortened the list.
    for (size_t i = 0; i < n && i < obj.componentCount(); ++i) {
        if (!obj.activeInHierarchy()) return;
        Component& c = obj.component(i);
        if (!c.isActiveAndEnabled()) continue;
        if (trigger) {
            switch (kind) {
                case Kind::Enter:
                    c.onTriggerEnter(other);
                    break;
                case Kind::Stay:
                    c.onTriggerStay(other);
                    break;
                case Kind::Exit:
                    c.onTriggerExit(other);
                    break;
            }
        } else {
            switch (kind) {
                case Kind::Enter:
                    c.onCollisionEnter(other);
                    break;
                case Kind::Stay:
                    c.onCollisionStay(other);
                    break;
                case Kind::Exit:
                    c.onCollisionExit(other);
                    break;
            }
        }
    }
}

void ContactTracker::end(Pair& p) {
    // Flag first: the exit callbacks may end further pairs, this one included.
    p.alive = false;
    if (p.enteredA) send(*p.a, *p.b, p.trigger, Kind::Exit);
    if (p.enteredB) send(*p.b, *p.a, p.trigger, Kind::Exit);
}

// Looks through exits_ too: during afterStep() a pair may still be waiting there for its exit.
// Ending it here clears its flag, so the loop there skips it.
void ContactTracker::removed(const Collider& c) {
    for (size_t i = 0; i < exits_.size(); ++i)
        if (exits_[i].alive && (exits_[i].a == &c || exits_[i].b == &c)) end(exits_[i]);
    for (size_t i = 0; i < touching_.size(); ++i)
        if (touching_[i].alive && (touching_[i].a == &c || touching_[i].b == &c)) end(touching_[i]);
}

void ContactTracker::afterStep(b2World& world) {
    // Ended pairs are dropped here rather than in end(), so that references into the list hold
    // while callbacks run. The order is kept, as the merge below needs.
    std::erase_if(touching_, [](const Pair& p) { return !p.alive; });

    next_.clear();
    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        auto* ca = reinterpret_cast<Collider*>(k->GetFixtureA()->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider*>(k->GetFixtureB()->GetUserData().pointer);
        Pair p;
        // The smaller id goes first, so a pair has the same key whichever fixture Box2D lists
        // first.
        if (ca->id() > cb->id()) std::swap(ca, cb);
        p.idA = ca->id();
        p.idB = cb->id();
        p.a = ca;
        p.b = cb;
        p.trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
        next_.push_back(p);
    }
    std::sort(next_.begin(), next_.end(), before);

    // Merge the two sorted lists: pairs only in the old one ended, pairs only in
    // the new one began, pairs in both carry their state over.
    exits_.clear();
    // Old (1,2), (1,5) against new (1,5), (2,3): (1,2) goes to the exits, (1,5) keeps its flags
    // and (2,3) is fresh.
    size_t i = 0;
    for (Pair& n : next_) {
        while (i < touching_.size() && before(touching_[i], n)) exits_.push_back(touching_[i++]);
        // The old pair is not before n by now, so if n is not before it either, they are the same
        // pair.
        if (i < touching_.size() && !before(n, touching_[i])) {
            n.enteredA = touching_[i].enteredA;
            n.enteredB = touching_[i].enteredB;
            ++i;
        } else {
            n.fresh = true;
        }
    }
    while (i < touching_.size()) exits_.push_back(touching_[i++]);
    // Swapped before the first callback, so that removed() already works on the new list.
    touching_.swap(next_);

    for (size_t k = 0; k < exits_.size(); ++k)
        if (exits_[k].alive) end(exits_[k]);
    exits_.clear();

    for (size_t k = 0; k < touching_.size(); ++k) {
        Pair& p = touching_[k];
        if (!p.fresh) continue;
        p.fresh = false;
        if (!p.alive) continue;
        // Set before the call: if the callback ends the pair, this side still hears its exit,
        // while the other side hears neither enter nor exit.
        p.enteredA = true;
        send(*p.a, *p.b, p.trigger, Kind::Enter);
        if (!p.alive) continue;
        p.enteredB = true;
        send(*p.b, *p.a, p.trigger, Kind::Enter);
    }

    // Pairs that began in this step get a stay as well. The flag is tested again for the second
    // side because the first callback may have ended the pair.
    for (size_t k = 0; k < touching_.size(); ++k) {
        Pair& p = touching_[k];
        if (p.alive && p.enteredA) send(*p.a, *p.b, p.trigger, Kind::Stay);
        if (p.alive && p.enteredB) send(*p.b, *p.a, p.trigger, Kind::Stay);
    }
}

}  // namespace eng
