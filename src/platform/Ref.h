#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/Object.h"

namespace od {

// A weak handle to a scene object or component. Every scene field that names an object, and
// every class-wide `instance`, is a Ref: once its target is destroyed it reads as empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->handle() : HandleId{}) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    // The target, or nullptr when it was never set or is gone.
    T* get() const { return static_cast<T*>(detail::ResolveHandle(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the handle was set once and its target has since been destroyed.
    bool isGone() const { return static_cast<bool>(id_) && get() == nullptr; }

    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // Rebuild a typed handle from a raw id; the caller has checked the target's type.
    static Ref FromId(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    HandleId id_;
};

}  // namespace od
