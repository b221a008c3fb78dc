#pragma once

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace od {

// Shows or hides one panel from a button's event list, for dialogs that no controller opens
// or closes itself (the free-mode skip dialog).
class PanelSwitch : public Component {
public:
    Ref<SceneObject> panel;  // what the buttons show and hide

    void Show();
    void Hide();

    static void Describe(ClassBuilder<PanelSwitch>& c);
};

}  // namespace od
