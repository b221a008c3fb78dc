/*
 * Registers an ad sequence's settings and its rotation state as named fields with the record
 * builder.
 */
#include "ads/AdSequence.h"

namespace od {

void AdSequence::Describe(RecordBuilder<AdSequence>& b) {
    b.Field("count", &AdSequence::count);
    b.Field("adSequence", &AdSequence::adSequence);
    b.Field("failOver", &AdSequence::failOver);
    b.Field("skipFirst", &AdSequence::skipFirst);
    b.Field("isFirst", &AdSequence::isFirst);
}

}  // namespace od
