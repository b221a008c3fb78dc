/*
 * Publishes a binding's target, operation name and argument; RunBindings converts the argument
 * text at each run.
 */
#include "platform/UiBinding.h"

#include "platform/Fields.h"

namespace od {

void UiBinding::Describe(RecordBuilder<UiBinding>& b) {
    b.Field("target", &UiBinding::target)
        .Field("operation", &UiBinding::operation)
        .Field("argument", &UiBinding::argument);
}

}  // namespace od
