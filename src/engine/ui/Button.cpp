/*
 * Turns an accepted press into a run of the button's bindings, and publishes the component's
 * fields and its Press operation.
 */
#include "platform/Button.h"

#include "engine/ui/UiBindings.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"

namespace od {

bool Button::Press() {
    // A refused press runs nothing and tells the caller so with false.
    if (!interactable || !isActiveAndEnabled()) return false;
    engine::RunBindings(onClick, "Button '" + gameObject().name() + "'");
    return true;
}

void Button::Describe(ClassBuilder<Button>& c) {
    c.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Operation("Press", &Button::Press);
}

}  // namespace od
