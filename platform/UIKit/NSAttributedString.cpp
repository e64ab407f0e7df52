/*
 * Keeps a text in two forms, UTF-16 units, which ranges and indexes count, and the UTF-8 made from
 * them, along with runs of attributes whose lengths add up to the number of units. Attribute
 * changes split the runs at both ends of a range, give the runs between a new shared set and merge
 * equal neighbours; character edits go through replaceRange, which also patches both forms of the
 * text. setPlainText has a shorter path of its own for text with a single run. Sets are shared
 * between runs and texts, so a change builds a new set and leaves the old one as it was.
 */
#include "UIKit/NSAttributedString.h"

#include "Base/Fatal.h"
#include "UIKit/UIImage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UIKit {

NSTextAttachment::~NSTextAttachment() = default;

// Bounds with either side above zero win over the image's size; with neither bounds nor image the
// size is zero.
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
    // One overload for each kind of value an attribute can hold: std::visit does not compile if a
    // kind has no overload to take it.
    struct Visitor {
        std::string operator()(double d) const {
            char buffer[32];
            // "%g" keeps six significant digits and drops trailing zeros, so 12.0 prints as "12";
            // its longest result fits the buffer.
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
        // movemask gathers the top bit of each of the sixteen bytes, so any nonzero result means a
        // byte of 0x80 or more.
        if (_mm_movemask_epi8(bytes) != 0) return false;
        // Interleaving with zero puts a zero byte after each text byte, which in little-endian
        // order is the same value as a 16-bit unit. The low eight bytes fill units i to i + 7, the
        // high eight the next eight.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    // The last bytes, fewer than sixteen, or the whole text where there are no vectors.
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c >= 0x80) return false;
        out[i] = char16_t(c);
    }
    return true;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A high unit followed by a low one is stepped over as a pair; any other surrogate is alone. D83D
// DE00 gives false, DE00 D83D gives true at its first unit.
bool holdsLoneSurrogate(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1]))
            ++i;
        else if (isHighSurrogate(units[i]) || isLowSurrogate(units[i]))
            return true;
    }
    return false;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The UTF-8 the units were written as: a four-byte sequence stands for a
// pair, any other sequence (U+FFFD for half a pair too) for one unit.
std::size_t unitsWrittenAs(char lead) {
    return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

// Counts at lead bytes and passes over continuation bytes. The seven bytes of "aé😀" (1 + 2 + 4)
// give 1 + 1 + 2 = 4 units.
std::size_t unitsOf(std::string_view bytes) {
    std::size_t units = 0;
    for (char c : bytes)
        if (!isContinuationByte(c)) units += unitsWrittenAs(c);
    return units;
}

// The byte where unit `at` of the text begins (it begins a character),
// counted from the nearer end: an edit at the end of a long note reads only
// the bytes after it.
std::size_t byteOffset(std::string_view bytes, std::size_t units, std::size_t at) {
    // In "aé😀", 4 units in 7 bytes, unit 2 is as near the front as the end: 'a' and 'é' are
    // counted and byte 3 is returned. An `at` in the middle of a pair has no byte of its own,
    // which is why replaceRange turns such edits away before it asks.
    if (at <= units - at) {
        std::size_t i = 0;
        for (std::size_t counted = 0; counted < at;) {
            counted += unitsWrittenAs(bytes[i]);
            do ++i;
            while (i < bytes.size() && isContinuationByte(bytes[i]));
        }
        return i;
    }
    std::size_t i = bytes.size();
    for (std::size_t counted = 0; counted < units - at;) {
        // Backwards, a character's last byte comes first, so this steps to its lead byte before
        // its units can be counted.
        do --i;
        while (i > 0 && isContinuationByte(bytes[i]));
        counted += unitsWrittenAs(bytes[i]);
    }
    return i;
}

// The longest text, in bytes, widened straight into the string; a longer one goes through a stack
// buffer of this many units, a piece at a time.
constexpr std::size_t widenedInPlace = 512;

// A long text through a buffer, appended, so its units are written once
// rather than first zeroed by a resize.
[[gnu::noinline]] bool widenedLongAscii(std::string_view text, std::u16string& units) {
    char16_t buffer[widenedInPlace];
    units.clear();
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); at += widenedInPlace) {
        const std::size_t n = std::min(widenedInPlace, text.size() - at);
        // On false `units` holds the pieces widened so far. The constructors then assign it anew
        // from toUtf16, so a partial result never stays.
        if (!widenAsciiInto(text.data() + at, n, buffer)) return false;
        units.append(buffer, n);
    }
    return true;
}

