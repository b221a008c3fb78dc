/*
 * Free functions through which the game reads keys, axes, the mouse and touches. They keep no
 * state: each asks the one InputSystem that Global() returns, so answers follow its latest Sample.
 */
#include "platform/Input.h"

#include "engine/input/InputSystem.h"

namespace od::Input {

namespace {
engine::InputSystem& In() {
    return engine::InputSystem::Global();
}
}  // namespace

bool GetKey(KeyCode key) {
    return In().key(key);
}
bool GetKeyDown(KeyCode key) {
    return In().keyDown(key);
}
KeyCode GetAnyKeyDown() {
    return In().anyKeyDown();
}
// None gets an empty name here, where KeyCodeName would return "None".
std::string_view KeyName(KeyCode key) {
    return key == KeyCode::None ? std::string_view() : engine::KeyCodeName(key);
}
bool GetKeyUp(KeyCode key) {
    return In().keyUp(key);
}
float GetAxis(std::string_view axisName) {
    return In().axis(axisName);
}
bool GetMouseButton(int button) {
    return In().mouseButton(button);
}
bool GetMouseButtonDown(int button) {
    return In().mouseButtonDown(button);
}
bool GetMouseButtonUp(int button) {
    return In().mouseButtonUp(button);
}

Vector3 mousePosition() {
    const Vector2 p = In().mousePosition();
    return {p.x, p.y, 0};
}

int touchCount() {
    return static_cast<int>(In().touches().size());
}

// An index outside 0..touchCount()-1, negative ones included, yields a default Touch instead of
// reading past the list.
Touch GetTouch(int index) {
    const auto& touches = In().touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)];
}

InputKind lastInputKind() {
    return In().lastKind();
}

}  // namespace od::Input
