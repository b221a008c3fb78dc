#include "platform/Registry.h"

#include <cstdio>
#include <cstdlib>

namespace od {

Registry& Registry::Global() {
    // Never taken down: it lives as long as the program, and freeing every class's description
    // at exit is only work.
    static Registry& registry = *new Registry;
    return registry;
}

ClassInfo& Registry::AddClass(std::unique_ptr<ClassInfo> info) {
    // Two classes under one name would make scene files ambiguous: fail loudly at start-up.
    if (Find(info->name) || Find(info->type)) {
        std::fprintf(stderr, "overdrive: component class \"%s\" registered twice\n",
                     info->name.c_str());
        std::abort();
    }
    byName_.emplace(info->name, info.get());
    byType_.emplace(info->type, info.get());
    classes_.push_back(std::move(info));
    return *classes_.back();
}

const ClassInfo* Registry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::classes() const {
    std::vector<const ClassInfo*> out;
    out.reserve(classes_.size());
    for (const auto& c : classes_) out.push_back(c.get());
    return out;
}

}  // namespace od
