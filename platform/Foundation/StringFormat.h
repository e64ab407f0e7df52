#pragma once
// printf-style formatting of texts as the platform does it: %@ for objects
// (text), positional arguments ("%2$@"), and localised variants.
//
// Arguments are typed. A directive without an argument, or whose argument
// cannot serve it (text for %d), is written out as it stands; numbers convert
// between integer and floating directives.

#include "Foundation/Locale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Foundation {

struct FormatArg {
    std::variant<std::string, std::int64_t, std::uint64_t, double> value;

    FormatArg(std::string s) : value(std::move(s)) {}
    FormatArg(std::string_view s) : value(std::string(s)) {}
    FormatArg(const char* s) : value(std::string(s ? s : "(null)")) {}
    FormatArg(double d) : value(d) {}
    FormatArg(float f) : value(static_cast<double>(f)) {}
    FormatArg(bool b) : value(static_cast<std::int64_t>(b)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T i) : value(static_cast<std::int64_t>(i)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>,
                                           int> = 0>
    FormatArg(T u) : value(static_cast<std::uint64_t>(u)) {}
};

namespace Strings {

// String(format:arguments:).
std::string format(std::string_view format, const std::vector<FormatArg>& arguments);
// String.localizedStringWithFormat: integers grouped and decimals written as
// the locale does (the current locale when none is given).
std::string localizedFormat(std::string_view format, const std::vector<FormatArg>& arguments,
                            const std::optional<Locale>& locale = std::nullopt);

}  // namespace Strings

template <typename... Args>
std::string stringWithFormat(std::string_view format, Args&&... args) {
    return Strings::format(format, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

template <typename... Args>
std::string localizedStringWithFormat(std::string_view format, Args&&... args) {
    return Strings::localizedFormat(format, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
}

}  // namespace Foundation
