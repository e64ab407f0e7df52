#include "UIKit/NSAttributedString.h"

#include "Base/Fatal.h"
#include "UIKit/UIImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UIKit {

NSTextAttachment::~NSTextAttachment() = default;

CGSize NSTextAttachment::displaySize() const {
    if (m_bounds.size.width > 0 || m_bounds.size.height > 0) return m_bounds.size;
    return m_image ? m_image->size() : CGSize{};
}

std::optional<UIFont> fontAttribute(const Attributes& attributes) {
    if (auto* f = attributeValue<UIFont>(attributes, NSAttributedStringKey::font)) return *f;
    return std::nullopt;
}

std::optional<UIColor> colorAttribute(const Attributes& attributes, std::string_view key) {
    if (auto* c = attributeValue<UIColor>(attributes, key)) return *c;
    return std::nullopt;
}

std::optional<NSParagraphStyle> paragraphStyleAttribute(const Attributes& attributes) {
    if (auto* p = attributeValue<NSParagraphStyle>(attributes, NSAttributedStringKey::paragraphStyle))
        return *p;
    return std::nullopt;
}

double numberAttribute(const Attributes& attributes, std::string_view key, double fallback) {
    if (auto* d = attributeValue<double>(attributes, key)) return *d;
    return fallback;
}

std::string toString(const AttributeValue& value) {
    struct Visitor {
        std::string operator()(double d) const {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", d);
            return buffer;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const UIFont& f) const { return f.description(); }
        std::string operator()(const UIColor& c) const { return toString(c); }
        std::string operator()(const NSParagraphStyle& p) const {
            return "paragraph(alignment=" + std::to_string(int(p.alignment)) + ")";
        }
        std::string operator()(const std::shared_ptr<NSTextAttachment>& a) const {
            return a && a->image() ? "attachment(" + a->image()->name() + ")" : "attachment";
        }
    };
    return std::visit(Visitor{}, value);
}

namespace {

// Plain ASCII, most of what lists show, reads the same in both forms: its
// units are written in the one pass that finds it is ASCII, with no decoding
// and no second pass to write the UTF-8 back.
// Widens `n` ASCII bytes into `out`; false at the first byte beyond ASCII.
[[gnu::always_inline]] inline bool widenAsciiInto(const char* in, std::size_t n, char16_t* out) {
    // Sixteen bytes at a time where the processor has vectors: a long note
    // set at every keystroke is read at memory speed, whatever the
    // compiler's vectorising.
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(bytes) != 0) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c >= 0x80) return false;
        out[i] = char16_t(c);
    }
    return true;
}

constexpr std::size_t widenedInPlace = 512;

// A long text through a buffer, appended, so its units are written once
// rather than first zeroed by a resize.
[[gnu::noinline]] bool widenedLongAscii(std::string_view text, std::u16string& units) {
    char16_t buffer[widenedInPlace];
    units.clear();
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); at += widenedInPlace) {
        const std::size_t n = std::min(widenedInPlace, text.size() - at);
        if (!widenAsciiInto(text.data() + at, n, buffer)) return false;
        units.append(buffer, n);
    }
    return true;
}

bool widenedAscii(std::string_view text, std::u16string& units) {
    if (text.size() > widenedInPlace) return widenedLongAscii(text, units);
    // Checked and widened in one pass, sixteen bytes at a time where the
    // processor has vectors.
    units.resize(text.size());
    char16_t* out = units.data();
    const char* in = text.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(bytes) != 0) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c >= 0x80) return false;
        out[i] = char16_t(c);
    }
    return true;
}

// Texts without attributes share one empty set.
const SharedAttributes& noAttributes() {
    static const SharedAttributes none = std::make_shared<const Attributes>();
    return none;
}

}  // namespace

SharedAttributes shareAttributes(Attributes attributes) {
    if (attributes.empty()) return noAttributes();
    return std::make_shared<const Attributes>(std::move(attributes));
}

// --- NSAttributedString ----------------------------------------------------------

NSAttributedString::NSAttributedString(std::string_view text, Attributes attributes) {
    if (widenedAscii(text, m_utf16)) {
        m_text.assign(text);
    } else {
        m_utf16 = Foundation::Strings::toUtf16(text);
        syncUtf8();
    }
    if (!m_utf16.empty()) m_runs.push_back(Run{length(), shareAttributes(std::move(attributes))});
}

NSAttributedString::NSAttributedString(std::string text, SharedAttributes attributes) {
    if (widenedAscii(text, m_utf16)) {
        m_text = std::move(text);
    } else {
        m_utf16 = Foundation::Strings::toUtf16(text);
        syncUtf8();
    }
    if (!m_utf16.empty())
        m_runs.push_back(Run{length(), attributes ? std::move(attributes) : noAttributes()});
}