// False at the first byte beyond ASCII, with `units` already resized and partly written: a caller
// must replace its contents before using them.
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
    // Allocated once and never freed, so a text destroyed while the program's statics are torn
    // down still finds it alive.
    static const auto& none = *new const SharedAttributes(std::make_shared<const Attributes>());
    return none;
}

}  // namespace

namespace {
// Whether two values are the same to the last bit: colours and fonts compare
// equal a little more loosely (colours within a rounding, fonts by name and
// size), and a set handed out for another must draw exactly as it would.
bool identical(const UIColor& a, const UIColor& b) {
    // Once either colour has a pattern, the pattern image alone decides; the components are not
    // compared.
    if (a.patternImage() || b.patternImage()) return a.patternImage() == b.patternImage();
    // A dynamic colour is told apart by its provider, since its components depend on what the
    // provider answers.
    if (a.isDynamic() || b.isDynamic()) return a.provider() == b.provider();
    // Comparing bits tells 0.0 from -0.0, which == would call equal, and finds a NaN the same as
    // itself, which == would not.
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return bits(a.redComponent()) == bits(b.redComponent()) &&
           bits(a.greenComponent()) == bits(b.greenComponent()) &&
           bits(a.blueComponent()) == bits(b.blueComponent()) &&
           bits(a.alphaComponent()) == bits(b.alphaComponent());
}

bool identical(const UIFont& a, const UIFont& b) {
    return std::bit_cast<std::uint64_t>(a.pointSize()) == std::bit_cast<std::uint64_t>(b.pointSize()) &&
           a.fontName() == b.fontName() && a.familyName() == b.familyName() &&
           std::bit_cast<std::uint64_t>(a.weight().rawValue) ==
               std::bit_cast<std::uint64_t>(b.weight().rawValue) &&
           a.symbolicTraits() == b.symbolicTraits() && a.textStyle() == b.textStyle() &&
           a.isSystemFont() == b.isSystemFont() && a.faceMetrics() == b.faceMetrics();
}

bool identical(const AttributeValue& a, const AttributeValue& b) {
    // Needed before std::get below, which throws when the other value holds a different kind.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            const T& other = std::get<T>(b);
            if constexpr (std::is_same_v<T, double>) {
                return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(other);
            } else if constexpr (std::is_same_v<T, UIColor> || std::is_same_v<T, UIFont>) {
                // Picks the colour or font overload above, stricter than their own ==.
                return identical(value, other);
            } else {
                // The remaining kinds use their own ==; two attachments are thus the same only
                // when both point to the same object.
                return value == other;
            }
        },
        a);
}

bool identical(const Attributes& a, const Attributes& b) {
    if (a.size() != b.size()) return false;
    // Walks both sets in step, which the size test above makes possible: one end check serves for
    // both. A false answer costs no more than a set that is not shared.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !identical(i->second, j->second)) return false;
    }
    return true;
}
}  // namespace

// Texts of one kind carry the same attributes (a page's titles, its values):
// a set the same as one of the last few made is handed out again, so a
// thousand such texts hold one set, not a thousand.
SharedAttributes shareAttributes(Attributes attributes) {
    if (attributes.empty()) return noAttributes();
    // An attachment is not kept beyond the texts that hold it.
    if (attributes.contains(NSAttributedStringKey::attachment))
        return std::make_shared<const Attributes>(std::move(attributes));
    // One ring for each thread, so no lock is needed. It holds references: up to eight sets per
    // thread stay alive after the last text that used them is gone.
    thread_local std::array<SharedAttributes, 8> recent;
    thread_local std::size_t next = 0;
    for (const auto& made : recent) {
        // Slots are null until eight sets have been made on this thread.
        if (made && identical(*made, attributes)) return made;
    }
    auto& slot = recent[next];
    // The oldest slot is overwritten first: the ninth set made goes into slot 0 again. Finding a
    // set does not move it, so a set in steady use is dropped in its turn too and made again at
    // the next request.
    next = (next + 1) % recent.size();
    slot = std::make_shared<const Attributes>(std::move(attributes));
    return slot;
}

