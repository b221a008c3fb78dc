#pragma once

#include <cstdint>
#include <string>

namespace od {

// A generation-checked slot id: a handle to an object that is gone reads as empty, never as a
// dangling pointer, because its slot's generation has moved on.
struct HandleId {
    std::uint32_t index = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

// Base of everything a scene holds: scene objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    HandleId handle_;
    std::string name_;
};

namespace detail {
// The live object behind a handle, or nullptr once it has been destroyed.
Object* ResolveHandle(HandleId id) noexcept;
}  // namespace detail

}  // namespace od
