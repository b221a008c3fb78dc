/*
 * Holds an on/off state that a press flips, and runs the onValueChanged bindings with the new
 * value on each change made through SetIsOn.
 */
#include "platform/Toggle.h"

#include "engine/ui/UiBindings.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"

namespace od {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    // Stored before the bindings run, so they see the new state and a handler that sets the same
    // value again stops at the check above.
    isOn_ = on;
    const Value value(on);
    engine::RunBindings(onValueChanged, "Toggle '" + gameObject().name() + "'", &value);
}

bool Toggle::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Describe(ClassBuilder<Toggle>& c) {
    c.Field("interactable", &Toggle::interactable)
        .Field("isOn", &Toggle::isOn_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("Press", &Toggle::Press)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace od
