/*
 * Implements the nodes of the scene tree and their transforms: lookup, reordering, reparenting,
 * activation and change notices. The transform setters write local values, then mark the object
 * and everything below it dirty; world values are worked out on the next read, parents first.
 * Whether an object should be active is decided here by comparing the wanted state with
 * activeInHierarchy_, while Engine carries the change out. Engine also hands over ownership when
 * an object changes parent.
 */
#include "platform/core/GameObject.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

namespace eng {

// --- Transform ----------------------------------------------------------------

Transform* Transform::parent() const {
    return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPos_ = p;
    changed();
}

void Transform::setLocalEulerAngles(Vec3 e) {
    localRot_ = Mat3::fromEuler(e);
    changed();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

void Transform::changed() { owner_->notifyTransformChanged(); }

// Brings the cached world values up to date, ancestors first. It can stop at a clean node because
// notifyTransformChanged marks the whole subtree below a change.
void Transform::refresh() const {
    if (!dirty_) return;
    if (const Transform* p = parent()) {
        p->refresh();
        worldRot_ = p->worldRot_ * localRot_;
        worldScale_ = Vec3::scale(p->worldScale_, localScale_);
        // The local offset is scaled, then turned, then moved by the parent: with an unturned
        // parent at x = 10 and scale 2, a local x of 1 lands at 10 + 2 * 1 = 12.
        worldPos_ = p->worldPos_ + p->worldRot_ * Vec3::scale(p->worldScale_, localPos_);
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
    }
    dirty_ = false;
}

Vec3 Transform::position() const {
    refresh();
    return worldPos_;
}

void Transform::setPosition(Vec3 p) {
    if (const Transform* par = parent()) {
        localPos_ = par->inverseTransformPoint(p);
    } else {
        localPos_ = p;
    }
    changed();
}

Vec3 Transform::eulerAngles() const {
    return rotation().toEuler();
}

void Transform::setEulerAngles(Vec3 e) {
    if (const Transform* par = parent()) {
        // The transpose of a rotation matrix is its inverse, so this takes the parent's turn off:
        // 90 degrees about z under a parent already at 90 leaves no local turn.
        localRot_ = par->rotation().transposed() * Mat3::fromEuler(e);
    } else {
        localRot_ = Mat3::fromEuler(e);
    }
    changed();
}

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

const Mat3& Transform::rotation() const {
    refresh();
    return worldRot_;
}

Vec3 Transform::right() const { return rotation() * Vec3{1, 0, 0}; }

Vec3 Transform::up() const { return rotation() * Vec3{0, 1, 0}; }

Vec3 Transform::transformPoint(Vec3 local) const {
    refresh();
    return worldPos_ + worldRot_ * Vec3::scale(worldScale_, local);
}

// Undoes transformPoint in the opposite order: offset, then rotation, then scale.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refresh();
    Vec3 d = worldRot_.transposed() * (world - worldPos_);
    // A scale of nearly zero cannot be inverted; the factor 0 puts that coordinate at 0 rather
    // than dividing by zero.
    auto inv = [](float s) { return std::fabs(s) > 1e-8f ? 1.0f / s : 0.0f; };
    return {d.x * inv(worldScale_.x), d.y * inv(worldScale_.y), d.z * inv(worldScale_.z)};
}

const std::shared_ptr<char>& lifeTokenOf(const GameObject* o) { return o->lifeToken(); }

// --- GameObject -----------------------------------------------------------------

GameObject::GameObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject& GameObject::createChild(std::string name) { return engine_->createObject(std::move(name), this); }

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

// Walks down one name at a time and returns this object for an empty path. It does not backtrack:
// where siblings share a name, only the first is searched.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, trailing and doubled slashes are skipped, so "/a//b/" finds the same object as
        // "a/b".
        if (head.empty()) continue;
        cur = cur->findChild(head);
        if (!cur) return nullptr;
    }
    return const_cast<GameObject*>(cur);
}

int GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return;
    auto self = std::move(*it);
    v.erase(it);
    // Clamped after the erase, so size() is the last place: with A, B, C, moving A to 2 gives B,
    // C, A, and so does moving it to 9.
    size_t pos = index < 0 ? 0 : std::min(static_cast<size_t>(index), v.size());
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(pos), std::move(self));
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (isTemplate_ || destroyed_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && active_;
    // Under an inactive parent both sides are false, so only the object's own flag changes and no
    // hooks run.
    if (now == activeInHierarchy_) return;
    if (now) engine_->activateSubtree(*this);
    else engine_->deactivateSubtree(*this, false);
}

void GameObject::setLayer(int layer) {
    if (layer < 0) layer = 0;
    if (layer > 31) layer = 31;
    if (layer == layer_) return;
    layer_ = layer;
    // Goes by index because a hook may add a component, and the growing vector would invalidate
    // iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->live_ && (c->hooks_ & kHookLayerChanged)) c->onLayerChanged();
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    // Owner, serial and hook mask are set before the engine hears of the component, and it is
    // already in components_ then, so getComponent finds it.
    ref.serial_ = engine_->nextSerial_++;
    ref.hooks_ = ref.hookMask();
    components_.push_back(std::move(c));
    if (isTemplate_) return;
    engine_->componentAttached(ref);
}

void GameObject::notifyTransformChanged() {
    // Set before the hooks run, so a hook that reads this object's world pose gets the new one.
    transform_.dirty_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->live_ && (c->hooks_ & kHookTransformChanged)) c->onTransformChanged();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->notifyTransformChanged();
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Taken as copies before the detach, while the old parent still defines the world pose.
    Vec3 wpos = transform_.position();
    Mat3 wrot = transform_.rotation();
    std::unique_ptr<GameObject> self = engine_->detach(*this);
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        scene_ = newParent->scene_;
        newParent->children_.push_back(std::move(self));
    } else {
        engine_->adoptRoot(std::move(self));
    }
    // Only position and rotation are converted; the local scale stays, so the world scale can
    // change with the parent.
    if (worldPositionStays) {
        if (newParent) {
            transform_.localPos_ = newParent->transform_.inverseTransformPoint(wpos);
            transform_.localRot_ = newParent->transform_.rotation().transposed() * wrot;
        } else {
            transform_.localPos_ = wpos;
            transform_.localRot_ = wrot;
        }
    }
    transform_.changed();
    if (isTemplate_) return;
    // Done last, when links and pose are final: an active object moved under an inactive parent is
    // deactivated here.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = parentActive && active_;
    if (now != activeInHierarchy_) {
        if (now) engine_->activateSubtree(*this);
        else engine_->deactivateSubtree(*this, false);
    }
}

}  // namespace eng
