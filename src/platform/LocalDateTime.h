#pragma once

#include <compare>
#include <optional>

namespace od {

template <class T>
class RecordBuilder;

// A calendar date and time of day on the device's local clock.
struct LocalDateTime {
    static constexpr const char* kRecordName = "LocalDateTime";

    int year = 1;  // 1..9999
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

    // The earliest representable moment.
    static constexpr LocalDateTime MinValue() { return {}; }
    // Midnight at the start of that day, or nothing when the triple is no calendar date.
    static constexpr std::optional<LocalDateTime> Midnight(int year, int month, int day) {
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int inMonth = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
        if (day > inMonth) return std::nullopt;
        return LocalDateTime{year, month, day, 0, 0, 0};
    }
    // The device's local date and time now.
    static LocalDateTime Now();

    static void Describe(RecordBuilder<LocalDateTime>& b);
};

}  // namespace od
