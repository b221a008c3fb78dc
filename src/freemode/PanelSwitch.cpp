/*
 * Toggles the active state of one scene object; with no panel bound, both operations do nothing.
 */
#include "freemode/PanelSwitch.h"

namespace od {

void PanelSwitch::Show() {
    if (panel) panel->SetActive(true);
}

void PanelSwitch::Hide() {
    if (panel) panel->SetActive(false);
}

void PanelSwitch::Describe(ClassBuilder<PanelSwitch>& c) {
    c.Field("panel", &PanelSwitch::panel);
    c.Operation("Show", &PanelSwitch::Show).Operation("Hide", &PanelSwitch::Hide);
}

}  // namespace od
