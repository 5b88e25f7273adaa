#pragma once

#include <memory>
#include <type_traits>

namespace eng {

class GameObject;
class Component;

// A checked, non-owning reference to a scene object, a component or an
// interface a component implements. It reads as null once its target has been
// destroyed, so collaborators never dangle across pools, scenes and copies.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads naturally as `ref = nullptr`
    Ref(T* p) { reset(p); }  // NOLINT: implicit from a raw pointer on purpose

    void reset(T* p = nullptr);

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // What the reference is anchored on (its lifetime owner), for copying templates.
    Component* anchorComponent() const { return anchorComp_; }
    GameObject* anchorObject() const { return anchorObj_; }

private:
    T* ptr_ = nullptr;
    Component* anchorComp_ = nullptr;
    GameObject* anchorObj_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace eng
