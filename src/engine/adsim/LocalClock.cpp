/*
 * Tells the local date and time, from a replacement source when one is set and from the system
 * otherwise, and names the fields of LocalDateTime for its record builder.
 */
#include "engine/adsim/LocalClock.h"

#include <algorithm>
#include <ctime>

#include "platform/Fields.h"

namespace od {

namespace engine::adsim {

namespace {
// A function-local static is built on first use, so Set works even during static initialisation.
LocalClock::Source& Override() {
    static LocalClock::Source source;
    return source;
}

LocalDateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, and tm_sec may be 60 in a leap second, which
    // becomes 59 here.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}
}  // namespace

void LocalClock::Set(Source source) {
    Override() = std::move(source);
}

LocalDateTime LocalClock::Now() {
    return Override() ? Override()() : SystemNow();
}

}  // namespace engine::adsim

LocalDateTime LocalDateTime::Now() {
    return engine::adsim::LocalClock::Now();
}

void LocalDateTime::Describe(RecordBuilder<LocalDateTime>& b) {
    b.Field("year", &LocalDateTime::year);
    b.Field("month", &LocalDateTime::month);
    b.Field("day", &LocalDateTime::day);
    b.Field("hour", &LocalDateTime::hour);
    b.Field("minute", &LocalDateTime::minute);
    b.Field("second", &LocalDateTime::second);
}

}  // namespace od
