// XML property lists: a small reader for the plist vocabulary and the writer.

#include "Foundation/PropertyListInternal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Foundation::plist_detail {

namespace {

using Result = Base::Expected<PropertyListValue, Base::Error>;

class XmlReader {
public:
    explicit XmlReader(std::string_view text) : m_text(text) {
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
    }

    Result document() {
        if (!skipMisc()) return fail();
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing)) return fail();
        Result root = PropertyListValue();
        if (name == "plist") {
            if (selfClosing) return error("empty plist");
            if (!skipMisc()) return fail();
            std::string inner;
            if (!openTag(inner, selfClosing)) return fail();
            root = value(inner, selfClosing, 1);
            if (!root) return root;
            if (!skipMisc() || !closeTag("plist")) return fail();
        } else {
            root = value(name, selfClosing, 1);
            if (!root) return root;
        }
        if (!skipMisc()) return fail();
        if (m_pos != m_text.size()) return error("unexpected content after the root element");
        return root;
    }

private:
    Result fail() { return Base::makeUnexpected(m_error); }
    Result error(const std::string& message) {
        setError(message);
        return fail();
    }
    void setError(const std::string& message) {
        if (!m_error) m_error = malformed(message + " (line " + std::to_string(line()) + ")");
    }
    int line() const {
        int n = 1;
        for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i)
            if (m_text[i] == '\n') ++n;
        return n;
    }
    bool startsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }
    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' ||
                                         m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool skipPast(std::string_view terminator, const char* what) {
        auto end = m_text.find(terminator, m_pos);
        if (end == std::string_view::npos) {
            setError(std::string("unterminated ") + what);
            return false;
        }
        m_pos = end + terminator.size();
        return true;
    }
    // Whitespace, processing instructions, comments and the document type.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (startsWith("<!DOCTYPE")) {
                // Internal subsets are not used by property lists; stop at the first '>'.
                if (!skipPast(">", "document type")) return false;
            } else {
                return true;
            }
        }
    }
    bool openTag(std::string& name, bool& selfClosing) {
        if (m_pos >= m_text.size() || m_text[m_pos] != '<' || startsWith("</")) {
            setError("expected an element");
            return false;
        }
        ++m_pos;
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) ||
                                         m_text[m_pos] == '_' || m_text[m_pos] == '-' || m_text[m_pos] == ':'))
            ++m_pos;
        name = std::string(m_text.substr(start, m_pos - start));
        if (name.empty()) {
            setError("expected an element name");
            return false;
        }
        // Attributes are skipped, quoted values may hold '>'.
        while (m_pos < m_text.size() && m_text[m_pos] != '>' && m_text[m_pos] != '/') {
            char c = m_text[m_pos];
            if (c == '"' || c == '\'') {
                auto end = m_text.find(c, m_pos + 1);
                if (end == std::string_view::npos) break;
                m_pos = end + 1;
            } else {
                ++m_pos;
            }
        }
        selfClosing = false;
        if (startsWith("/>")) {
            selfClosing = true;
            m_pos += 2;
            return true;
        }
        if (startsWith(">")) {
            ++m_pos;
            return true;
        }
        setError("unterminated tag <" + name + ">");
        return false;
    }
    bool closeTag(std::string_view name) {
        std::string expected = "</" + std::string(name);
        if (!startsWith(expected)) {
            setError("expected " + expected + ">");
            return false;
        }
        m_pos += expected.size();
        skipSpace();
        if (!startsWith(">")) {
            setError("expected " + expected + ">");
            return false;
        }
        ++m_pos;
        return true;
    }
    // Character data up to the element's end tag, entities resolved.
    bool text(std::string_view element, std::string& out) {
        for (;;) {
            if (m_pos >= m_text.size()) {
                setError("unterminated <" + std::string(element) + ">");
                return false;
            }
            char c = m_text[m_pos];
            if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    auto end = m_text.find("]]>", m_pos);
                    if (end == std::string_view::npos) {
                        setError("unterminated CDATA");
                        return false;
                    }
                    out.append(m_text.substr(m_pos + 9, end - m_pos - 9));
                    m_pos = end + 3;
                    continue;
                }
                if (startsWith("<!--")) {
                    if (!skipPast("-->", "comment")) return false;
                    continue;
                }
                return closeTag(element);
            }
            if (c == '&') {
                if (!entity(out)) return false;
                continue;
            }
            out += c;
            ++m_pos;
        }
    }
    bool entity(std::string& out) {
        auto end = m_text.find(';', m_pos);
        if (end == std::string_view::npos || end - m_pos > 12) {
            setError("bad entity");
            return false;
        }
        std::string_view name = m_text.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "amp") out += '&';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty() || code > 0x10FFFF) {
                setError("bad character reference");
                return false;
            }
            appendUtf8(out, code);
        } else {
            setError("unknown entity &" + std::string(name) + ";");
            return false;
        }
        return true;
    }

    Result value(const std::string& name, bool selfClosing, int depth) {
        if (depth > kMaxDepth) return error("nesting too deep");
        if (name == "true" || name == "false") {
            if (!selfClosing && !closeTag(name)) return fail();
            return PropertyListValue(name == "true");
        }
        if (name == "dict") return dictionary(selfClosing, depth);
        if (name == "array") return array(selfClosing, depth);
        std::string content;
        if (!selfClosing && !text(name, content)) return fail();
        if (name == "string") return PropertyListValue(std::move(content));
        if (name == "integer") return integer(content);
        if (name == "real") return real(content);
        if (name == "date") {
            auto date = PropertyListSerialization::dateFromISO8601(trim(content));
            if (!date) return error("bad date \"" + content + "\"");
            return PropertyListValue(*date);
        }
        if (name == "data") {
            auto data = Data::fromBase64(content);
            if (!data) return error("bad base64 data");
            return PropertyListValue(std::move(*data));
        }
        return error("unknown element <" + name + ">");
    }

    Result dictionary(bool selfClosing, int depth) {
        PropertyListValue::Dictionary dict;
        if (selfClosing) return PropertyListValue(std::move(dict));
        for (;;) {
            if (!skipMisc()) return fail();
            if (startsWith("</")) {
                if (!closeTag("dict")) return fail();
                return PropertyListValue(std::move(dict));
            }
            std::string tag;
            bool empty = false;
            if (!openTag(tag, empty)) return fail();
            if (tag != "key") return error("expected <key> in <dict>, found <" + tag + ">");
            std::string key;
            if (!empty && !text("key", key)) return fail();
            if (!skipMisc()) return fail();
            if (!openTag(tag, empty)) return fail();
            Result item = value(tag, empty, depth + 1);
            if (!item) return item;
            dict.set(key, std::move(*item));
        }
    }

    Result array(bool selfClosing, int depth) {
        PropertyListValue::Array items;
        if (selfClosing) return PropertyListValue(std::move(items));
        for (;;) {
            if (!skipMisc()) return fail();
            if (startsWith("</")) {
                if (!closeTag("array")) return fail();
                return PropertyListValue(std::move(items));
            }
            std::string tag;
            bool empty = false;
            if (!openTag(tag, empty)) return fail();
            Result item = value(tag, empty, depth + 1);
            if (!item) return item;
            items.push_back(std::move(*item));
        }
    }

    static std::string_view trim(std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    }

    Result integer(std::string_view content) {
        std::string_view s = trim(content);
        bool negative = false;
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
            negative = s[0] == '-';
            s.remove_prefix(1);
        }
        int base = 10;
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            base = 16;
            s.remove_prefix(2);
        }
        std::uint64_t magnitude = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
        if (s.empty() || ec != std::errc() || p != s.data() + s.size())
            return error("bad integer \"" + std::string(content) + "\"");
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (negative) {
            if (magnitude > kMax + 1) return error("integer out of range");
            return PropertyListValue(magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                                           : -static_cast<std::int64_t>(magnitude));
        }
        if (magnitude > kMax) return error("integer out of range");
        return PropertyListValue(static_cast<std::int64_t>(magnitude));
    }

    Result real(std::string_view content) {
        std::string s(trim(content));
        std::string lower;
        for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "nan") return PropertyListValue(std::numeric_limits<double>::quiet_NaN());
        if (lower == "inf" || lower == "+inf" || lower == "infinity" || lower == "+infinity")
            return PropertyListValue(std::numeric_limits<double>::infinity());
        if (lower == "-inf" || lower == "-infinity") return PropertyListValue(-std::numeric_limits<double>::infinity());
        const char* begin = s.data();
        if (!s.empty() && s[0] == '+') ++begin;
        double d = 0;
        auto [p, ec] = std::from_chars(begin, s.data() + s.size(), d);
        if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return error("bad real \"" + s + "\"");
        return PropertyListValue(d);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    Base::Error m_error;
};

