#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Fields.h"

namespace od {

// A text label of the user interface.
class Text : public Component {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;                            // what the label shows
    int fontSize = 14;                           // pixels of the reference resolution
    Color color{0.196f, 0.196f, 0.196f, 1};      // text colour
    Alignment alignment = Alignment::UpperLeft;  // placement inside the rectangle

    static void Describe(ClassBuilder<Text>& c);
};

template <>
struct EnumTraits<Text::Alignment> {
    static constexpr const char* name = "TextAlignment";
    static const std::vector<std::string>& names() {
        static const std::vector<std::string> n{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};
        return n;
    }
};

}  // namespace od
