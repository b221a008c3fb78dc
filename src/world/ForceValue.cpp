/*
 * Publishes the latest created ForceValue through a static reference and describes its members.
 */
#include "world/ForceValue.h"

namespace od {

Ref<ForceValue> ForceValue::instance;

void ForceValue::OnCreated() {
    instance = this;
}

void ForceValue::Describe(ClassBuilder<ForceValue>& c) {
    c.Static("instance", &ForceValue::instance);
    c.Field("speed", &ForceValue::speed);
}

}  // namespace od
