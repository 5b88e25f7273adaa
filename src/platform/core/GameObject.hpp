/*
 * Declares the scene tree's node and the transform built into it. A node owns its children and
 * components through unique_ptr and points back to its parent with a plain pointer, so addresses
 * stay the same while the tree is rearranged. Component lookups walk this tree directly and match
 * by dynamic_cast, so a base class finds its derived components too. Engine, Transform and
 * Component are friends because activation, dirty marking and attachment work on the private state
 * kept here.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace eng {

class Engine;
class Scene;
class GameObject;

// Position, Euler rotation (degrees, applied z, x, y) and scale relative to the
// parent. World values are cached and recomputed when an ancestor changes.
// Angles read back in one canonical form derived from the rotation itself
// (Mat3::toEuler), never as they were set: (180, 0, 30) reads (0, 180, 210),
// for local and world angles alike, on a root and on a child.
class Transform {
public:
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localRot_.toEuler(); }
    void setLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 e);
    Vec3 lossyScale() const;
    const Mat3& rotation() const;

    Vec3 right() const;
    Vec3 up() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Applies rotation only: neither position nor scale affects the result.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

private:
    friend class GameObject;
    friend class Engine;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    void changed();
    void refresh() const;

    GameObject* owner_;
    Vec3 localPos_{};
    Mat3 localRot_{};
    Vec3 localScale_{1, 1, 1};
    // Starts true so that the first read computes the world values. The cache is mutable because
    // const getters fill it.
    mutable bool dirty_ = true;
    mutable Vec3 worldPos_{};
    mutable Mat3 worldRot_{};
    mutable Vec3 worldScale_{1, 1, 1};
};

class GameObject {
public:
    GameObject(Engine* engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject& root();
    GameObject& createChild(std::string name);
    // Moves this object under a new parent (nullptr: a root of its scene).
    // With worldPositionStays the world pose is kept, else the local one.
    void setParent(GameObject* newParent, bool worldPositionStays = false);
    size_t childCount() const { return children_.size(); }
    // The index is not checked: i must be below childCount(). Reordering or reparenting shifts the
    // indices.
    GameObject* child(size_t i) const { return children_[i].get(); }
    // A direct child by name, inactive ones included.
    GameObject* findChild(std::string_view name) const;
    // A descendant by relative path "a/b/c", inactive ones included.
    GameObject* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    std::string path() const;

    // Activation. Enable callbacks run before setActive(true) returns.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        // The constructor runs before attach sets the owner, so a component cannot use its object
        // there. The returned reference outlasts growth of components_, since the vector holds
        // pointers.
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Returns the first match in the order of attachment, skipping destroyed components, or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object before its children. This object's own components count even if it
    // is inactive; the flag only governs which children are entered.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeInHierarchy()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Same order as getComponentInChildren, but without includeInactive an inactive starting
    // object yields an empty list, because the check is made on it as well.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object itself, then goes up to the root; inactive objects count too.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Counts every entry still held, including those marked destroyed, which getComponent skips.
    size_t componentCount() const { return components_.size(); }
    Component& component(size_t i) const { return *components_[i]; }

    bool isTemplate() const { return isTemplate_; }
    bool isDestroyed() const { return destroyed_; }
    const std::shared_ptr<char>& lifeToken() const { return life_; }
    Scene* scene() const { return scene_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    // Appends to one shared vector instead of joining a list per level. An inactive object cuts
    // off its whole subtree unless includeInactive is set.
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void refreshHierarchyActive(bool parentActive);
    void setSceneRecursive(Scene* s, bool isTemplate);
    void notifyTransformChanged();

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    // Keeps a pointer to this object, which stays right because a GameObject can be neither copied
    // nor moved.
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Watchers can hold this weakly and see when it expires. Being declared after children_ and
    // components_, it is released before them when the object is destructed.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    std::string tag_;
    // Kept within 0 to 31 by setLayer.
    int layer_ = 0;
    // The object's own switch, which may be on while an ancestor is off.
    bool active_ = true;
    // The state actually in force. It starts false although active_ is true, so a new object
    // counts as inactive until it is activated; setActive and setParent compare against it to see
    // whether there is anything to do.
    bool activeInHierarchy_ = false;
    // Set for authored trees: attach, setActive and setParent then change the data without
    // involving the engine's activation.
    bool isTemplate_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
};

}  // namespace eng