// --- NSAttributedString ----------------------------------------------------------

NSAttributedString::NSAttributedString(std::string_view text, Attributes attributes) {
    // ASCII bytes are stored as given. Otherwise the UTF-8 is written back from the units, so that
    // the two forms agree even where the input was not valid UTF-8.
    if (widenedAscii(text, m_utf16)) {
        m_text.assign(text);
    } else {
        m_utf16 = Foundation::Strings::toUtf16(text);
        syncUtf8();
    }
    // An empty text has no runs and its attributes are dropped; isText and setPlainText count on
    // that.
    if (!m_utf16.empty()) m_runs.push_back(Run{length(), shareAttributes(std::move(attributes))});
}

NSAttributedString::NSAttributedString(std::string text, SharedAttributes attributes) {
    if (widenedAscii(text, m_utf16)) {
        m_text = std::move(text);
    } else {
        m_utf16 = Foundation::Strings::toUtf16(text);
        syncUtf8();
    }
    // As above, an empty text gets no run. A null set stands for no attributes, so a run's pointer
    // can be followed without a test.
    if (!m_utf16.empty())
        m_runs.push_back(Run{length(), attributes ? std::move(attributes) : noAttributes()});
}

NSAttributedString NSAttributedString::withAttachment(std::shared_ptr<NSTextAttachment> attachment) {
    Attributes attributes;
    attributes.emplace(std::string(NSAttributedStringKey::attachment), std::move(attachment));
    // U+FFFC, the object replacement character, stands for the attachment.
    return NSAttributedString("\xEF\xBF\xBC", std::move(attributes));
}

// Stops the program on a range outside the text. An empty range at the very end passes, which is
// what append needs.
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

// Drops empty runs and joins neighbours with the same attributes: lengths 3, 0 and 2 with one set
// become a single run of 5. Comparing texts run by run relies on this, since two equal texts must
// be cut at the same places.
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

// Makes a run begin at `index` and returns its position. With runs of 5 and 3, splitting at 2
// gives 2, 3, 3 and returns 1; splitting at 5 changes nothing and returns 1; splitting at 8, the
// end, returns 2, one past the last run. Until mergeRuns is called, neighbours may hold the same
// attributes.
std::size_t NSAttributedString::splitAt(NSInteger index) {
    NSInteger start = 0;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (start == index) return i;
        const NSInteger end = start + m_runs[i].length;
        if (index < end) {
            // Built before the run is shortened and inserted; both parts point to the same set.
            // The insertion moves the runs behind it, so positions taken earlier for later runs no
            // longer hold.
            Run tail{end - index, m_runs[i].attributes};
            m_runs[i].length = index - start;
            m_runs.insert(m_runs.begin() + long(i) + 1, std::move(tail));
            return i + 1;
        }
        start = end;
    }
    return m_runs.size();
}

