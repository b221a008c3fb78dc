#pragma once

#include <cstdint>
#include <vector>

#include "platform/Object.h"

namespace od::engine {

// The slot table behind every Ref: index plus generation, so a handle outlives its target
// safely. Slots are reused; a reused slot has a new generation.
class HandleTable {
public:
    static HandleTable& Global();

    HandleId Register(Object* object);
    void Release(HandleId id);
    Object* Resolve(HandleId id) const noexcept {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    std::size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_{Slot{}};  // slot 0 is the null handle
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace od::engine
