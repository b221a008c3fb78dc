/*
 * Picks the buttons that a key or pad may act on, judged by what is drawn on top.
 * ButtonsInDrawingOrder walks the canvases and gathers usable buttons; the other button lookups
 * narrow that list, so its order decides their answers. Nothing is cached: a call walks the world
 * again and returns pointers it does not own.
 */
#include "backends/desktop/SceneButtons.h"

#include <algorithm>

#include "backends/desktop/CanvasOrder.h"
#include "platform/Image.h"
#include "platform/TouchControls.h"
#include "platform/Transform.h"

namespace od::desktop {

namespace {

bool Usable(const Button& b) {
    return b.interactable && b.isActiveAndEnabled();
}

// Counts a transform as within itself, since the climb starts at `t`.
bool IsWithin(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

bool BoundToAny(const Button& b, const std::vector<std::string_view>& operations) {
    return std::any_of(b.onClick.begin(), b.onClick.end(), [&](const auto& u) {
        return std::find(operations.begin(), operations.end(), u.operation) != operations.end();
    });
}

}  // namespace

std::vector<Button*> ButtonsInDrawingOrder(const engine::World& world) {
    std::vector<Button*> out;
    for (const Canvas* c : CanvasesInDrawingOrder(world)) {
        c->gameObject().VisitHierarchy(false, [&](SceneObject& o) {
            for (Button* b : o.GetComponents<Button>())
                if (Usable(*b)) out.push_back(b);
            return true;
        });
    }
    return out;
}

Button* ButtonBoundTo(const engine::World& world, const std::vector<std::string_view>& operations) {
    Button* found = nullptr;
    // No early exit: a later match overwrites an earlier one, so the topmost wins.
    for (Button* b : ButtonsInDrawingOrder(world))
        if (BoundToAny(*b, operations)) found = b;
    return found;
}

bool DrivingControlsLive(const engine::World& world) {
    bool live = false;
    world.Visit(false, [&](SceneObject& o) {
        const TouchControls* c = o.GetComponent<TouchControls>();
        // Each visited object overwrites `live`, so the visit has to end at the first hit.
        live = c && c->isActiveAndEnabled();
        return !live;
    });
    return live;
}

std::vector<Button*> TopPanelButtons(const engine::World& world) {
    const std::vector<Button*> buttons = ButtonsInDrawingOrder(world);
    if (buttons.empty()) return {};
    const Transform* panel = buttons.back()->transform().parent();
    // The climb starts at the parent, so the button's own Image is not taken for a panel.
    while (panel && !panel->gameObject().GetComponent<Image>())
        panel = panel->parent();
    // Without an Image above it, all the buttons count as one panel.
    if (!panel) return buttons;
    std::vector<Button*> within;
    for (Button* b : buttons)
        if (IsWithin(b->transform(), *panel)) within.push_back(b);
    if (within.empty()) within.push_back(buttons.back());
    return within;
}

Button* DefaultButton(const engine::World& world) {
    for (Button* b : TopPanelButtons(world))
        if (!BoundToAny(*b, kLinkOperations)) return b;
    return nullptr;
}

}  // namespace od::desktop
