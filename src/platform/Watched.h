#pragma once

#include <cstdint>

namespace od {

namespace detail {
// How many watched fields have been written in this process so far.
std::uint64_t WatchedWrites();
void NoteWatchedWrite();
}  // namespace detail

// A public field that a system mirrors elsewhere (physics builds shapes from the collider
// fields). It reads like the plain value; every write, by code or through the field registry,
// moves one process-wide count on, so a mirror that finds the count where it left it knows
// that no watched field changed and need not compare any of them.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(const T& value) : value_(value) {}
    // A copy made with a new component is no write to a live one.
    Watched(const Watched&) = default;

    Watched& operator=(const T& value) {
        value_ = value;
        detail::NoteWatchedWrite();
        return *this;
    }
    Watched& operator=(const Watched& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    friend bool operator==(const Watched& a, const T& b) { return a.value_ == b; }

private:
    T value_{};
};

}  // namespace od
