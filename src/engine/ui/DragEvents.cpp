/*
 * Passes a drag event first to the listeners added in code, then to the bindings stored for that
 * kind of event. Each listener is tied to an owner component and is dropped once that owner is
 * gone. The id returned by AddListener is what RemoveListener takes.
 */
#include "platform/DragEvents.h"

#include <string>

#include "engine/ui/UiBindings.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"

namespace od {

int DragEvents::AddListener(Kind kind, Component& owner, Listener listener) {
    listeners_.push_back({nextId_, kind, Ref<Component>(&owner), std::move(listener)});
    return nextId_++;
}

void DragEvents::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void DragEvents::Dispatch(Kind kind, const PointerEventData& data) {
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    // A copy: a listener may add or remove listeners.
    const std::vector<Entry> entries = listeners_;
    // The owner is tested again because an earlier listener may have destroyed it. Listeners added
    // or removed meanwhile count from the next dispatch.
    for (const Entry& e : entries)
        if (e.kind == kind && e.owner) e.listener(data);
    const std::vector<UiBinding>& bindings =
        kind == Kind::BeginDrag ? onBeginDrag : (kind == Kind::Drag ? onDrag : onEndDrag);
    engine::RunBindings(bindings, "DragEvents '" + gameObject().name() + "'");
}

void DragEvents::Describe(ClassBuilder<DragEvents>& c) {
    c.Field("onBeginDrag", &DragEvents::onBeginDrag)
        .Field("onDrag", &DragEvents::onDrag)
        .Field("onEndDrag", &DragEvents::onEndDrag);
}

}  // namespace od
