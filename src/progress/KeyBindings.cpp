/*
 * Carries key choices between the DrivingKey settings and the key table in TouchControls. One
 * index serves both, so the Control values must run in the order of DrivingKey. ApplyStored copies
 * the settings to the controls, while Bind writes each change to both, which keeps them in step.
 */
#include "progress/KeyBindings.h"

#include "platform/Input.h"
#include "progress/ProgressKeys.h"

namespace od::KeyBindings {

namespace {
using Control = TouchControls::Control;

Control ControlAt(std::size_t i) {
    return static_cast<Control>(i);
}

// A stored code that is no key the game knows is taken as none stored.
KeyCode StoredKey(std::size_t i) {
    const int code = ProgressKeys::DrivingKey[i].Get();
    const auto key = static_cast<KeyCode>(code);
    // An absent setting reads as 0, since the DrivingKey entries name no other default.
    if (code == 0 || Input::KeyName(key) == "None") return TouchControls::DefaultKey(ControlAt(i));
    return key;
}
}  // namespace

void ApplyStored() {
    for (std::size_t i = 0; i < ProgressKeys::DrivingKey.size(); ++i)
        TouchControls::SetKey(ControlAt(i), StoredKey(i));
}

std::string Bind(Control control, KeyCode key) {
    if (key == KeyCode::None) return "no key";
    if (key == KeyCode::Escape) return "Escape stays the back key";
    const auto index = static_cast<std::size_t>(control);
    const KeyCode old = TouchControls::Key(control);
    // This pass finishes before anything is written, so a refused key leaves every binding as it
    // was.
    for (std::size_t i = 0; i < ProgressKeys::DrivingKey.size(); ++i) {
        if (i == index) continue;
        if (TouchControls::SecondKey(ControlAt(i)) == key)
            return std::string(Input::KeyName(key)) + " already drives " +
                   std::string(TouchControls::ControlName(ControlAt(i)));
    }
    for (std::size_t i = 0; i < ProgressKeys::DrivingKey.size(); ++i) {
        // The other holder takes this control's old key: with gas on W and brake on S, binding S
        // to gas moves brake to W. Rebinding a control to its own key finds no other holder and
        // just stores it.
        if (i == index || TouchControls::Key(ControlAt(i)) != key) continue;
        TouchControls::SetKey(ControlAt(i), old);
        ProgressKeys::DrivingKey[i].Set(static_cast<int>(old));
    }
    TouchControls::SetKey(control, key);
    ProgressKeys::DrivingKey[index].Set(static_cast<int>(key));
    return {};
}

}  // namespace od::KeyBindings
