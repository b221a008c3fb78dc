#pragma once

#include <vector>

#include "platform/Button.h"
#include "platform/DragEvents.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/Toggle.h"

namespace od::engine {

// UI events wait here from the moment input produces them (pointer, touch, scenario tap) until
// the frame's UI dispatch at the start of the frame-update pass, so handlers always run at the
// same point of a frame.
class UiEventQueue {
public:
    static UiEventQueue& Global();

    void QueuePress(Button& button);
    void QueuePress(Toggle& toggle);
    void QueueDrag(DragEvents& target, DragEvents::Kind kind, const PointerEventData& data);

    // Runs the queued events in order. Targets destroyed or no longer live since are skipped;
    // events queued by the handlers wait for the next dispatch.
    void Dispatch();

    std::size_t size() const { return events_.size(); }
    void Clear() { events_.clear(); }

private:
    enum class Kind { ButtonPress, TogglePress, Drag };
    struct Event {
        Kind kind;
        Ref<Component> target;
        DragEvents::Kind drag = DragEvents::Kind::Drag;
        PointerEventData data;
    };
    std::vector<Event> events_;
};

}  // namespace od::engine