void escape(std::string& out, std::string_view text) {
    for (unsigned char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default:
                // Readers fold a raw carriage return into a line feed.
                if (c < 0x20 && c != '\n' && c != '\t') {
                    out += "&#" + std::to_string(c) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

std::string formatReal(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    (void)ec;
    return std::string(buffer, p);
}

bool writeValue(std::string& out, const PropertyListValue& value, int depth, Base::Error& error) {
    if (depth > kMaxDepth) {
        error = Base::makeError<PropertyListError>(PropertyListError::Kind::unsupportedValue, "nesting too deep");
        return false;
    }
    std::string indent(static_cast<std::size_t>(depth), '\t');
    out += indent;
    switch (value.type()) {
        case PropertyListValue::Type::null:
            error = Base::makeError<PropertyListError>(PropertyListError::Kind::unsupportedValue, "null");
            return false;
        case PropertyListValue::Type::boolean: out += *value.asBool() ? "<true/>\n" : "<false/>\n"; return true;
        case PropertyListValue::Type::integer:
            out += "<integer>" + std::to_string(*value.asInteger()) + "</integer>\n";
            return true;
        case PropertyListValue::Type::real: out += "<real>" + formatReal(*value.asReal()) + "</real>\n"; return true;
        case PropertyListValue::Type::string:
            out += "<string>";
            escape(out, *value.asString());
            out += "</string>\n";
            return true;
        case PropertyListValue::Type::data:
            out += "<data>" + value.asData()->base64EncodedString() + "</data>\n";
            return true;
        case PropertyListValue::Type::date:
            out += "<date>" + PropertyListSerialization::iso8601(*value.asDate()) + "</date>\n";
            return true;
        case PropertyListValue::Type::array: {
            const auto& items = *value.asArray();
            if (items.empty()) {
                out += "<array/>\n";
                return true;
            }
            out += "<array>\n";
            for (const auto& item : items)
                if (!writeValue(out, item, depth + 1, error)) return false;
            out += indent + "</array>\n";
            return true;
        }
        case PropertyListValue::Type::dictionary: {
            const auto& dict = *value.asDictionary();
            if (dict.empty()) {
                out += "<dict/>\n";
                return true;
            }
            out += "<dict>\n";
            for (auto entry : dict) {
                out += indent + "\t<key>";
                escape(out, entry.key);
                out += "</key>\n";
                if (!writeValue(out, entry.value, depth + 1, error)) {
                    if (auto e = Base::errorAs<PropertyListError>(error); e && e->detail() == "null") {
                        error = Base::makeError<PropertyListError>(PropertyListError::Kind::unsupportedValue,
                                                                   "null under key \"" + entry.key + "\"");
                    }
                    return false;
                }
            }
            out += indent + "</dict>\n";
            return true;
        }
    }
    return false;
}

}  // namespace

Base::Expected<PropertyListValue, Base::Error> readXML(std::string_view xml) { return XmlReader(xml).document(); }

Base::Expected<std::string, Base::Error> writeXML(const PropertyListValue& value) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    Base::Error error;
    if (!writeValue(out, value, 0, error)) return Base::makeUnexpected(error);
    out += "</plist>\n";
    return out;
}

}  // namespace Foundation::plist_detail