NSAttributedString NSAttributedString::withAttachment(std::shared_ptr<NSTextAttachment> attachment) {
    Attributes attributes;
    attributes.emplace(std::string(NSAttributedStringKey::attachment), std::move(attachment));
    // U+FFFC, the object replacement character, stands for the attachment.
    return NSAttributedString("\xEF\xBF\xBC", std::move(attributes));
}

void NSAttributedString::checkRange(NSRange range, std::string_view operation) const {
    if (range.location < 0 || range.length < 0 || range.upperBound() > length()) {
        Base::fatal(std::string(operation) + ": range {" + std::to_string(range.location) + ", " +
                    std::to_string(range.length) + "} out of bounds; string length " +
                    std::to_string(length()));
    }
}

void NSAttributedString::syncUtf8() {
    m_text = Foundation::Strings::fromUtf16(m_utf16);
}

void NSAttributedString::mergeRuns() {
    std::vector<Run> merged;
    for (auto& run : m_runs) {
        if (run.length == 0) continue;
        if (!merged.empty() && sameAttributes(merged.back().attributes, run.attributes)) {
            merged.back().length += run.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    m_runs = std::move(merged);
}

std::size_t NSAttributedString::splitAt(NSInteger index) {
    NSInteger start = 0;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (start == index) return i;
        const NSInteger end = start + m_runs[i].length;
        if (index < end) {
            Run tail{end - index, m_runs[i].attributes};
            m_runs[i].length = index - start;
            m_runs.insert(m_runs.begin() + long(i) + 1, std::move(tail));
            return i + 1;
        }
        start = end;
    }
    return m_runs.size();
}

void NSAttributedString::replaceRange(NSRange range, const std::u16string& text,
                                      const std::vector<Run>& runs) {
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.upperBound());
    m_runs.erase(m_runs.begin() + long(first), m_runs.begin() + long(last));
    m_runs.insert(m_runs.begin() + long(first), runs.begin(), runs.end());
    // ASCII has a byte a unit and no pair to join across the edit: only the
    // replaced bytes change, and typing into a long note does not write the
    // note's UTF-8 again at every key.
    const bool ascii = m_text.size() == m_utf16.size();
    m_utf16.replace(std::size_t(range.location), std::size_t(range.length), text);
    if (ascii)
        m_text.replace(std::size_t(range.location), std::size_t(range.length),
                       Foundation::Strings::fromUtf16(text));
    else
        syncUtf8();
    mergeRuns();
}

const Attributes& NSAttributedString::attributes(NSInteger index, NSRange* effectiveRange) const {
    if (index < 0 || index >= length()) {
        Base::fatal("attributes(at:): index " + std::to_string(index) + " out of bounds; string length " +
                    std::to_string(length()));
    }
    NSInteger start = 0;
    for (auto& run : m_runs) {
        if (index < start + run.length) {
            if (effectiveRange) *effectiveRange = NSRange{start, run.length};
            return *run.attributes;
        }
        start += run.length;
    }
    Base::fatal("attributed string runs do not cover the text");
}

const SharedAttributes& NSAttributedString::runAttributes(NSInteger index) const {
    NSInteger start = 0;
    for (auto& run : m_runs) {
        if (index < start + run.length) return run.attributes;
        start += run.length;
    }
    Base::fatal("attributed string runs do not cover the text");
}

const AttributeValue* NSAttributedString::attribute(std::string_view key, NSInteger index,
                                                    NSRange* effectiveRange) const {
    const Attributes& attrs = attributes(index, effectiveRange);
    auto it = attrs.find(key);
    return it == attrs.end() ? nullptr : &it->second;
}

const AttributeValue* NSAttributedString::attribute(std::string_view key, NSInteger index,
                                                    NSRange* longestEffectiveRange, NSRange inRange) const {
    checkRange(inRange, "attribute(_:at:longestEffectiveRange:in:)");
    const AttributeValue* value = attribute(key, index);
    if (longestEffectiveRange) {
        auto same = [&](NSInteger i) {
            const AttributeValue* other = attribute(key, i);
            return (value == nullptr) == (other == nullptr) && (!value || *value == *other);
        };
        NSInteger lo = index, hi = index + 1;
        NSRange run;
        // Walk whole runs outwards while the value stays the same.
        while (lo > inRange.location && same(lo - 1)) {
            attributes(lo - 1, &run);
            lo = std::max(run.location, inRange.location);
        }
        while (hi < inRange.upperBound() && same(hi)) {
            attributes(hi, &run);
            hi = std::min(run.upperBound(), inRange.upperBound());
        }
        *longestEffectiveRange = NSRange{lo, hi - lo};
    }
    return value;
}

