#pragma once

#include "platform/Fields.h"

namespace od {

// A float kept in [0, 1]: an image's fill amount, a volume. Writes outside the range are
// clamped, whether they come from code or from scene data (NaN reads as 0).
class Fraction {
public:
    constexpr Fraction(float value = 0) : value_(Clamp(value)) {}
    constexpr operator float() const { return value_; }

private:
    static constexpr float Clamp(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }
    float value_;
};

template <>
struct FieldTraits<Fraction> {
    static FieldType Type() { return {FieldKind::Float}; }
    static Value Get(const Fraction& v) { return static_cast<float>(v); }
    static std::string Set(Fraction& v, const Value& in) {
        if (!in.isNumber()) return detail::TypeError("a number", in);
        v = Fraction(static_cast<float>(in.asNumber()));
        return {};
    }
};

}  // namespace od
