// Out-of-line helpers of the field traits in platform/Fields.h.
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Watched.h"

namespace od::detail {

namespace {
// One count for the whole process: two differing readings show that something was written in
// between, but not what.
std::uint64_t g_watchedWrites = 0;
}

std::uint64_t WatchedWrites() {
    return g_watchedWrites;
}
void NoteWatchedWrite() {
    ++g_watchedWrites;
}

// Prefers the registered name, then the demangled C++ name, then the raw name from type_info.
std::string ClassNameOf(const std::type_info& type) {
    if (const ClassInfo* info = Registry::Global().Find(std::type_index(type))) return info->name;
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to be released with std::free; the
    // returned string is a copy made before that.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string TypeError(const std::string& expected, const Value& found) {
    return "expected " + expected + ", found " + found.kindName();
}

// Returns "" on success. Numbers ahead of a bad element are already in out when the error comes
// back: with count 3, [1, 2, "x"] fills two places and then fails.
std::string ReadNumbers(const Value& in, float* out, int count, const char* expected) {
    if (!in.isArray() || in.asArray().size() != static_cast<std::size_t>(count))
        return TypeError(expected, in);
    for (int i = 0; i < count; ++i) {
        const Value& e = in.asArray()[static_cast<std::size_t>(i)];
        if (!e.isNumber()) return TypeError(expected, in);
        out[i] = static_cast<float>(e.asNumber());
    }
    return {};
}

// An empty result means no error, yet *out may still be null, so callers must test both.
std::string ResolveReference(const Value& in, const std::type_info& type,
                             bool (*matches)(const Object&), Object** out) {
    *out = nullptr;
    if (in.isNull()) return {};
    if (!in.isHandle()) return TypeError("a reference", in);
    Object* target = ResolveHandle(in.asHandle());
    if (!target) return {};  // a reference to something gone reads as none
    if (matches(*target)) {
        *out = target;
        return {};
    }
    // An object given for a component field: take that object's first component of the type.
    SceneObject* object = dynamic_cast<SceneObject*>(target);
    if (!object) {
        // A component of another type leads back to its object, so the search below can pick a
        // sibling component instead.
        if (auto* c = dynamic_cast<Component*>(target)) object = &c->gameObject();
    }
    if (object) {
        // A scene object is not among its own components, so this case is answered before the
        // search.
        if (type == typeid(SceneObject)) {
            *out = object;
            return {};
        }
        for (const auto& c : object->components()) {
            if (matches(*c)) {
                *out = c.get();
                return {};
            }
        }
        return "object \"" + object->name() + "\" has no " + ClassNameOf(type) + " component";
    }
    // Only a target that is neither a scene object nor a component gets here.
    return "reference of the wrong kind for " + ClassNameOf(type);
}

}  // namespace od::detail
