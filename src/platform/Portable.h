#pragma once

// The few C++20 library pieces that not every standard library the game is built with has yet
// (the browser build's is older): coroutine types, bit casts and number parsing, in one place.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace od {

// The bits of `from` read as a `To` of the same size.
template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// std::from_chars for a double, also where the library has it for integers only.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    // strtod reads the C locale's notation as long as nothing changed the locale, which the
    // game never does; what from_chars refuses (blanks, '+', hex) is refused first.
    if (first == last || *first == ' ' || *first == '+' ||
        std::string_view(first, static_cast<std::size_t>(last - first)).find_first_of("xX\t\n") !=
            std::string_view::npos)
        return {first, std::errc::invalid_argument};
    const std::string copy(first, last);  // strtod needs the terminating NUL
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &stop);
    const char* end = first + (stop - copy.c_str());
    if (end == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (read == HUGE_VAL || read == -HUGE_VAL))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
#endif
}

// Parses the whole of `text` as a number in the C locale's notation: true on success.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
    const char* end = text.data() + text.size();
#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
    if constexpr (std::is_floating_point_v<N>) {
        double value = 0;
        auto [ptr, ec] = FromChars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) return false;
        out = static_cast<N>(value);
        return true;
    } else
#endif
    {
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// The shortest text that reads back as the same number: 2 as "2", 3.015625 as "3.015625".
template <class F>
std::string ShortestText(F value) {
    static_assert(std::is_floating_point_v<F>);
    char buffer[48];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
#else
    // The fewest significant digits that read back exactly.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(std::strtod(buffer, nullptr)) == value) break;
    }
    return buffer;
#endif
}

}  // namespace od