// The one place where a range of characters is exchanged with its runs. The caller has checked the
// range, and the lengths of `runs` must add up to the length of `text`. Returns the edit when the
// UTF-8 could be patched in place, or nullopt when it was written anew from the units and no byte
// positions are known.
std::optional<TextEdit> NSAttributedString::replaceRange(NSRange range, const std::u16string& text,
                                                         const std::vector<Run>& runs, bool loneSurrogates) {
    // The start is split before the end: splitting at the end adds a run behind `first` and leaves
    // it valid, while the other order would shift `last`. One run of 8 and the range {2, 3} become
    // 2, 3, 3 with first 1 and last 2. An empty range gives the same position twice, so nothing is
    // erased and the new runs go in between.
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.upperBound());
    m_runs.erase(m_runs.begin() + long(first), m_runs.begin() + long(last));
    m_runs.insert(m_runs.begin() + long(first), runs.begin(), runs.end());
    mergeRuns();
    const auto at = std::size_t(range.location);
    const auto count = std::size_t(range.length);
    // Only the replaced bytes change where no surrogate pair is joined or cut
    // at the edit's ends: ASCII (a byte a unit) always; otherwise the bytes
    // of the range are found from the nearer end of the text. Typing into a
    // long note does not write its UTF-8 again at every key.
    const bool pairAtEdges = (at > 0 && isHighSurrogate(m_utf16[at - 1])) ||
                             (at + count < m_utf16.size() && isLowSurrogate(m_utf16[at + count]));
    // The whole UTF-8 is rewritten here because joining or cutting a pair changes bytes outside
    // the range. The flag is then found again from all units, as the edit may have joined two
    // halves or removed the last lone one.
    if (pairAtEdges || m_loneSurrogates) {
        m_utf16.replace(at, count, text);
        syncUtf8();
        m_loneSurrogates = holdsLoneSurrogate(m_utf16);
        return std::nullopt;
    }
    // Equal counts mean ASCII: any other character takes more bytes than units, such as 2 for 1 in
    // 'é' or 4 for 2 in '😀'.
    const bool ascii = m_text.size() == m_utf16.size();
    // Both offsets are taken from the old text, so they must be known before either form is
    // changed.
    const std::size_t byteAt = ascii ? at : byteOffset(m_text, m_utf16.size(), at);
    const std::size_t byteEnd = ascii ? at + count : byteOffset(m_text, m_utf16.size(), at + count);
    const std::string bytes = Foundation::Strings::fromUtf16(text);
    m_utf16.replace(at, count, text);
    m_text.replace(byteAt, byteEnd - byteAt, bytes);
    // The old text had no lone surrogate on this path, so the new piece alone decides.
    m_loneSurrogates = loneSurrogates;
    // Replacing 'é' in "aéb" by "x" reports the range {1, 1} and 1 new unit, then byte 1, 2 old
    // bytes and 1 new byte.
    return TextEdit{range, NSInteger(text.size()), byteAt, byteEnd - byteAt, bytes.size()};
}

// Finds the run by adding up lengths from the front, so the cost grows with the number of runs.
// `effectiveRange` is that run's extent, which may be shorter than the stretch over which one
// attribute stays the same. An index equal to the length is out of bounds here, and so is any
// index in an empty text. The result refers into the run's set and should not be kept across an
// edit.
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
    // Reached only if the run lengths add up to less than the text, which every edit must prevent.
    Base::fatal("attributed string runs do not cover the text");
}

// For callers that have already checked the index: a negative one would quietly give the first
// run. The reference points into m_runs, so copy the pointer before an edit moves the runs.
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

