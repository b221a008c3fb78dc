#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Fields.h"

namespace od {

template <class T>
concept DescribedComponent = requires(ClassBuilder<T>& b) { T::Describe(b); };

// Every component class the game and the engine know, by name. Each folder's Register.cpp adds
// its classes once at start-up.
class Registry {
public:
    static Registry& Global();

    template <class T>
    ClassInfo& Add(std::string name) {
        auto info = std::make_unique<ClassInfo>(std::move(name), std::type_index(typeid(T)));
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (DescribedComponent<T>) {
            ClassBuilder<T> builder(*info);
            T::Describe(builder);
        }
        return AddClass(std::move(info));
    }

    // Registering a name or a type twice is a programming error and aborts with a message.
    ClassInfo& AddClass(std::unique_ptr<ClassInfo> info);
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    // In registration order.
    std::vector<const ClassInfo*> classes() const;

private:
    // Heterogeneous: a scene's component name is looked up without making a string of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, const ClassInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, const ClassInfo*> byType_;
};

}  // namespace od
