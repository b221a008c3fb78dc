/*
 * Rescales local x values from the reference aspect to the real one; both Transform helpers go
 * through StretchX. They read the current value and write it back, so a second call on the same
 * object stretches it again.
 */
#include "frontend/ScreenFit.h"

namespace od::ScreenFit {

// At 1920 × 1080 a value of 3 becomes 1440, 1.8, 3456 and finally 3.2.
float StretchX(float value, int width, int height) {
    float v = value * kReferenceHeight;
    v = v / kReferenceWidth;
    v = v * static_cast<float>(width);
    return v / static_cast<float>(height);
}

void StretchScaleAndPositionX(Transform& transform, int width, int height) {
    Vector3 scale = transform.localScale();
    scale.x = StretchX(scale.x, width, height);
    transform.setLocalScale(scale);
    StretchPositionX(transform, width, height);
}

void StretchPositionX(Transform& transform, int width, int height) {
    Vector3 position = transform.localPosition();
    position.x = StretchX(position.x, width, height);
    transform.setLocalPosition(position);
}

}  // namespace od::ScreenFit
