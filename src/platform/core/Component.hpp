#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.hpp"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Collider;
class RefRemap;
class Sequence;
class SequenceHandle;
struct SeqState;

// Which per-frame lists a component joins; worked out at compile time from the
// hooks the concrete class overrides (see Behaviour).
enum Hook : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTransformChanged = 1u << 3,
    kHookLayerChanged = 1u << 4,
};

// A behaviour on a scene object. The engine calls the hooks; a concrete class
// derives from Behaviour<Self> (or Behaviour<Self, SomeComponentBase>).
class Component {
public:
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy, with its created hook run.
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The world transform of the object (or an ancestor) changed.
    virtual void onTransformChanged() {}
    // The object's physics layer changed.
    virtual void onLayerChanged() {}

    // Contact and trigger callbacks (the physics layer delivers them).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collider& /*other*/) {}
    virtual void onCollisionStay(Collider& /*other*/) {}
    virtual void onCollisionExit(Collider& /*other*/) {}

    // Lower runs earlier: in the created and enabled passes of a scene or copy,
    // and in every per-frame list. Ties keep creation order.
    virtual int executionOrder() const { return 0; }

    // Deep copy for templates; the copy's references still point into the
    // source until remapRefs runs.
    virtual std::unique_ptr<Component> clone() const = 0;
    // Components that hold references into their own object tree override this
    // and pass each of them to the remap (see RefRemap).
    virtual void remapRefs(RefRemap& /*remap*/) {}
    virtual uint32_t hookMask() const = 0;

    // Sequences this component owns: they stop when its object is deactivated
    // or destroyed, whoever's code they run.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle& handle);
    void stopAllSequences();

    const std::shared_ptr<char>& lifeToken() const { return life_; }
    uint64_t serial() const { return serial_; }

protected:
    Component() = default;
    // Copies carry the authored state only; engine bookkeeping starts fresh.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;

    GameObject* owner_ = nullptr;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    uint64_t serial_ = 0;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;   // onCreate has run
    bool live_ = false;      // onEnable has run and onDisable not since
    bool started_ = false;   // onStart has run
    bool startQueued_ = false;
    bool destroyed_ = false;
    // The sequences it owns, linked through their states: starting and
    // ending one never touches the heap.
    SeqState* sequences_ = nullptr;
};

template <class D, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }
    uint32_t hookMask() const override {
        uint32_t m = 0;
        if (!std::is_same_v<decltype(&D::onUpdate), void (Component::*)()>) m |= kHookUpdate;
        if (!std::is_same_v<decltype(&D::onFixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&D::onLateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
        if (!std::is_same_v<decltype(&D::onTransformChanged), void (Component::*)()>)
            m |= kHookTransformChanged;
        if (!std::is_same_v<decltype(&D::onLayerChanged), void (Component::*)()>) m |= kHookLayerChanged;
        return m;
    }

protected:
    using Base::Base;
};

// The life token of a scene object (GameObject is not complete here).
const std::shared_ptr<char>& lifeTokenOf(const GameObject* o);

// Maps references that point inside a copied tree to their copies.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual GameObject* map(GameObject* o) const = 0;
    virtual Component* map(Component* c) const = 0;

    template <class T>
    void operator()(Ref<T>& r) const;
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) (*this)(r);
    }
};

// --- Ref and RefRemap --------------------------------------------------------
// Defined here, not beside Ref, so every file that sees a component sees them.

template <class T>
void Ref<T>::reset(T* p) {
    ptr_ = p;
    anchorComp_ = nullptr;
    anchorObj_ = nullptr;
    token_.reset();
    if (!p) return;
    if constexpr (std::is_same_v<GameObject, T>) {
        anchorObj_ = p;
        token_ = lifeTokenOf(p);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        anchorComp_ = p;
        token_ = p->lifeToken();
    } else {
        // An interface: it must be implemented by a component.
        anchorComp_ = dynamic_cast<Component*>(p);
        if (anchorComp_) token_ = anchorComp_->lifeToken();
        else ptr_ = nullptr;
    }
}

template <class T>
void RefRemap::operator()(Ref<T>& r) const {
    if (!r) return;
    if constexpr (std::is_same_v<GameObject, T>) {
        r.reset(map(r.anchorObject()));
    } else {
        Component* c = map(r.anchorComponent());
        r.reset(c ? dynamic_cast<T*>(c) : nullptr);
    }
}

}  // namespace eng
