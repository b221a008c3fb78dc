#pragma once

#include <string_view>

#include "platform/KeyCode.h"
#include "platform/Touch.h"
#include "platform/Vector3.h"

namespace od::Input {

// Key and pointer states are sampled once per frame, before any frame update, so every
// component sees the same values during a frame.
bool GetKey(KeyCode key);      // held during this frame
bool GetKeyDown(KeyCode key);  // went down since the previous frame
bool GetKeyUp(KeyCode key);    // went up since the previous frame
// A key that went down since the previous frame (the lowest code when several did), or None:
// for screens that wait for "the next key".
KeyCode GetAnyKeyDown();
// The key's name as settings and menus show it ("W", "Space", "UpArrow"); "" for None.
std::string_view KeyName(KeyCode key);

// "Mouse X", "Mouse Y": pointer movement this frame in pixels × 0.1, +x right, +y up, not
// clamped. "Horizontal", "Vertical": -1, 0 or 1 from the arrow keys and A/D, S/W. Any other
// name reads 0 (logged once per name).
float GetAxis(std::string_view axisName);

// Buttons 0 (left), 1 (right), 2 (middle). A touch screen's first finger acts as button 0
// and as the pointer.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();  // pixels, +y up, z 0

int touchCount();
// The touch at `index` of this frame, 0 <= index < touchCount().
Touch GetTouch(int index);

// The kind of device the player used last: Touch for a finger or a mouse button going down,
// Keys for a key or a gamepad's button going down or its stick or a trigger pushed well over.
// Pointer movement alone changes nothing; Touch until anything was used. When both come in
// one frame, Touch wins.
enum class InputKind { Touch, Keys };
InputKind lastInputKind();

}  // namespace od::Input
