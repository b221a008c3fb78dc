#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/UiBinding.h"

namespace od {

template <class C>
class ClassBuilder;

// Receives drags that start on its object's rectangle and passes them on: to listeners that
// code registers (an orbit camera) and to scene bindings.
class DragEvents : public Component {
public:
    enum class Kind { BeginDrag, Drag, EndDrag };

    std::vector<UiBinding> onBeginDrag;  // run when a drag starts
    std::vector<UiBinding> onDrag;       // run on every movement of a drag
    std::vector<UiBinding> onEndDrag;    // run when the drag ends

    using Listener = std::function<void(const PointerEventData&)>;
    // The listener runs while `owner` exists; it is dropped once the owner is destroyed, so a
    // listener never outlives the component it captured. Returns an id for RemoveListener.
    int AddListener(Kind kind, Component& owner, Listener listener);
    void RemoveListener(int id);

    // The UI event dispatch calls this; listeners first, then the bindings.
    void Dispatch(Kind kind, const PointerEventData& data);

    static void Describe(ClassBuilder<DragEvents>& c);

private:
    struct Entry {
        int id;
        Kind kind;
        Ref<Component> owner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace od