void NSAttributedString::enumerateAttributes(NSRange range, const AttributesBlock& block,
                                             EnumerationOptions options) const {
    checkRange(range, "enumerateAttributes(in:)");
    std::vector<std::pair<NSRange, const Attributes*>> pieces;
    NSInteger start = 0;
    for (auto& run : m_runs) {
        const NSInteger lo = std::max(start, range.location);
        const NSInteger hi = std::min(start + run.length, range.upperBound());
        if (lo < hi) pieces.emplace_back(NSRange{lo, hi - lo}, run.attributes.get());
        start += run.length;
    }
    if (options == EnumerationOptions::reverse) std::reverse(pieces.begin(), pieces.end());
    bool stop = false;
    for (auto& [r, attrs] : pieces) {
        block(*attrs, r, stop);
        if (stop) break;
    }
}

void NSAttributedString::enumerateAttribute(std::string_view key, NSRange range, const AttributeBlock& block,
                                            EnumerationOptions options) const {
    checkRange(range, "enumerateAttribute(_:in:)");
    // Neighbouring runs with the same value of the key form one stretch.
    std::vector<std::pair<NSRange, const AttributeValue*>> pieces;
    enumerateAttributes(range, [&](const Attributes& attrs, NSRange r, bool&) {
        auto it = attrs.find(key);
        const AttributeValue* value = it == attrs.end() ? nullptr : &it->second;
        if (!pieces.empty()) {
            const AttributeValue* prev = pieces.back().second;
            if ((prev == nullptr) == (value == nullptr) && (!prev || *prev == *value)) {
                pieces.back().first.length += r.length;
                return;
            }
        }
        pieces.emplace_back(r, value);
    });
    if (options == EnumerationOptions::reverse) std::reverse(pieces.begin(), pieces.end());
    bool stop = false;
    for (auto& [r, value] : pieces) {
        block(value, r, stop);
        if (stop) break;
    }
}

bool NSAttributedString::hasAttribute(std::string_view key) const {
    return std::any_of(m_runs.begin(), m_runs.end(),
                       [&](const Run& run) { return run.attributes->count(key) != 0; });
}

NSAttributedString NSAttributedString::attributedSubstring(NSRange range) const {
    checkRange(range, "attributedSubstring(from:)");
    NSAttributedString sub;
    sub.m_utf16 = m_utf16.substr(std::size_t(range.location), std::size_t(range.length));
    // As many bytes as units: ASCII, whose units are its bytes.
    if (m_text.size() == m_utf16.size())
        sub.m_text = m_text.substr(std::size_t(range.location), std::size_t(range.length));
    else
        sub.syncUtf8();
    // The pieces keep the runs' shared attributes.
    NSInteger start = 0;
    for (const auto& run : m_runs) {
        const NSInteger lo = std::max(start, range.location);
        const NSInteger hi = std::min(start + run.length, range.upperBound());
        if (lo < hi) sub.m_runs.push_back(Run{hi - lo, run.attributes});
        start += run.length;
    }
    return sub;
}

bool NSAttributedString::operator==(const NSAttributedString& other) const {
    // Lengths first, then the UTF-8 bytes in one compare; UTF-8 may hide an
    // unpaired surrogate, so text beyond ASCII reads the units too.
    if (m_utf16.size() != other.m_utf16.size() || m_text.size() != other.m_text.size() ||
        m_runs.size() != other.m_runs.size() || m_text != other.m_text)
        return false;
    if (m_text.size() != m_utf16.size() && m_utf16 != other.m_utf16) return false;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].length != other.m_runs[i].length ||
            !sameAttributes(m_runs[i].attributes, other.m_runs[i].attributes)) {
            return false;
        }
    }
    return true;
}

bool NSAttributedString::isSubstring(const NSAttributedString& whole, NSRange range) const {
    if (range.location < 0 || range.length != length() || range.upperBound() > whole.length()) return false;
    // The units decide the text (its UTF-8 is made from them); compared as
    // bytes, a vector at a time.
    if (!m_utf16.empty() && std::memcmp(whole.m_utf16.data() + range.location, m_utf16.data(),
                                        m_utf16.size() * sizeof(char16_t)) != 0)
        return false;
    // The whole's runs cut to the range, as attributedSubstring cuts them.
    std::size_t mine = 0;
    NSInteger start = 0;
    for (const auto& run : whole.m_runs) {
        const NSInteger lo = std::max(start, range.location);
        const NSInteger hi = std::min(start + run.length, range.upperBound());
        start += run.length;
        if (lo >= hi) {
            if (start >= range.upperBound()) break;
            continue;
        }
        if (mine == m_runs.size() || m_runs[mine].length != hi - lo ||
            !sameAttributes(m_runs[mine].attributes, run.attributes))
            return false;
        ++mine;
    }
    return mine == m_runs.size();
}

