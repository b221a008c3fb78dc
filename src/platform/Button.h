#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/UiBinding.h"

namespace od {

template <class C>
class ClassBuilder;

// A push button. Pressing it runs its `onClick` bindings in order, during the frame's UI
// event dispatch.
class Button : public Component {
public:
    bool interactable = true;        // false: presses are ignored (drawn greyed out)
    std::vector<UiBinding> onClick;  // run in order on every press

    // The one way a press happens (pointer release, touch, scenario tap). Returns false and
    // does nothing when the button is not interactable or not live.
    bool Press();

    // Held down by the pointer: only the renderer looks at this.
    bool pressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    static void Describe(ClassBuilder<Button>& c);

private:
    bool pressed_ = false;
};

}  // namespace od
