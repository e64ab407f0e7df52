/*
 * Turns the bytes of a strings table into a key-to-text table, or an error saying what stopped it.
 * Loading a path checks the size, reads the contents and hands them to the byte overload of parse,
 * which brings them to UTF-8 and looks at how they begin. Property lists, binary or XML, go to
 * PropertyListSerialization and their string entries are copied over; anything else goes through
 * the text overload to a one-pass parser of `key = value;` entries. The first error ends the work,
 * and no partial table is returned.
 */
#include "Foundation/StringsFile.h"

#include "Foundation/FileManager.h"
#include "Foundation/PropertyListInternal.h"
#include "Foundation/StringUtils.h"

#include <cctype>
#include <filesystem>

namespace Foundation {

namespace {

using Result = Base::Expected<StringsFile::Table, Base::Error>;

// Bytes from 0x80 up count, so a multi-byte UTF-8 character stays whole in an unquoted token. The
// casts matter because isalnum is undefined for negative char values.
bool isBareChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '$' || c == ':' ||
           c == '/' || (static_cast<unsigned char>(c) >= 0x80);
}

// Recursive-descent parser whose methods share one cursor, m_pos, which stays at or below the text
// size; substr would throw past it. skip, token and quoted record an error before they return
// false, so the caller can simply return fail().
class StringsParser {
public:
    explicit StringsParser(std::string_view text) : m_text(text) {}

    Result parse() {
        StringsFile::Table table;
        for (;;) {
            // The end of the text is accepted here alone, between entries, so a text of nothing
            // but whitespace and comments gives an empty table.
            if (!skip()) return fail();
            if (m_pos >= m_text.size()) return table;
            std::string key;
            if (!token(key)) return fail();
            if (!skip()) return fail();
            std::string value;
            if (peek() == ';') {
                // A key alone stands for itself.
                value = key;
            } else {
                if (peek() != '=') return error("expected '=' after \"" + key + "\"");
                ++m_pos;
                if (!skip()) return fail();
                if (!token(value)) return fail();
                if (!skip()) return fail();
            }
            // The last entry needs its semicolon too: at the end of the text peek gives '\0',
            // which lands in this error.
            if (peek() != ';') return error("expected ';' after the value of \"" + key + "\"");
            ++m_pos;
            // A repeated key overwrites the earlier value, so the last one in the text wins.
            table[std::move(key)] = std::move(value);
        }
    }

private:
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    Result fail() { return Base::makeUnexpected(m_error); }
    Result error(const std::string& message) {
        setError(message);
        return fail();
    }
    // Keeps the first error and ignores later ones. The line is found by counting newlines before
    // m_pos, so the cursor must still be at the fault when this is called.
    void setError(const std::string& message) {
        if (m_error) return;
        int line = 1;
        for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i)
            if (m_text[i] == '\n') ++line;
        m_error = plist_detail::malformed("strings table, line " + std::to_string(line) + ": " + message);
    }

    // Whitespace and comments.
    bool skip() {
        // Loops because whitespace and comments can alternate in any number before the next token.
        for (;;) {
            while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
            if (m_text.substr(m_pos, 2) == "/*") {
                auto end = m_text.find("*/", m_pos + 2);
                if (end == std::string_view::npos) {
                    setError("unterminated comment");
                    return false;
                }
                m_pos = end + 2;
            } else if (m_text.substr(m_pos, 2) == "//") {
                auto end = m_text.find('\n', m_pos);
                m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
            } else {
                return true;
            }
        }
    }

