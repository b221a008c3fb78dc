#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/UiBinding.h"

namespace od {

template <class C>
class ClassBuilder;

// An on/off switch. Every change of `isOn` runs the `onValueChanged` bindings; an operation
// with a bool parameter and no argument in its binding receives the new value.
class Toggle : public Component {
public:
    bool interactable = true;               // false: presses are ignored
    std::vector<UiBinding> onValueChanged;  // run in order on every change

    bool isOn() const { return isOn_; }
    // Runs the bindings when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A tap: flips the value. Returns false and does nothing when not interactable or not live.
    bool Press();

    static void Describe(ClassBuilder<Toggle>& c);

private:
    bool isOn_ = true;  // scene field "isOn"
};

}  // namespace od
