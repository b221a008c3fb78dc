/*
 * Keeps a static reference to the newest register; one created later simply takes its place.
 */
#include "world/ballonmovement.h"

namespace od {

Ref<ballonmovement> ballonmovement::instance;

void ballonmovement::OnCreated() {
    instance = this;
}

void ballonmovement::Describe(ClassBuilder<ballonmovement>& c) {
    c.Static("instance", &ballonmovement::instance);
    c.Field("ballons", &ballonmovement::ballons);
}

}  // namespace od
