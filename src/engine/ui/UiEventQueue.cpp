/*
 * Collects presses and drags and replays them in the order they were queued. Each Queue method
 * stores a Ref to its target with the Kind that matches the target's type. Dispatch relies on that
 * pairing when it casts the component back.
 */
#include "engine/ui/UiEventQueue.h"

namespace od::engine {

UiEventQueue& UiEventQueue::Global() {
    static UiEventQueue queue;
    return queue;
}

void UiEventQueue::QueuePress(Button& button) {
    events_.push_back({Kind::ButtonPress, Ref<Component>(&button), DragEvents::Kind::Drag, {}});
}

void UiEventQueue::QueuePress(Toggle& toggle) {
    events_.push_back({Kind::TogglePress, Ref<Component>(&toggle), DragEvents::Kind::Drag, {}});
}

void UiEventQueue::QueueDrag(DragEvents& target, DragEvents::Kind kind,
                             const PointerEventData& data) {
    events_.push_back({Kind::Drag, Ref<Component>(&target), kind, data});
}

void UiEventQueue::Dispatch() {
    const std::vector<Event> batch = std::move(events_);
    events_.clear();
    for (const Event& e : batch) {
        Component* c = e.target.get();
        // Tested at each event's turn, so a handler that disables an element cancels its later
        // events in the batch. DragEvents::Dispatch makes no such check of its own.
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (e.kind) {
            case Kind::ButtonPress:
                static_cast<Button*>(c)->Press();
                break;
            case Kind::TogglePress:
                static_cast<Toggle*>(c)->Press();
                break;
            case Kind::Drag:
                static_cast<DragEvents*>(c)->Dispatch(e.drag, e.data);
                break;
        }
    }
}

}  // namespace od::engine
