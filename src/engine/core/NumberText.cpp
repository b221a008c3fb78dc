/*
 * Turns argument text into a checked number and words the reason for a refusal. ReadNumber tests
 * in a fixed order, syntax, then range, then wholeness, and stops at the first failure, so 2.5
 * outside the limits is reported as out of range even when a whole number is wanted.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

#include "platform/Portable.h"

namespace od::engine {

std::string RangeText(double lo, double hi) {
    return "between " + ShortestText(lo) + " and " + ShortestText(hi);
}

std::optional<double> ReadNumber(std::string_view text, double lo, double hi, bool whole,
                                 std::string* problem) {
    const auto fail = [&](const std::string& why) -> std::optional<double> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // from_chars takes no leading '+' and no spaces, and reads "nan" and "inf" as numbers,
    // which the range check below then refuses.
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = FromChars(first, last, value);
    // Overflow passes this test on purpose: "1e999" is well-formed, so it gets the range message
    // below.
    if (text.empty() || end != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return fail(whole ? "not a whole number" : "not a number");
    if (ec == std::errc::result_out_of_range || !std::isfinite(value) || value < lo || value > hi)
        return fail("out of range: must be " + RangeText(lo, hi));
    if (whole && value != std::floor(value)) return fail("not a whole number");
    return value;
}

}  // namespace od::engine
