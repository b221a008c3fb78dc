#pragma once

#include "platform/Vector3.h"

namespace od {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center{};   // m
    Vector3 extents{};  // m, half the size along each axis

    Bounds() = default;
    // `size` is the full edge length along each axis.
    Bounds(Vector3 centerPoint, Vector3 size) : center(centerPoint), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Grows the box just enough to hold `point`.
    void Encapsulate(Vector3 point);
    // Faces count as inside.
    bool Contains(Vector3 point) const;
};

}  // namespace od