    bool token(std::string& out) {
        if (peek() == '"') return quoted(out);
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && isBareChar(m_text[m_pos])) ++m_pos;
        if (m_pos == start) {
            setError(m_pos < m_text.size() ? std::string("unexpected '") + m_text[m_pos] + "'"
                                           : std::string("unexpected end"));
            return false;
        }
        out.assign(m_text.substr(start, m_pos - start));
        return true;
    }

    // Reads four hex digits without moving the cursor; the caller advances it. For 00e9 the unit
    // goes 0, 0, 14, 14 * 16 + 9 = 233.
    bool hexUnit(std::size_t at, char16_t& unit) const {
        if (at + 4 > m_text.size()) return false;
        unit = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            char c = m_text[at + i];
            int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                     ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                     ? c - 'A' + 10
                                                                 : -1;
            if (d < 0) return false;
            unit = static_cast<char16_t>(unit * 16 + d);
        }
        return true;
    }

    // Appends to `out`, so the caller passes an empty string.
    bool quoted(std::string& out) {
        ++m_pos;  // opening quote
        // A character above U+FFFF takes two escapes: \UD83D\UDE00 must be converted together to
        // give U+1F600. Units therefore wait here until something other than a \U escape follows,
        // and flush runs before any other append to keep the order.
        std::u16string pendingUnits;  // \U escapes, joined into surrogate pairs
        auto flush = [&] {
            if (!pendingUnits.empty()) {
                out += Strings::fromUtf16(pendingUnits);
                pendingUnits.clear();
            }
        };
        for (;;) {
            if (m_pos >= m_text.size()) {
                setError("unterminated string");
                return false;
            }
            char c = m_text[m_pos];
            if (c == '"') {
                ++m_pos;
                flush();
                return true;
            }
            // Quote and backslash are ASCII, and such bytes never occur inside a multi-byte UTF-8
            // sequence, so scanning bytes cannot split a character.
            if (c != '\\') {
                flush();
                // The run up to the next quote or escape at once: most
                // texts have neither inside.
                std::size_t stop = m_pos + 1;
                while (stop < m_text.size() && m_text[stop] != '"' && m_text[stop] != '\\') ++stop;
                out.append(m_text.substr(m_pos, stop - m_pos));
                m_pos = stop;
                continue;
            }
            if (m_pos + 1 >= m_text.size()) {
                setError("unterminated string");
                return false;
            }
            char e = m_text[m_pos + 1];
            m_pos += 2;
            if (e == 'U' || e == 'u') {
                char16_t unit;
                if (!hexUnit(m_pos, unit)) {
                    setError("bad \\U escape");
                    return false;
                }
                m_pos += 4;
                pendingUnits += unit;
                continue;
            }
            flush();
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                case '"': out += '"'; break;
                case '\'': out += '\''; break;
                case '\\': out += '\\'; break;
                // A backslash before a real line break keeps the break.
                case '\n': out += '\n'; break;
                default:
                    if (e >= '0' && e <= '7') {
                        // Up to three octal digits: a byte.
                        int v = e - '0';
                        // The first digit is already in v, so two more may follow: \101 goes 1, 8,
                        // 65, which is 'A'.
                        for (int i = 0; i < 2 && m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '7';
                             ++i, ++m_pos)
                            v = v * 8 + (m_text[m_pos] - '0');
                        out += static_cast<char>(v & 0xFF);
                    } else {
                        // An unknown escape keeps the character.
                        out += e;
                    }
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    Base::Error m_error;
};

// The text as UTF-8, from UTF-8 (with or without a byte-order mark) or UTF-16.
std::string decode(const Data& contents) {
    const std::uint8_t* b = contents.bytes();
    std::size_t n = contents.count();
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        bool little = b[0] == 0xFF;
        std::u16string units;
        units.reserve((n - 2) / 2);
        // Starts after the byte-order mark and takes whole pairs; in little-endian order 41 00
        // becomes 0x0041.
        for (std::size_t i = 2; i + 1 < n; i += 2)
            units += static_cast<char16_t>(little ? (b[i] | (b[i + 1] << 8)) : ((b[i] << 8) | b[i + 1]));
        return Strings::fromUtf16(units);
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return std::string(b + 3, b + n);
    return contents.toString();
}

}  // namespace

// The NUL check also serves the parser, whose peek returns '\0' to mean the end of the text.
Result StringsFile::parse(std::string_view utf8Text) {
    // Texts that are not UTF-8 would show as other characters, or none.
    if (!Strings::isValidUtf8(utf8Text))
        return Base::makeUnexpected(plist_detail::malformed("strings table is not UTF-8"));
    // A NUL in a text would cut what is shown at it.
    if (utf8Text.find('\0') != std::string_view::npos)
        return Base::makeUnexpected(plist_detail::malformed("a NUL byte in a strings table"));
    return StringsParser(utf8Text).parse();
}

Result StringsFile::parse(const Data& contents) {
    std::string text = decode(contents);
    std::size_t first = text.find_first_not_of(" \t\r\n");
    bool looksLikePlist = contents.count() >= 6 && contents.toString().rfind("bplist", 0) == 0;
    // `first` is npos for a blank text, and compare would throw on it, hence the test before it.
    if (looksLikePlist || (first != std::string::npos && text.compare(first, 5, "<?xml") == 0)) {
        auto plist = looksLikePlist ? PropertyListSerialization::propertyList(contents)
                                    : PropertyListSerialization::propertyListFromXML(text);
        if (!plist) return Base::makeUnexpected(plist.error());
        if (!plist->isDictionary()) return Base::makeUnexpected(plist_detail::malformed("strings table is not a dictionary"));
        Table table;
        // Entries whose value is not a string are left out without an error.
        for (auto entry : *plist->asDictionary())
            if (const auto* s = entry.value.asString()) table[entry.key] = *s;
        return table;
    }
    return parse(std::string_view(text));
}

Result StringsFile::load(const std::string& path) {
    // No table of texts comes near this; a file grown past it is damaged,
    // and is refused unread.
    constexpr std::uintmax_t maxBytes = 16 * 1024 * 1024;
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, so `error` is tested first; otherwise a
    // missing file would be reported as too large. It falls through to the read below instead.
    if (const auto size = std::filesystem::file_size(path, error); !error && size > maxBytes)
        return Base::makeUnexpected(Base::makeError<FileError>(
            FileError::Code::invalidArgument, path,
            "a strings table of " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " one may hold"));
    auto contents = FileManager::defaultManager().contents(path);
    if (!contents) {
        return Base::makeUnexpected(Base::makeError<FileError>(FileError::Code::noSuchFile, path));
    }
    return parse(*contents);
}

}  // namespace Foundation
