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
    classes_.push_back(std::move(info));
    return *classes_.back();
}

const ClassInfo* Registry::Find(std::string_view name) const {
    for (const auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

const ClassInfo* Registry::Find(std::type_index type) const {
    for (const auto& c : classes_)
        if (c->type == type) return c.get();
    return nullptr;
}

std::vector<const ClassInfo*> Registry::classes() const {
    std::vector<const ClassInfo*> out;
    out.reserve(classes_.size());
    for (const auto& c : classes_) out.push_back(c.get());
    return out;
}

}  // namespace od
