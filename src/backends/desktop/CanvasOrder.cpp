/*
 * Walks the world's objects, keeps the live canvases with no canvas above them and sorts them by
 * sortingOrder.
 */
#include "backends/desktop/CanvasOrder.h"

#include <algorithm>

#include "platform/Transform.h"

namespace od::desktop {

std::vector<const Canvas*> CanvasesInDrawingOrder(const engine::World& world) {
    std::vector<const Canvas*> canvases;
    world.Visit(false, [&](SceneObject& o) {
        const Canvas* c = o.GetComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled()) return true;
        // A parent's canvas counts even when disabled, since only its presence is tested.
        for (const Transform* p = o.transform().parent(); p; p = p->parent())
            if (p->gameObject().GetComponent<Canvas>()) return true;
        canvases.push_back(c);
        return true;
    });
    // The sort must be stable to keep the visiting order among equal values.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

}  // namespace od::desktop
