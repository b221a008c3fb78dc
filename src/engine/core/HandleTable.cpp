/*
 * Gives each Object a slot for its lifetime and turns handles back into pointers. Object's
 * constructor registers and its destructor releases; a released slot is reused under a new
 * generation, so old handles resolve to null.
 */
#include "engine/core/HandleTable.h"

namespace od::engine {

HandleTable& HandleTable::Global() {
    static HandleTable table;
    return table;
}

HandleId HandleTable::Register(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = object;
    ++live_;
    return {index, s.generation};
}

void HandleTable::Release(HandleId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    // A stale id stops here, so a slot cannot enter free_ twice and be given to two objects.
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;  // every outstanding handle to this slot now reads as empty
    free_.push_back(id.index);
    --live_;
}

}  // namespace od::engine

namespace od {

Object::Object() : handle_(engine::HandleTable::Global().Register(this)) {}
// Runs after the derived destructors, so the handle still resolves during those.
Object::~Object() {
    engine::HandleTable::Global().Release(handle_);
}

Object* detail::ResolveHandle(HandleId id) noexcept {
    return engine::HandleTable::Global().Resolve(id);
}

}  // namespace od