bool NSAttributedString::isText(std::string_view text, const SharedAttributes& attributes) const {
    if (text.empty() || m_runs.empty()) return text.empty() && m_runs.empty();
    if (m_runs.size() != 1 || text != m_text) return false;
    return sameAttributes(m_runs.front().attributes, attributes ? attributes : noAttributes());
}

std::vector<std::pair<NSRange, Attributes>> NSAttributedString::runs() const {
    std::vector<std::pair<NSRange, Attributes>> out;
    NSInteger start = 0;
    for (auto& run : m_runs) {
        out.emplace_back(NSRange{start, run.length}, *run.attributes);
        start += run.length;
    }
    return out;
}

// --- NSMutableAttributedString ---------------------------------------------------

void NSMutableAttributedString::setAttributes(const Attributes& attributes, NSRange range) {
    checkRange(range, "setAttributes(_:range:)");
    if (range.length == 0) return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.upperBound());
    const SharedAttributes shared = shareAttributes(attributes);
    for (std::size_t i = first; i < last; ++i) m_runs[i].attributes = shared;
    mergeRuns();
}

void NSMutableAttributedString::addAttribute(std::string_view key, AttributeValue value, NSRange range) {
    Attributes one;
    one.emplace(std::string(key), std::move(value));
    addAttributes(one, range);
}

void NSMutableAttributedString::addAttributes(const Attributes& attributes, NSRange range) {
    checkRange(range, "addAttributes(_:range:)");
    if (range.length == 0) return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.upperBound());
    for (std::size_t i = first; i < last; ++i) {
        Attributes merged = *m_runs[i].attributes;
        for (auto& [key, value] : attributes) merged.insert_or_assign(key, value);
        m_runs[i].attributes = shareAttributes(std::move(merged));
    }
    mergeRuns();
}

void NSMutableAttributedString::removeAttribute(std::string_view key, NSRange range) {
    checkRange(range, "removeAttribute(_:range:)");
    if (range.length == 0) return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.upperBound());
    for (std::size_t i = first; i < last; ++i) {
        if (m_runs[i].attributes->find(key) == m_runs[i].attributes->end()) continue;
        Attributes kept = *m_runs[i].attributes;
        kept.erase(kept.find(key));
        m_runs[i].attributes = shareAttributes(std::move(kept));
    }
    mergeRuns();
}

void NSMutableAttributedString::replaceCharacters(NSRange range, std::string_view text) {
    checkRange(range, "replaceCharacters(in:with:)");
    const std::u16string utf16 = Foundation::Strings::toUtf16(text);
    std::vector<Run> runs;
    if (!utf16.empty()) {
        SharedAttributes inherited = noAttributes();
        if (range.length > 0) {
            inherited = runAttributes(range.location);
        } else if (range.location > 0) {
            inherited = runAttributes(range.location - 1);
        } else if (length() > 0) {
            inherited = runAttributes(0);
        }
        runs.push_back(Run{NSInteger(utf16.size()), std::move(inherited)});
    }
    replaceRange(range, utf16, runs);
}

void NSMutableAttributedString::replaceCharacters(NSRange range, const NSAttributedString& text) {
    checkRange(range, "replaceCharacters(in:with:)");
    if (&text == this) {
        // Its own runs change under the replacement.
        const NSAttributedString copy(text);
        replaceRange(range, copy.utf16(), runsOf(copy));
        return;
    }
    replaceRange(range, text.utf16(), runsOf(text));
}

void NSMutableAttributedString::insert(const NSAttributedString& text, NSInteger index) {
    replaceCharacters(NSRange{index, 0}, text);
}

void NSMutableAttributedString::append(const NSAttributedString& text) {
    replaceCharacters(NSRange{length(), 0}, text);
}

void NSMutableAttributedString::deleteCharacters(NSRange range) {
    checkRange(range, "deleteCharacters(in:)");
    replaceRange(range, {}, {});
}

void NSMutableAttributedString::setAttributedString(const NSAttributedString& text) {
    static_cast<NSAttributedString&>(*this) = text;
}

}  // namespace UIKit
