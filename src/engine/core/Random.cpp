/*
 * Forwards every call to one shared generator, built on first use. All callers draw from a single
 * sequence, so an added draw shifts later results everywhere, and InitState restarts it for
 * everyone.
 */
#include "platform/Random.h"

namespace od::Random {

RandomGenerator& generator() {
    static RandomGenerator shared;
    return shared;
}

void InitState(std::uint32_t seed) {
    generator().InitState(seed);
}
int Range(int min, int max) {
    return generator().Range(min, max);
}
float Range(float min, float max) {
    return generator().Range(min, max);
}
float value() {
    return generator().value();
}
Vector3 insideUnitSphere() {
    return generator().insideUnitSphere();
}
Vector3 onUnitSphere() {
    return generator().onUnitSphere();
}
Vector2 insideUnitCircle() {
    return generator().insideUnitCircle();
}

}  // namespace od::Random
