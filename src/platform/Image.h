#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Fraction.h"

namespace od {

// A picture of the user interface; a filled image shows only `fillAmount` of its sprite
// (gauges such as the nitro bar).
class Image : public Component {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;                              // sprite name; "" draws a plain rectangle
    Color color = Color::white();                    // tint
    Type type = Type::Simple;                        // how the sprite fills the rectangle
    FillMethod fillMethod = FillMethod::Horizontal;  // for Type::Filled
    int fillOrigin = 0;                              // side or corner the fill starts from
    Fraction fillAmount = 1;                         // shown part, 0..1 (clamped)

    static void Describe(ClassBuilder<Image>& c);
};

template <>
struct EnumTraits<Image::Type> {
    static constexpr const char* name = "ImageType";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Simple", "Sliced", "Tiled", "Filled"};
        return n;
    }
};

template <>
struct EnumTraits<Image::FillMethod> {
    static constexpr const char* name = "FillMethod";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                "Radial360"};
        return n;
    }
};

}  // namespace od
