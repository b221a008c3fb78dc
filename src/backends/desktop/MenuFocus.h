#pragma once

#include <optional>

#include "engine/scene/World.h"
#include "platform/Button.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace od::desktop {

// The keyboard's and a pad's place among the buttons of the topmost panel (a dialog when one is
// up, the screen otherwise): arrows, Tab or a pad's d-pad and stick move it, Enter or A press
// what it is on. It shows as a frame around the button. A focus whose button went away, or is
// no longer on the topmost panel, is forgotten.
class MenuFocus {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    // The first move lands on the panel's default button; later ones go to the nearest button
    // that way (arrows) or the next one in drawing order (Tab, wrapping round).
    void Step(const engine::World& world, Vector2 screen, Move move);
    Button* Focused(const engine::World& world);
    void Clear() { focused_.reset(); }

    // Where to draw the frame, in pixels (+y up); none without a focus.
    std::optional<Rect> FrameRect(const engine::World& world, Vector2 screen);

private:
    Ref<Button> focused_;
};

}  // namespace od::desktop
