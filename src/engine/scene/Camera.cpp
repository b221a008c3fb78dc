/*
 * Describes the camera's field of view, clip planes, background colour and depth as named fields,
 * in one chained call.
 */
#include "platform/Camera.h"

#include "platform/Fields.h"

namespace od {

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

}  // namespace od
