/*
 * Works out where an element lies on the screen by climbing to a canvas or the root and composing
 * placements on the way back down. Each step needs only the parent's Placement, and ScreenRect
 * turns the last one into pixels. Nothing is cached, so each call walks the chain again with
 * current values.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace od::engine {

namespace {

// An element's own rectangle in its local units (origin at its pivot), and how those units
// map to screen pixels: screen = origin + local × scale.
struct Placement {
    Vector2 localMin;
    Vector2 size;
    Vector2 origin;
    Vector2 scale{1, 1};
};

Placement ScreenPlacement(Vector2 screen) {
    return {{0, 0}, screen, {0, 0}, {1, 1}};
}

Placement Place(const SceneObject& o, Vector2 screen) {
    // Tested first, so a canvas ends the climb and its own RectTransform and local scale have no
    // effect. Its size is in reference units, which times s fill the screen again.
    if (const Canvas* canvas = o.GetComponent<Canvas>()) {
        const float s = CanvasScaleFactor(*canvas, screen);
        return {{0, 0}, screen / s, {0, 0}, {s, s}};
    }
    const Transform* parentTransform = o.transform().parent();
    const Placement parent =
        parentTransform ? Place(parentTransform->gameObject(), screen) : ScreenPlacement(screen);
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return parent;

    // Take an 800×600 parent at scale 2 with localMin and origin zero, both anchors and the pivot
    // at 0.5, anchoredPosition (10, 0), sizeDelta (100, 40) and local scale 1. The box shrinks to
    // the point (400, 300), the pivot lands at (410, 300), the origin at (820, 600) pixels, and
    // the rectangle spans x 720 to 920 and y 560 to 640.
    const Vector2 boxMin = parent.localMin + Vector2::Scale(parent.size, rt->anchorMin);
    const Vector2 boxMax = parent.localMin + Vector2::Scale(parent.size, rt->anchorMax);
    const Vector2 span = boxMax - boxMin;
    const Vector2 pivotInParent = boxMin + Vector2::Scale(span, rt->pivot) + rt->anchoredPosition;
    const Vector3 ls = o.transform().localScale();

    Placement p;
    p.size = span + rt->sizeDelta;
    p.localMin = -Vector2::Scale(p.size, rt->pivot);
    p.origin = parent.origin + Vector2::Scale(pivotInParent, parent.scale);
    p.scale = Vector2::Scale(parent.scale, {ls.x, ls.y});
    return p;
}

}  // namespace

float CanvasScaleFactor(const Canvas& canvas, Vector2 screen) {
    const Vector2 ref = canvas.referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = canvas.matchWidthOrHeight;
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // At m = 0 only the width ratio counts, at 1 only the height ratio. A 960×1080 screen against
    // 1920×1080 has logW -1 and logH 0, so m = 0.5 gives about 0.71.
    return std::exp2(logW + (logH - logW) * m);
}

Rect ScreenRect(const SceneObject& element, Vector2 screen) {
    const Placement p = Place(element, screen);
    const Vector2 a = p.origin + Vector2::Scale(p.localMin, p.scale);
    const Vector2 b = p.origin + Vector2::Scale(p.localMin + p.size, p.scale);
    // A negative scale mirrors the rectangle; keep min below max.
    const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace od::engine
