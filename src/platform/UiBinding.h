#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace od {

template <class T>
class RecordBuilder;

// One entry of a button's or toggle's event list, as a scene file writes it: call the
// registered operation `operation` of `target`, with `argument` converted to the operation's
// parameter kind (bool, int, float or string; ignored for operations without a parameter).
// A target given as an object (its Transform) means the first of its components that has the
// operation.
struct UiBinding {
    static constexpr const char* kRecordName = "UiBinding";

    Ref<Component> target;  // the component whose operation runs
    std::string operation;  // registered operation name
    std::string argument;   // "" for none; "true", "3", "0.5" or text otherwise

    static void Describe(RecordBuilder<UiBinding>& b);
};

}  // namespace od
