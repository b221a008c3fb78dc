/*
 * Turns the downs, moves and ups of several pointers into button presses, toggles and drags. Down
 * picks the control under the pointer and records it in held_, at most one entry per pointer id;
 * Move, Up and Cancel find that entry again and ignore unknown ids. Results go into the global
 * UiEventQueue rather than straight to the controls. UpdatePressed is separate: it derives the
 * pressed look of buttons from held_, so it has to run after the pointer events to show them.
 */
#include "backends/desktop/PointerRouter.h"

#include <algorithm>

#include "engine/ui/UiEventQueue.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "platform/Image.h"
#include "platform/Toggle.h"
#include "platform/Transform.h"

namespace od::desktop {

namespace {

// Panels catch the pointer too: a dialog's background keeps clicks off the menu below it. A
// fully transparent image is not there for the eye, nor for the pointer.
bool CatchesPointer(const Component& c) {
    if (auto* image = dynamic_cast<const Image*>(&c)) return image->color.a > 0;
    return dynamic_cast<const Button*>(&c) || dynamic_cast<const Toggle*>(&c) ||
           dynamic_cast<const DragEvents*>(&c);
}

// A disabled component counts as absent, so the climb in Down passes it and may settle on a
// parent.
template <class T>
T* LiveOn(const SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

bool Over(const Component& c, Vector2 position, Vector2 screen) {
    return engine::ScreenRect(c.gameObject(), screen).Contains(position);
}

}  // namespace

std::vector<PointerRouter::Held>::iterator PointerRouter::Find(int pointer) {
    return std::find_if(held_.begin(), held_.end(),
                        [pointer](const Held& h) { return h.pointer == pointer; });
}

bool PointerRouter::isDown(int pointer) const {
    return std::any_of(held_.begin(), held_.end(),
                       [pointer](const Held& h) { return h.pointer == pointer; });
}

void PointerRouter::Down(const engine::World& world, int pointer, Vector2 position,
                         Vector2 screen) {
    // A second down without an up in between (a lost release): the first one is forgotten.
    Cancel(pointer);
    Held h;
    h.pointer = pointer;
    // All three start at the press point, so the first Drag covers the whole way from there.
    h.start = h.last = h.lastDragEvent = position;
    // What the pointer lands on belongs to the nearest control at or above it: a button's icon
    // presses the button; a bare panel takes the pointer and does nothing.
    Component* top = engine::TopElementAt(world, position, screen, CatchesPointer);
    for (const Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        // On one object a Button wins over a Toggle and a Toggle over DragEvents, so an entry has
        // a target or a drag, not both.
        if (Button* b = LiveOn<Button>(o)) {
            h.target = b;
        } else if (Toggle* toggle = LiveOn<Toggle>(o)) {
            h.target = toggle;
        } else if (DragEvents* drag = LiveOn<DragEvents>(o)) {
            h.drag = drag;
        } else {
            // Goes on to the parent; the break below ends the climb at the first control found.
            continue;
        }
        break;
    }
    // Stored even when no control was found, so isDown is true for a press on empty space too.
    held_.push_back(h);
}

void PointerRouter::Move(int pointer, Vector2 position) {
    auto it = Find(pointer);
    if (it == held_.end()) return;
    Held& h = *it;
    h.last = position;
    DragEvents* drag = h.drag.get();
    if (!drag) return;
    auto& queue = engine::UiEventQueue::Global();
    if (!h.dragging) {
        // Small jitter stays a click. Once past the threshold no distance is lost: pressed at (10,
        // 10) and moved to (40, 10), the drag begins at (10, 10) and its first Drag has a delta of
        // (30, 0).
        if (Vector2::Distance(h.start, position) < kDragThreshold) return;
        h.dragging = true;
        queue.QueueDrag(*drag, DragEvents::Kind::BeginDrag, {h.start, Vector2::zero()});
    }
    if (position == h.lastDragEvent) return;  // a release where the last move ended
    queue.QueueDrag(*drag, DragEvents::Kind::Drag, {position, position - h.lastDragEvent});
    h.lastDragEvent = position;
}

// Does nothing unless BeginDrag was queued, so begin and end stay paired. The position comes from
// h.last, which must be up to date.
void PointerRouter::EndDrag(Held& h) {
    if (!h.dragging) return;
    h.dragging = false;
    if (DragEvents* drag = h.drag.get())
        engine::UiEventQueue::Global().QueueDrag(*drag, DragEvents::Kind::EndDrag,
                                                 {h.last, Vector2::zero()});
}

void PointerRouter::Up(int pointer, Vector2 position, Vector2 screen) {
    auto it = Find(pointer);
    if (it == held_.end()) return;
    // Delivers the last stretch of the drag, and may even begin it, before EndDrag is queued.
    Move(pointer, position);
    // Copied because erasing invalidates the iterator, and the entry is still needed below.
    Held h = *it;
    held_.erase(it);
    EndDrag(h);
    Component* target = h.target.get();
    // A press counts only if the release is over the control it began on and that control is still
    // active; sliding off first abandons it.
    if (!target || !target->isActiveAndEnabled() || !Over(*target, position, screen)) return;
    auto& queue = engine::UiEventQueue::Global();
    if (auto* b = dynamic_cast<Button*>(target)) queue.QueuePress(*b);
    if (auto* t = dynamic_cast<Toggle*>(target)) queue.QueuePress(*t);
}

// Ends a drag in progress at its last known position but queues no press.
void PointerRouter::Cancel(int pointer) {
    auto it = Find(pointer);
    if (it == held_.end()) return;
    Held h = *it;
    held_.erase(it);
    EndDrag(h);
}

void PointerRouter::CancelAll() {
    // Ends because each Cancel removes at least the front entry.
    while (!held_.empty())
        Cancel(held_.front().pointer);
}

void PointerRouter::UpdatePressed(Vector2 screen) {
    std::vector<Ref<Button>> pressed;
    // Collected over all pointers before any button changes, so with two fingers on one button,
    // lifting one leaves it pressed. Testing h.last lets a button pop up when the pointer slides
    // off and go down again when it returns.
    for (const Held& h : held_) {
        auto* b = dynamic_cast<Button*>(h.target.get());
        if (b && b->isActiveAndEnabled() && b->interactable && Over(*b, h.last, screen))
            pressed.emplace_back(b);
    }
    for (const Ref<Button>& before : shownPressed_) {
        // Only buttons that dropped out of the set are released; one that no longer exists gives
        // null and is passed over.
        if (std::find(pressed.begin(), pressed.end(), before) == pressed.end())
            if (Button* b = before.get()) b->SetPressed(false);
    }
    for (const Ref<Button>& now : pressed)
        now->SetPressed(true);
    shownPressed_ = std::move(pressed);
}

}  // namespace od::desktop