// Widens from the run at `index` to both sides while the key's value stays the same, then cuts the
// result to `inRange`. With runs of 4, 3 and 5, the first two of one colour, index 5 gives {0, 7}
// for that colour, though the run itself is {4, 3}.
const AttributeValue* NSAttributedString::attribute(std::string_view key, NSInteger index,
                                                    NSRange* longestEffectiveRange, NSRange inRange) const {
    checkRange(inRange, "attribute(_:at:longestEffectiveRange:in:)");
    const AttributeValue* value = attribute(key, index);
    if (longestEffectiveRange) {
        auto same = [&](NSInteger i) {
            const AttributeValue* other = attribute(key, i);
            // A missing value equals a missing value, so stretches without the key are widened as
            // well.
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
    // Gathered in full before the first call, so that the order can be reversed. The pieces hold
    // plain pointers to the runs' sets, which must stay alive until the last block returns.
    std::vector<std::pair<NSRange, const Attributes*>> pieces;
    NSInteger start = 0;
    for (auto& run : m_runs) {
        const NSInteger lo = std::max(start, range.location);
        const NSInteger hi = std::min(start + run.length, range.upperBound());
        // Runs of 4 and 3 with the range {2, 4} give {2, 2} and {4, 2}; a run outside the range
        // ends with lo >= hi and is left out.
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
    // Runs forwards whatever the options say, because a stretch grows at its right end; the
    // finished stretches are reversed below.
    enumerateAttributes(range, [&](const Attributes& attrs, NSRange r, bool&) {
        auto it = attrs.find(key);
        const AttributeValue* value = it == attrs.end() ? nullptr : &it->second;
        if (!pieces.empty()) {
            const AttributeValue* prev = pieces.back().second;
            // Two missing values also join, so the block is called with null once for a whole
            // stretch without the key.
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
    // Cut inside a pair, the piece holds half of it.
    sub.m_loneSurrogates =
        m_text.size() != m_utf16.size() && (m_loneSurrogates || holdsLoneSurrogate(sub.m_utf16));
    // As many bytes as units: ASCII, whose units are its bytes.
    if (m_text.size() == m_utf16.size())
        sub.m_text = m_text.substr(std::size_t(range.location), std::size_t(range.length));
    else
        sub.syncUtf8();
    // The pieces keep the runs' shared attributes.
    NSInteger start = 0;
    // Clipping leaves neighbours that already differed, so the piece needs no mergeRuns.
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
    // For ASCII the equal bytes have already settled it.
    if (m_text.size() != m_utf16.size() && m_utf16 != other.m_utf16) return false;
    // Works run by run because both texts keep their runs merged; the same attributes cut
    // differently would otherwise compare unequal.
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].length != other.m_runs[i].length ||
            !sameAttributes(m_runs[i].attributes, other.m_runs[i].attributes)) {
            return false;
        }
    }
    return true;
}

// Answers whether this text equals whole.attributedSubstring(range) without building that piece. A
// range that does not fit gives false here, where attributedSubstring would stop the program.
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
        // Runs before the range are passed over, and the walk stops once the runs reach its end.
        if (lo >= hi) {
            if (start >= range.upperBound()) break;
            continue;
        }
        if (mine == m_runs.size() || m_runs[mine].length != hi - lo ||
            !sameAttributes(m_runs[mine].attributes, run.attributes))
            return false;
        ++mine;
    }
    // True only when each of this text's runs was matched.
    return mine == m_runs.size();
}

bool NSAttributedString::isText(std::string_view text, const SharedAttributes& attributes) const {
    // If either side is empty both must be; attributes play no part then, since an empty text
    // keeps none.
    if (text.empty() || m_runs.empty()) return text.empty() && m_runs.empty();
    if (m_runs.size() != 1 || text != m_text) return false;
    return sameAttributes(m_runs.front().attributes, attributes ? attributes : noAttributes());
}

// Copies each run's set, so the result stays valid after the text changes, at the price of one
// copy per run.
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
    // Leaves before any split, since there is no run to change.
    if (range.length == 0) return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.upperBound());
    // One set for all the runs in the range, so mergeRuns joins them into one, and with equal
    // neighbours outside it too.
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
        // Sets are const and may be held by other runs and other texts, so the change is made on a
        // copy and shared again.
        Attributes merged = *m_runs[i].attributes;
        // A new value replaces the old one under its key; other keys stay as they were.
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
        // A run without the key keeps its set, which saves a copy and means the find below
        // succeeds.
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
        // Plain text takes the attributes of the first replaced character, or when inserted those
        // of the character before it. At the very start it takes those of the first character, and
        // in an empty text none. Inserting at 3 between runs of 3 and 4 thus extends the first.
        // The pointer is copied here because replaceRange moves the runs it came from.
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
    replaceRange(range, utf16, runs, false);
}

void NSMutableAttributedString::replaceCharacters(NSRange range, const NSAttributedString& text) {
    edit(range, text);
}

// The replacement brings its own runs with it, unlike plain text, which inherits. Returns what
// replaceRange does: the edit, or nullopt when the UTF-8 was written anew.
std::optional<TextEdit> NSMutableAttributedString::edit(NSRange range, const NSAttributedString& text) {
    checkRange(range, "replaceCharacters(in:with:)");
    if (&text == this) {
        // Its own runs change under the replacement.
        const NSAttributedString copy(text);
        return replaceRange(range, copy.utf16(), runsOf(copy), loneSurrogatesOf(copy));
    }
    return replaceRange(range, text.utf16(), runsOf(text), loneSurrogatesOf(text));
}

