#include "Foundation/StringFormat.h"

#include "Foundation/StringUtils.h"
#include "Foundation/StringUtilsInternal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Foundation::Strings {

namespace {

struct Directive {
    std::size_t begin = 0;  // offset of "%"
    std::size_t end = 0;    // one past the conversion character
    std::optional<std::size_t> position;  // 1-based "%n$"
    std::string flags;
    std::optional<int> width;
    bool widthFromArgument = false;
    std::optional<int> precision;
    bool precisionFromArgument = false;
    bool wide = false;  // an l, ll, q, z, t or j length
    char conversion = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> readNumber(std::string_view f, std::size_t& i) {
    if (i >= f.size() || !isDigit(f[i])) return std::nullopt;
    long value = 0;
    while (i < f.size() && isDigit(f[i])) {
        value = std::min<long>(value * 10 + (f[i] - '0'), 100000);
        ++i;
    }
    return static_cast<int>(value);
}

// Parses the directive at f[i] == '%'; null when it is not one.
std::optional<Directive> parse(std::string_view f, std::size_t i) {
    Directive d;
    d.begin = i++;
    std::size_t save = i;
    if (auto n = readNumber(f, i); n && i < f.size() && f[i] == '$' && *n > 0) {
        d.position = static_cast<std::size_t>(*n);
        ++i;
    } else {
        i = save;
    }
    while (i < f.size() && std::string_view("-+ #0'").find(f[i]) != std::string_view::npos) d.flags += f[i++];
    if (i < f.size() && f[i] == '*') {
        d.widthFromArgument = true;
        ++i;
    } else {
        d.width = readNumber(f, i);
    }
    if (i < f.size() && f[i] == '.') {
        ++i;
        if (i < f.size() && f[i] == '*') {
            d.precisionFromArgument = true;
            ++i;
        } else {
            d.precision = readNumber(f, i).value_or(0);
        }
    }
    while (i < f.size() && std::string_view("hlqLztj").find(f[i]) != std::string_view::npos) {
        if (f[i] != 'h' && f[i] != 'L') d.wide = true;
        ++i;
    }
    if (i >= f.size()) return std::nullopt;
    d.conversion = f[i];
    if (std::string_view("@dDiuUoOxXfFeEgGaAcCsS").find(d.conversion) == std::string_view::npos) return std::nullopt;
    d.end = i + 1;
    return d;
}

std::string cSpec(const Directive& d, int width, std::optional<int> precision, const char* length, char conversion) {
    std::string directive = "%";
    for (char c : d.flags) {
        if (c != '\'') directive += c;
    }
    if (width > 0) directive += std::to_string(width);
    if (precision) directive += "." + std::to_string(*precision);
    directive += length;
    directive += conversion;
    return directive;
}

template <typename T>
std::string printNumber(const std::string& directive, T value) {
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

std::string describe(const FormatArg& arg) {
    if (auto s = std::get_if<std::string>(&arg.value)) return *s;
    if (auto i = std::get_if<std::int64_t>(&arg.value)) return std::to_string(*i);
    if (auto u = std::get_if<std::uint64_t>(&arg.value)) return std::to_string(*u);
    double d = std::get<double>(arg.value);
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

std::string pad(std::string text, const Directive& d, int width) {
    auto length = utf16Count(text);
    if (width <= length) return text;
    std::string spaces(static_cast<std::size_t>(width - length), ' ');
    return d.flags.find('-') != std::string::npos ? text + spaces : spaces + text;
}

// Writes the locale's grouping into the first run of digits and its decimal
// separator in place of ".".
std::string localise(const std::string& number, const std::string& grouping, const std::string& decimal) {
    std::size_t start = number.find_first_of("0123456789");
    if (start == std::string::npos) return number;
    std::size_t end = start;
    while (end < number.size() && isDigit(number[end])) ++end;
    std::string out = number.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        out += number[i];
        std::size_t remaining = end - i - 1;
        if (remaining > 0 && remaining % 3 == 0) out += grouping;
    }
    if (end < number.size() && number[end] == '.') {
        out += decimal;
        ++end;
    }
    out.append(number, end, std::string::npos);
    return out;
}

struct LocaleNumbers {
    std::string grouping;
    std::string decimal;
    std::array<std::string, 10> digits;
};

// Writes the number's ASCII digits as the locale's own.
std::string inDigits(const std::string& number, const std::array<std::string, 10>& digits) {
    std::string out;
    out.reserve(number.size());
    for (char c : number) {
        if (c >= '0' && c <= '9')
            out += digits[static_cast<std::size_t>(c - '0')];
        else
            out += c;
    }
    return out;
}

std::string formatImpl(std::string_view f, const std::vector<FormatArg>& args, const LocaleNumbers* numbers) {
    std::string out;
    std::size_t next = 0;  // the next sequential argument
    auto take = [&](std::optional<std::size_t> position) -> const FormatArg* {
        std::size_t index = position ? *position - 1 : next++;
        return index < args.size() ? &args[index] : nullptr;
    };
    auto integerOf = [](const FormatArg& a) -> std::optional<std::int64_t> {
        if (auto i = std::get_if<std::int64_t>(&a.value)) return *i;
        if (auto u = std::get_if<std::uint64_t>(&a.value)) return static_cast<std::int64_t>(*u);
        if (auto d = std::get_if<double>(&a.value)) {
            if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18) return std::nullopt;
            return static_cast<std::int64_t>(*d);
        }
        return std::nullopt;
    };

    for (std::size_t i = 0; i < f.size();) {
        if (f[i] != '%') {
            std::size_t stop = f.find('%', i);
            if (stop == std::string_view::npos) stop = f.size();
            out.append(f.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        auto d = parse(f, i);
        if (!d) {
            out += '%';  // not a directive: the text stands
            ++i;
            continue;
        }
        const std::string_view raw = f.substr(d->begin, d->end - d->begin);
        i = d->end;

        int width = d->width.value_or(0);
        std::optional<int> precision = d->precision;
        if (d->widthFromArgument) {
            const FormatArg* w = take(std::nullopt);
            auto value = w ? integerOf(*w) : std::nullopt;
            if (!value) {
                out.append(raw);
                continue;
            }
            if (*value < 0) d->flags += '-';
            width = static_cast<int>(std::min<std::int64_t>(std::llabs(*value), 100000));
        }
        if (d->precisionFromArgument) {
            const FormatArg* p = take(std::nullopt);
            auto value = p ? integerOf(*p) : std::nullopt;
            if (!value) {
                out.append(raw);
                continue;
            }
            precision = *value < 0 ? std::nullopt : std::optional<int>(static_cast<int>(std::min<std::int64_t>(*value, 1000)));
        }
        const FormatArg* arg = take(d->position);
        if (!arg) {
            out.append(raw);
            continue;
        }

        const char c = d->conversion;
        const bool isText = std::holds_alternative<std::string>(arg->value);
        if (c == '@' || c == 's' || c == 'S') {
            if (!isText && c != '@') {
                out.append(raw);
                continue;
            }
            std::string text = describe(*arg);
            if (precision && isText) text = prefix(text, *precision);
            out += pad(std::move(text), *d, width);
            continue;
        }
        if (isText) {
            out.append(raw);
            continue;
        }
        std::string written;
        bool grouped = false;
        switch (c) {
            case 'd':
            case 'D':
            case 'i': {
                if (auto u = std::get_if<std::uint64_t>(&arg->value);
                    u && *u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    written = printNumber(cSpec(*d, width, precision, "ll", 'u'), static_cast<unsigned long long>(*u));
                } else {
                    auto value = integerOf(*arg);
                    if (!value) {
                        out.append(raw);
                        continue;
                    }
                    written = printNumber(cSpec(*d, width, precision, "ll", 'd'), static_cast<long long>(*value));
                }
                grouped = true;
                break;
            }
            case 'u':
            case 'U':
            case 'o':
            case 'O':
            case 'x':
            case 'X': {
                std::uint64_t bits = 0;
                if (auto u = std::get_if<std::uint64_t>(&arg->value)) {
                    bits = *u;
                } else if (auto value = integerOf(*arg)) {
                    // A negative int shows as the platform's 32-bit int unless a wide length is given.
                    bool fits32 = *value >= std::numeric_limits<std::int32_t>::min();
                    bits = (!d->wide && *value < 0 && fits32) ? static_cast<std::uint32_t>(*value)
                                                              : static_cast<std::uint64_t>(*value);
                } else {
                    out.append(raw);
                    continue;
                }
                char conv = (c == 'U') ? 'u' : (c == 'O' ? 'o' : c);
                written = printNumber(cSpec(*d, width, precision, "ll", conv), static_cast<unsigned long long>(bits));
                grouped = conv == 'u';
                break;
            }
            case 'c':
            case 'C': {
                auto value = integerOf(*arg);
                if (!value || *value <= 0 || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) {
                    out.append(raw);
                    continue;
                }
                std::string ch;
                Detail::appendUtf8(ch, static_cast<char32_t>(*value));
                out += pad(std::move(ch), *d, width);
                continue;
            }
            default: {  // f F e E g G a A
                double value = 0;
                if (auto dd = std::get_if<double>(&arg->value)) value = *dd;
                else if (auto ii = std::get_if<std::int64_t>(&arg->value)) value = static_cast<double>(*ii);
                else value = static_cast<double>(std::get<std::uint64_t>(arg->value));
                written = printNumber(cSpec(*d, width, precision, "", c), value);
                grouped = c == 'f' || c == 'F' || c == 'g' || c == 'G';
                break;
            }
        }
        if (numbers && grouped) written = localise(written, numbers->grouping, numbers->decimal);
        else if (numbers) {
            if (auto dot = written.find('.'); dot != std::string::npos && c != 'x' && c != 'X')
                written.replace(dot, 1, numbers->decimal);
        }
        // Hexadecimal and octal stay in ASCII digits, as the platform writes them.
        if (numbers && c != 'x' && c != 'X' && c != 'o' && c != 'O' && c != 'a' && c != 'A')
            written = inDigits(written, numbers->digits);
        out += written;
    }
    return out;
}

}  // namespace

std::string format(std::string_view fmt, const std::vector<FormatArg>& arguments) {
    return formatImpl(fmt, arguments, nullptr);
}

std::string localizedFormat(std::string_view fmt, const std::vector<FormatArg>& arguments,
                            const std::optional<Locale>& locale) {
    Locale effective = locale.value_or(Locale::current());
    LocaleNumbers numbers{effective.groupingSeparator(), effective.decimalSeparator(), effective.digits()};
    return formatImpl(fmt, arguments, &numbers);
}

}  // namespace Foundation::Strings
