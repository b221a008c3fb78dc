#pragma once

#include <vector>

#include "engine/scene/World.h"
#include "platform/Button.h"
#include "platform/DragEvents.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace od::desktop {

// Turns pointers (the mouse and every finger, each on its own) into what the user interface
// sees: a button or toggle under a pointer that went down on it shows pressed while the pointer
// stays over it, and is pressed when the pointer is released there; a pointer that went down on
// drag events and moves drags them. What lies on top takes the pointer, panels included, so a
// dialog keeps clicks off the menu under it. Pointers are independent, so a thumb holds gas while
// the other one steers. Presses and drags go to the UI event queue; nothing runs here.
class PointerRouter {
public:
    static constexpr int kMouse = -1;           // the mouse's pointer id; fingers keep theirs
    static constexpr float kDragThreshold = 8;  // pixels a pointer moves before it drags

    // Positions are screen pixels, origin lower left, +y up, on a screen of `screen` pixels.
    void Down(const engine::World& world, int pointer, Vector2 position, Vector2 screen);
    void Move(int pointer, Vector2 position);
    void Up(int pointer, Vector2 position, Vector2 screen);
    // The pointer went away without a release (a finger the system cancelled, focus lost): no
    // press, and a drag ends where it was.
    void Cancel(int pointer);
    void CancelAll();

    // Once per frame, after the pointer events: each button shows pressed exactly while some
    // pointer that went down on it is over it. Buttons it let go of are released.
    void UpdatePressed(Vector2 screen);

    bool isDown(int pointer) const;
    std::size_t pointersDown() const { return held_.size(); }

private:
    struct Held {
        int pointer = 0;
        Ref<Component> target;  // the Button or Toggle it went down on
        Ref<DragEvents> drag;   // or the drag events it went down on
        Vector2 start, last;
        Vector2 lastDragEvent;  // where the previous drag event was sent from
        bool dragging = false;
    };

    std::vector<Held>::iterator Find(int pointer);
    void EndDrag(Held& h);

    std::vector<Held> held_;
    std::vector<Ref<Button>> shownPressed_;
};

}  // namespace od::desktop