// Sets the whole text but tries to change just the part that differs, so the caller learns a small
// edit. From "hello world" to "hello brave world" the shared prefix is 6 bytes and the suffix 5,
// and the edit inserts the 6 bytes "brave " at 6. Nullopt means the text was made anew.
std::optional<TextEdit> NSMutableAttributedString::setPlainText(std::string_view text,
                                                                const SharedAttributes& attributes) {
    const std::string& stored = m_text;
    // In place needs one run holding the very same set, compared by pointer, and no lone
    // surrogate, whose U+FFFD bytes would not tell which unit they stand for.
    const bool inPlace =
        attributes && m_runs.size() == 1 && m_runs.front().attributes == attributes && !m_loneSurrogates;
    if (inPlace) {
        // The shared bytes may end inside a character: 'é' (C3 A9) and 'è' (C3 A8) share their
        // first byte. The step back below puts the cut at the character's start, and the suffix is
        // trimmed in the same way.
        std::size_t prefix = Foundation::Strings::sharedPrefixLength(stored, text);
        while (prefix > 0 && prefix < stored.size() && isContinuationByte(stored[prefix])) --prefix;
        // Measured on what follows the prefix, so the two can never overlap: "aaa" to "aa" has a
        // prefix of 2 and a suffix of 0, and one byte is removed.
        std::size_t suffix = Foundation::Strings::sharedSuffixLength(std::string_view(stored).substr(prefix),
                                                                     text.substr(prefix));
        while (suffix > 0 && isContinuationByte(stored[stored.size() - suffix])) --suffix;
        const std::string_view typed = text.substr(prefix, text.size() - suffix - prefix);
        // The new bytes must read as they are: bytes that are not UTF-8 are
        // made U+FFFD by a text made anew.
        if (Foundation::Strings::isValidUtf8(typed)) {
            const std::size_t replaced = stored.size() - suffix - prefix;
            const bool ascii = m_text.size() == m_utf16.size();
            // Counted from the nearer end of the text.
            const std::size_t units = m_utf16.size();
            const std::size_t replacedUnits =
                ascii ? replaced : unitsOf(std::string_view(stored).substr(prefix, replaced));
            // Either the units before the edit are counted, or those after it are taken from the
            // total along with the replaced ones; both ways give the same position.
            const std::size_t at = ascii ? prefix
                                   : prefix <= suffix
                                       ? unitsOf(std::string_view(stored).substr(0, prefix))
                                       : units - replacedUnits -
                                             unitsOf(std::string_view(stored).substr(stored.size() - suffix));
            const std::u16string typedUnits = Foundation::Strings::toUtf16(typed);
            const TextEdit edit{NSRange{NSInteger(at), NSInteger(replacedUnits)},
                                NSInteger(typedUnits.size()), prefix, replaced, typed.size()};
            // Same text: an edit of length zero is returned and nothing is touched, which a caller
            // can tell from the nullopt of a rebuilt text.
            if (replaced == 0 && typed.empty()) return edit;
            // Both forms change together, then the run is fitted to the new length. A text that
            // became empty loses its run, so the next call takes the path below.
            m_utf16.replace(at, replacedUnits, typedUnits);
            m_text.replace(prefix, replaced, typed);
            if (m_utf16.empty())
                m_runs.clear();
            else
                m_runs.front().length = length();
            return edit;
        }
    }
    // Builds both forms and the run again from the bytes; a null set becomes the shared empty one.
    static_cast<NSAttributedString&>(*this) = NSAttributedString(std::string(text), attributes);
    return std::nullopt;
}

void NSMutableAttributedString::insert(const NSAttributedString& text, NSInteger index) {
    // An insertion is an empty range at the index, which may equal the length; the check in edit
    // stops any other index outside the text.
    replaceCharacters(NSRange{index, 0}, text);
}

void NSMutableAttributedString::append(const NSAttributedString& text) {
    // Appending a text to itself works, as edit then reads from a copy.
    replaceCharacters(NSRange{length(), 0}, text);
}

void NSMutableAttributedString::deleteCharacters(NSRange range) {
    checkRange(range, "deleteCharacters(in:)");
    // Runs on either side of the gap join if they match: lengths 3, 2 and 4, the outer two alike,
    // become one run of 7 when {3, 2} is deleted.
    replaceRange(range, {}, {}, false);
}

void NSMutableAttributedString::setAttributedString(const NSAttributedString& text) {
    // Assigns the base part as a whole, so units, bytes, runs and the surrogate flag are replaced
    // together and stay in agreement.
    static_cast<NSAttributedString&>(*this) = text;
}

}  // namespace UIKit
