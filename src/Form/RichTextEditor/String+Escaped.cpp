#include "Form/RichTextEditor/String+Escaped.h"

#include <charconv>
#include <cstdio>

namespace plexora {

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += c;
                break;
            case '\0': {
                // "\0" before a digit would read as an octal escape.
                const bool digitFollows = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
                out += digitFollows ? "\\u0000" : "\\0";
                break;
            }
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char unicode[8];
                    std::snprintf(unicode, sizeof unicode, "\\u%04x", static_cast<unsigned>(c));
                    out += unicode;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string scriptNumber(std::int64_t value) {
    return std::to_string(value);
}

namespace {
template <typename Float>
std::string shortestFloat(Float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string out(text, result.ptr);
    if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
    return out;
}
}  // namespace

std::string scriptNumber(float value) {
    return shortestFloat(value);
}

std::string scriptNumber(double value) {
    return shortestFloat(value);
}

}  // namespace plexora
