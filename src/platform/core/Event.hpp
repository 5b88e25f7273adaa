#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"

namespace eng {

// A list of callbacks raised in subscription order. Raising works on a
// snapshot: subscribers added while raising are called from the next raise on,
// and those removed while raising still get this one. Callbacks owned by a
// destroyed component are skipped.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    Event() = default;
    // Copying a component copies its events empty: subscriptions are run-time state.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Id subscribe(Callback fn) { return add(std::move(fn), nullptr); }
    // The callback is skipped once `owner` is destroyed.
    Id subscribe(const Component* owner, Callback fn) { return add(std::move(fn), owner); }

    void unsubscribe(Id id) {
        for (auto& e : entries_)
            if (e->id == id && !e->removed) markRemoved(*e);
        compact();
    }
    void unsubscribeAll(const Component* owner) {
        for (auto& e : entries_)
            if (e->owner == owner && !e->removed) markRemoved(*e);
        compact();
    }
    void clear() {
        for (auto& e : entries_)
            if (!e->removed) markRemoved(*e);
        compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (!e->removed) ++n;
        return n;
    }

    void raise(Args... args) {
        if (entries_.empty()) return;
        const uint64_t myRaise = ++raiseCounter_;
        const size_t n = entries_.size();
        ++raising_;
        for (size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();
            if (e->removed && e->removedAt < myRaise) continue;
            if (e->owner && e->life.expired()) continue;
            e->fn(args...);
        }
        --raising_;
        compact();
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Entry {
        Id id;
        Callback fn;
        const Component* owner;
        std::weak_ptr<char> life;
        bool removed = false;
        uint64_t removedAt = 0;
    };

    Id add(Callback fn, const Component* owner) {
        auto e = std::make_unique<Entry>();
        e->id = ++nextId_;
        e->fn = std::move(fn);
        e->owner = owner;
        if (owner) e->life = owner->lifeToken();
        entries_.push_back(std::move(e));
        return nextId_;
    }
    void markRemoved(Entry& e) {
        e.removed = true;
        e.removedAt = raiseCounter_;
    }
    void compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Id nextId_ = 0;
    uint64_t raiseCounter_ = 0;
    int raising_ = 0;
};

}  // namespace eng
