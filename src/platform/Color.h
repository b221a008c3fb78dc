/*
 * Holds a colour as four floats, with named constants, blending and comparison that also work at
 * compile time.
 */
#pragma once

#include <iosfwd>

namespace od {

// A linear RGBA colour, each channel normally in [0, 1].
struct Color {
    // Channels left out of a brace list stay 1, so {0, 0, 0} is opaque black.
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    // Channel by channel, t clamped to [0, 1].
    static constexpr Color Lerp(Color from, Color to, float t) {
        // Without the clamp, t = 1.5 from 0 to 1 would overshoot to 1.5.
        t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    // Exact float comparison, so blended colours may differ by rounding alone.
    friend constexpr bool operator==(Color, Color) = default;
};

std::ostream& operator<<(std::ostream& out, Color c);

}  // namespace od
