/*
 * Finds the element that should receive input at a screen point. The caller's filter and liveness
 * are tested first, then the rectangle from ScreenRect, and the canvas order is looked up only for
 * components that contain the point.
 */
#include "engine/ui/UiHitTest.h"

#include <climits>

#include "engine/ui/UiLayout.h"
#include "platform/Canvas.h"
#include "platform/Transform.h"

namespace od::engine {

namespace {
// The nearest canvas at or above the object decides; without one the element ranks as if on a
// canvas of order 0.
int SortingOrderOf(const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) return c->sortingOrder;
    return 0;
}
}  // namespace

Component* TopElementAt(const World& world, Vector2 point, Vector2 screen,
                        bool (*accepts)(const Component&)) {
    Component* best = nullptr;
    // The lowest int, so the first hit is taken even if its canvas has a negative order.
    int bestOrder = INT_MIN;
    world.Visit(false, [&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (!accepts(*c) || !c->isActiveAndEnabled()) continue;
            if (!ScreenRect(o, screen).Contains(point)) continue;
            // Later in the hierarchy wins among equals: it is drawn over the earlier ones.
            const int order = SortingOrderOf(o);
            if (order >= bestOrder) {
                best = c.get();
                bestOrder = order;
            }
        }
        return true;
    });
    return best;
}

}  // namespace od::engine
