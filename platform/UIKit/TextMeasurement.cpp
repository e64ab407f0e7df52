#include "UIKit/TextMeasurement.h"

#include "Foundation/StringUtils.h"
#include "UIKit/TextLayoutCache.h"
#include "UIKit/UIFont.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace UIKit {

namespace {

struct Cluster {
    NSInteger utf16Start = 0;
    NSInteger utf16Length = 0;
    CGFloat advance = 0;
    CGFloat height = 0;  // the line height it asks for
    CGFloat ascent = 0;
    bool space = false;    // a break opportunity follows it
    bool newline = false;  // ends a paragraph
    const NSParagraphStyle* paragraph = nullptr;
};

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
           c == 0x205F;
}
bool isNewline(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029 || c == 0x85;
}

std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const TextMeasurer>& currentSlot() {
    static auto& slot = *new std::shared_ptr<const TextMeasurer>(std::make_shared<MetricTextMeasurer>());
    return slot;
}

const NSParagraphStyle& defaultParagraph() {
    static const auto& style = *new const NSParagraphStyle();
    return style;
}

// Splits the text into user-perceived characters with their widths and heights.
std::vector<Cluster> clustersOf(const TextMeasurer& measurer, const NSAttributedString& text,
                                const UIFont& defaultFont, std::vector<Attributes>& keepAlive) {
    std::vector<Cluster> clusters;
    const std::string& utf8 = text.string();
    auto runs = text.runs();
    keepAlive.reserve(runs.size());
    for (auto& run : runs) keepAlive.push_back(std::move(run.second));

    std::vector<std::size_t> byteStarts;
    // ASCII without a carriage return is one character per byte: most
    // values in listings, split without the grapheme break rules.
    const bool plainASCII = std::all_of(utf8.begin(), utf8.end(), [](char ch) {
        return static_cast<unsigned char>(ch) < 0x80 && ch != '\r';
    });
    if (plainASCII) {
        clusters.reserve(utf8.size());
        byteStarts.reserve(utf8.size());
        for (std::size_t b = 0; b < utf8.size(); ++b) {
            Cluster c;
            c.utf16Start = NSInteger(b);
            c.utf16Length = 1;
            c.space = isSpace(char32_t(utf8[b]));
            c.newline = isNewline(char32_t(utf8[b]));
            clusters.push_back(c);
            byteStarts.push_back(b);
        }
    } else {
        std::size_t byte = 0;
        NSInteger utf16 = 0;
        for (auto& piece : Foundation::Strings::characters(utf8)) {
            Cluster c;
            c.utf16Start = utf16;
            c.utf16Length = Foundation::Strings::utf16Count(piece);
            const char32_t first = Foundation::Strings::toScalars(piece).front();
            c.space = isSpace(first);
            c.newline = isNewline(first);
            clusters.push_back(c);
            byteStarts.push_back(byte);
            byte += piece.size();
            utf16 += c.utf16Length;
        }
    }

    // Measure stretches that share one run of attributes together, so the
    // backend can shape them.
    std::size_t i = 0;
    std::size_t r = 0;
    while (i < clusters.size()) {
        while (r + 1 < runs.size() && runs[r].first.upperBound() <= clusters[i].utf16Start) ++r;
        const NSInteger runEnd = runs.empty() ? text.length() : runs[r].first.upperBound();
        std::size_t j = i;
        while (j < clusters.size() && clusters[j].utf16Start < runEnd) ++j;
        const Attributes& attrs = keepAlive[r];
        const UIFont font = fontAttribute(attrs).value_or(defaultFont);
        const double kern = numberAttribute(attrs, NSAttributedStringKey::kern);
        const NSParagraphStyle* paragraph =
            attributeValue<NSParagraphStyle>(attrs, NSAttributedStringKey::paragraphStyle);
        const auto* attachment =
            attributeValue<std::shared_ptr<NSTextAttachment>>(attrs, NSAttributedStringKey::attachment);

        const std::size_t byteBegin = byteStarts[i];
        const std::size_t byteEnd = j < clusters.size() ? byteStarts[j] : utf8.size();
        std::vector<std::size_t> starts;
        for (std::size_t k = i; k < j; ++k) starts.push_back(byteStarts[k] - byteBegin);
        std::vector<CGFloat> advances(starts.size(), 0);
        measurer.measureClusters(std::string_view(utf8).substr(byteBegin, byteEnd - byteBegin), starts, font,
                                 advances);
        const CGFloat height = measurer.lineHeight(font);
        const CGFloat ascent = measurer.ascent(font);
        for (std::size_t k = i; k < j; ++k) {
            Cluster& c = clusters[k];
            c.paragraph = paragraph;
            c.height = height;
            c.ascent = ascent;
            if (attachment && *attachment) {
                const CGSize size = (*attachment)->displaySize();
                c.advance = size.width;
                c.height = std::max(height, size.height);
                c.ascent = std::max(ascent, size.height + (*attachment)->bounds().origin.y);
            } else {
                c.advance = c.newline ? 0 : advances[k - i] + kern;
            }
        }
        i = j;
    }
    return clusters;
}

}  // namespace

bool TextLayout::isTruncated() const {
    return std::any_of(lines.begin(), lines.end(), [](const TextLine& l) { return l.truncated; });
}

TextMeasurer::~TextMeasurer() = default;

namespace {

TextLayout breakLines(const TextMeasurer& measurer, const NSAttributedString& text,
                      const TextLayoutOptions& options, const UIFont& defaultFont) {
    TextLayout result;
    if (text.empty()) return result;
    std::vector<Attributes> keepAlive;
    const std::vector<Cluster> clusters = clustersOf(measurer, text, defaultFont, keepAlive);
    const CGFloat maxWidth = options.width > 0 ? options.width : greatestFiniteMagnitude;
    const bool charWrap = options.lineBreakMode == NSLineBreakMode::byCharWrapping;

    struct Pending {
        std::size_t begin, end;  // clusters on the line
        bool endsParagraph;
        bool firstOfParagraph;
    };
    std::vector<Pending> lines;
    std::size_t begin = 0;
    while (begin <= clusters.size()) {
        // One paragraph: [begin, paraEnd) plus its newline, if any.
        std::size_t paraEnd = begin;
        while (paraEnd < clusters.size() && !clusters[paraEnd].newline) ++paraEnd;
        const NSParagraphStyle& style = (begin < clusters.size() && clusters[begin].paragraph)
                                            ? *clusters[begin].paragraph
                                            : defaultParagraph();
        std::size_t s = begin;
        bool first = true;
        do {
            const CGFloat indent = first ? style.firstLineHeadIndent : style.headIndent;
            const CGFloat avail = std::max<CGFloat>(maxWidth - indent, 0);
            CGFloat width = 0;
            std::size_t e = s;
            std::size_t lastBreak = s;  // a line may end after a space
            while (e < paraEnd) {
                const Cluster& c = clusters[e];
                if (!c.space && e > s && width + c.advance > avail + 1e-9) break;
                width += c.advance;
                ++e;
                if (c.space) lastBreak = e;
            }
            if (e < paraEnd && !charWrap && lastBreak > s) e = lastBreak;
            if (e == s && s < paraEnd) e = s + 1;  // at least one character per line
            lines.push_back({s, e, e >= paraEnd, first});
            first = false;
            s = e;
        } while (s < paraEnd);
        if (paraEnd >= clusters.size()) break;
        begin = paraEnd + 1;
        if (begin == clusters.size()) {
            // A final newline opens an empty last line.
            lines.push_back({begin, begin, true, true});
            break;
        }
    }

    result.unlimitedLineCount = lines.size();
    const std::size_t limit =
        options.numberOfLines == 0 ? lines.size() : std::min(lines.size(), options.numberOfLines);
    const bool cut = limit < lines.size();
    const CGFloat defaultHeight = measurer.lineHeight(defaultFont);
    const CGFloat defaultAscent = measurer.ascent(defaultFont);

    CGFloat y = 0;
    CGFloat usedWidth = 0;
    for (std::size_t n = 0; n < limit; ++n) {
        const Pending& p = lines[n];
        TextLine line;
        const std::size_t contentEnd = p.end;
        const NSInteger start = p.begin < clusters.size() ? clusters[p.begin].utf16Start : text.length();
        const NSInteger end = contentEnd < clusters.size() ? clusters[contentEnd].utf16Start : text.length();
        line.range = NSRange{start, end - start};
        const NSParagraphStyle& style = (p.begin < clusters.size() && clusters[p.begin].paragraph)
                                            ? *clusters[p.begin].paragraph
                                            : defaultParagraph();
        CGFloat width = 0, trailing = 0, height = 0, lineAscent = 0;
        for (std::size_t k = p.begin; k < contentEnd; ++k) {
            const Cluster& c = clusters[k];
            width += c.advance;
            trailing = c.space ? trailing + c.advance : 0;
            height = std::max(height, c.height);
            lineAscent = std::max(lineAscent, c.ascent);
        }
        if (height == 0) {
            // An empty line takes the height of the newline's font.
            const bool hasNewline = p.end < clusters.size() && clusters[p.end].newline;
            height = hasNewline ? clusters[p.end].height
                                : (p.begin > 0 ? clusters[p.begin - 1].height : defaultHeight);
            lineAscent = hasNewline ? clusters[p.end].ascent : defaultAscent;
        }
        if (style.lineHeightMultiple > 0) height *= style.lineHeightMultiple;
        if (style.minimumLineHeight > 0) height = std::max(height, style.minimumLineHeight);
        if (style.maximumLineHeight > 0) height = std::min(height, style.maximumLineHeight);
        width -= trailing;
        const CGFloat indent = p.firstOfParagraph ? style.firstLineHeadIndent : style.headIndent;
        const CGFloat avail = std::max<CGFloat>(maxWidth - indent, 0);

        if (cut && n + 1 == limit) {
            line.truncated = true;
            const bool truncates = options.lineBreakMode == NSLineBreakMode::byTruncatingTail ||
                                   options.lineBreakMode == NSLineBreakMode::byTruncatingHead ||
                                   options.lineBreakMode == NSLineBreakMode::byTruncatingMiddle;
            if (truncates) {
                // The rest of the paragraph runs into the ellipsis.
                CGFloat rest = width;
                for (std::size_t k = contentEnd; k < clusters.size() && !clusters[k].newline; ++k) {
                    rest += clusters[k].advance;
                }
                width = std::min(rest, avail);
                std::size_t k = contentEnd;
                while (k < clusters.size() && !clusters[k].newline) ++k;
                const NSInteger restEnd = k < clusters.size() ? clusters[k].utf16Start : text.length();
                line.range.length = restEnd - start;
            }
        }
        line.width = width + indent;
        line.height = height;
        if (p.firstOfParagraph && n > 0) y += style.paragraphSpacingBefore;
        line.y = y;
        line.baseline = y + std::min(lineAscent, height);
        y += height;
        if (n + 1 < limit) {
            y += style.lineSpacing;
            if (p.endsParagraph) y += style.paragraphSpacing;
        }
        usedWidth = std::max(usedWidth, line.width);
        result.lines.push_back(line);
    }
    result.size = CGSize{usedWidth, y};
    return result;
}

// --- Kept layouts -----------------------------------------------------------------

std::atomic<std::uint64_t> s_layoutGeneration{0};

// The text and font are shared: a page's texts are each kept at a few
// widths, and in a few fonts in all.
struct LayoutKey {
    std::shared_ptr<const NSAttributedString> text;
    std::shared_ptr<const UIFont> font;
    CGFloat width;
    std::size_t numberOfLines;
    NSLineBreakMode lineBreakMode;
};

// Per thread, so measuring needs no lock. Bounded, and the layouts used
// least lately go first: new ones and those found again are kept in
// `entries`; once it is full, it becomes `older` and what `older` held
// goes (a page of a thousand texts, each measured at a few widths, stays
// kept whole). A layout found in `older` moves back, in place.
struct LayoutCache {
    static constexpr std::size_t capacity = 4096;
    using Entries = std::unordered_multimap<std::size_t, std::pair<LayoutKey, TextLayout>>;
    std::uint64_t generation = 0;
    const TextMeasurer* measurer = nullptr;
    Entries entries, older;
    // The paragraphs of the text last laid out by paragraph, in order, each
    // with its kept layout, so the next keystroke checks those before the
    // one typed into in place instead of hashing them again to find them.
    // Good while nothing was emptied since (`clears` unchanged).
    struct Walked {
        NSInteger start = 0;
        NSInteger end = 0;
        const std::pair<LayoutKey, TextLayout>* kept = nullptr;
    };
    // Two walks, as a text view measures at two widths (its own and unbounded).
    std::vector<Walked> walked[2];
    std::size_t lastWalked = 0;
    std::uint64_t clears = 0;
    // The fonts and the text last kept, shared by the entries made with them.
    static constexpr std::size_t fontsKept = 64;
    std::vector<std::shared_ptr<const UIFont>> fonts;
    std::shared_ptr<const NSAttributedString> lastText;
    void clear() {
        forgetWalks();
        entries.clear();
        older.clear();
        fonts.clear();
        lastText.reset();
    }
    std::shared_ptr<const UIFont> sharedFont(const UIFont& font) {
        for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
            if (**it == font) return *it;
        if (fonts.size() == fontsKept) fonts.clear();
        return fonts.emplace_back(std::make_shared<const UIFont>(font));
    }
    std::shared_ptr<const NSAttributedString> sharedText(NSAttributedString text) {
        if (!lastText || !(*lastText == text))
            lastText = std::make_shared<const NSAttributedString>(std::move(text));
        return lastText;
    }
    void forgetWalks() {
        for (auto& walk : walked) walk.clear();
        ++clears;
    }
    // Room for one more: the older half goes when the newer is full.
    void makeRoom() {
        if (entries.size() < capacity) return;
        forgetWalks();
        older = std::exchange(entries, {});
    }
};

LayoutCache& layoutCache() {
    thread_local LayoutCache cache;
    return cache;
}

// Of the text's UTF-8 bytes, so a paragraph is keyed in place in its text.
std::size_t keyHash(std::string_view bytes, const UIFont& font, const TextLayoutOptions& options) {
    std::size_t h = std::hash<std::string_view>{}(bytes);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    // Sizes mix in as their bits (both zeros as one), not hashed byte by byte.
    // The font's name is left out: a list shows its texts in a few fonts,
    // and the entries found are compared with the font anyway.
    auto bits = [](double v) { return v == 0 ? std::uint64_t(0) : std::bit_cast<std::uint64_t>(v); };
    mix(bits(font.pointSize()));
    mix(bits(options.width));
    mix(options.numberOfLines);
    mix(std::size_t(options.lineBreakMode));
    return h;
}

// An attachment's size can change under the same text.
bool hasAttachment(const NSAttributedString& text) {
    return text.hasAttribute(NSAttributedStringKey::attachment);
}

}  // namespace

namespace detail {
void textLayoutsChanged() {
    s_layoutGeneration.fetch_add(1, std::memory_order_relaxed);
}
std::uint64_t textLayoutGeneration() {
    return s_layoutGeneration.load(std::memory_order_relaxed);
}
}  // namespace detail

namespace {

// The cache that keeps the measurer's layouts on this thread; null when
// they are not to be kept.
LayoutCache* cacheFor(const TextMeasurer& measurer) {
    LayoutCache& cache = layoutCache();
    const std::uint64_t generation = s_layoutGeneration.load(std::memory_order_relaxed);
    // Only the installed backend's layouts are kept: another measurer may be
    // short-lived, and a new one could take its address. The cache's own is
    // still installed while no backend was installed since (each moves the
    // generation on), so it is known without the lock.
    const bool cachesThis = cache.generation == generation && cache.measurer == &measurer;
    if (!cachesThis && &measurer != &TextMeasurer::current()) return nullptr;
    if (!cachesThis) {
        cache.clear();
        cache.generation = generation;
        cache.measurer = &measurer;
    }
    return &cache;
}

using KeptLayout = std::pair<LayoutKey, TextLayout>;

bool laidOutAs(const LayoutKey& key, const TextLayoutOptions& options, const UIFont& defaultFont) {
    return key.width == options.width && key.numberOfLines == options.numberOfLines &&
           key.lineBreakMode == options.lineBreakMode && *key.font == defaultFont;
}

template <typename SameText>
const KeptLayout* findKeptEntry(LayoutCache& cache, std::size_t hash, const TextLayoutOptions& options,
                                const UIFont& defaultFont, const SameText& sameText) {
    auto [first, last] = cache.entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const LayoutKey& key = it->second.first;
        if (laidOutAs(key, options, defaultFont) && sameText(*key.text)) return &it->second;
    }
    auto [olderFirst, olderLast] = cache.older.equal_range(hash);
    for (auto it = olderFirst; it != olderLast; ++it) {
        const LayoutKey& key = it->second.first;
        if (!laidOutAs(key, options, defaultFont) || !sameText(*key.text)) continue;
        // Moved as a node, the layout stays where it is.
        auto node = cache.older.extract(it);
        cache.makeRoom();
        return &cache.entries.insert(std::move(node))->second;
    }
    return nullptr;
}

template <typename SameText>
const TextLayout* findKept(LayoutCache& cache, std::size_t hash, const TextLayoutOptions& options,
                           const UIFont& defaultFont, const SameText& sameText) {
    const KeptLayout* kept = findKeptEntry(cache, hash, options, defaultFont, sameText);
    return kept ? &kept->second : nullptr;
}

const KeptLayout* keepEntry(LayoutCache& cache, std::size_t hash, NSAttributedString text,
                            const TextLayoutOptions& options, const UIFont& defaultFont, TextLayout made) {
    cache.makeRoom();
    auto kept = cache.entries.emplace(
        hash, std::pair{LayoutKey{cache.sharedText(std::move(text)), cache.sharedFont(defaultFont),
                                  options.width, options.numberOfLines, options.lineBreakMode},
                        std::move(made)});
    return &kept->second;
}

const TextLayout* keep(LayoutCache& cache, std::size_t hash, NSAttributedString text,
                       const TextLayoutOptions& options, const UIFont& defaultFont, TextLayout made) {
    return &keepEntry(cache, hash, std::move(text), options, defaultFont, std::move(made))->second;
}

// The kept layout of the text, made and kept when missing; null when it is
// not to be kept. Valid until this thread measures again.
const TextLayout* keptLayout(const TextMeasurer& measurer, const NSAttributedString& text,
                             const TextLayoutOptions& options, const UIFont& defaultFont) {
    if (text.empty() || std::isnan(options.width)) return nullptr;
    LayoutCache* cache = cacheFor(measurer);
    if (!cache) return nullptr;
    const std::size_t hash = keyHash(text.string(), defaultFont, options);
    // A text with an attachment is never kept, so one found equal has none:
    // the runs are read for it only when the layout is to be made.
    if (const TextLayout* kept = findKept(*cache, hash, options, defaultFont,
                                          [&](const NSAttributedString& key) { return key == text; }))
        return kept;
    if (hasAttachment(text)) return nullptr;
    return keep(*cache, hash, text, options, defaultFont, breakLines(measurer, text, options, defaultFont));
}

// A long text of several paragraphs without a line limit is laid out a
// paragraph at a time, each paragraph kept on its own: a keystroke in one
// paragraph of a long note shapes and breaks that paragraph again, not the
// note. Every paragraph begins a line of its own, so its lines depend on the
// others only for where they sit. The whole is not kept beside its
// paragraphs: finding them costs what finding it would (a pass over the
// text), and a long text kept at every keystroke would fill the cache with
// copies of the note.
constexpr NSInteger paragraphwiseLength = 1024;

bool laysOutByParagraph(const NSAttributedString& text, const TextLayoutOptions& options) {
    if (options.numberOfLines != 0 || text.length() < paragraphwiseLength) return false;
    const auto newline = text.utf16().find(u'\n');
    return newline + 1 < text.utf16().size();
}

// The layout of one paragraph, `units` of the text and its UTF-8 `bytes`:
// found in place, and only cut out of the text when it must be laid out.
// `walked`: the same paragraph of the text laid out before at these options
// (its walk was), if any, tried first. `found` is set to the kept layout
// used, null when none is kept.
const TextLayout* paragraphLayout(const TextMeasurer& measurer, const NSAttributedString& text, NSRange units,
                                  std::string_view bytes, const TextLayoutOptions& options,
                                  const UIFont& defaultFont, LayoutCache* cache, const KeptLayout* walked,
                                  const KeptLayout*& found, TextLayout& made) {
    found = nullptr;
    if (!cache) {
        made = breakLines(measurer, text.attributedSubstring(units), options, defaultFont);
        return &made;
    }
    const auto sameText = [&](const NSAttributedString& key) { return key.isSubstring(text, units); };
    if (walked && sameText(*walked->first.text)) {
        found = walked;
        return &walked->second;
    }
    const std::size_t hash = keyHash(bytes, defaultFont, options);
    if ((found = findKeptEntry(*cache, hash, options, defaultFont, sameText))) return &found->second;
    NSAttributedString paragraph = text.attributedSubstring(units);
    TextLayout laid = breakLines(measurer, paragraph, options, defaultFont);
    found = keepEntry(*cache, hash, std::move(paragraph), options, defaultFont, std::move(laid));
    return &found->second;
}

// Where the paragraph that begins at unit `start` (byte `byteStart`) ends:
// after its newline, or at the text's end for the last one (a newline that
// ends the text ends no paragraph of its own). ASCII has as many bytes as
// units; otherwise the newlines of the two forms are found side by side
// (each is one unit and one byte).
struct ParagraphEnd {
    NSInteger end = 0;
    std::size_t byteEnd = 0;
    bool last = false;
};
ParagraphEnd paragraphEnd(const NSAttributedString& text, NSInteger start, std::size_t byteStart) {
    const std::u16string& units = text.utf16();
    const std::string& bytes = text.string();
    const bool ascii = bytes.size() == units.size();
    // In ASCII the newline is found among the bytes, a vector at a time.
    const auto newline = ascii ? bytes.find('\n', std::size_t(start)) : units.find(u'\n', std::size_t(start));
    const bool last = newline == std::string::npos || newline + 1 == units.size();
    const NSInteger end = last ? NSInteger(units.size()) : NSInteger(newline) + 1;
    const std::size_t byteEnd =
        ascii ? std::size_t(end) : (last ? bytes.size() : bytes.find('\n', byteStart) + 1);
    return {end, byteEnd, last};
}

// `lines` false: the size and line count alone.
TextLayout byParagraphs(const TextMeasurer& measurer, const NSAttributedString& text,
                        const TextLayoutOptions& options, const UIFont& defaultFont, bool lines) {
    TextLayout result;
    const std::u16string& units = text.utf16();
    const std::string& bytes = text.string();
    // A paragraph with an attachment may change size under the same text.
    LayoutCache* cache = std::isnan(options.width) || hasAttachment(text) ? nullptr : cacheFor(measurer);
    std::size_t count = 0;
    CGFloat y = 0;
    NSInteger start = 0;
    std::size_t byteStart = 0;
    // The walk before at these options (its first paragraph tells them).
    std::vector<LayoutCache::Walked> before;
    std::size_t slot = 0;
    if (cache) {
        slot = 1 - cache->lastWalked;
        for (std::size_t i = 0; i < std::size(cache->walked); ++i) {
            const auto& walked = cache->walked[i];
            if (!walked.empty() && walked.front().kept &&
                laidOutAs(walked.front().kept->first, options, defaultFont))
                slot = i;
        }
        before.swap(cache->walked[slot]);
    }
    // Every paragraph of a walk was laid out at the options of its first.
    const bool beforeMatches =
        !before.empty() && before.front().kept && laidOutAs(before.front().kept->first, options, defaultFont);
    std::vector<LayoutCache::Walked> walk;
    const std::uint64_t clearsBefore = cache ? cache->clears : 0;
    // The run of attributes the last paragraph began in, and its spacing
    // before a paragraph: a typed note is mostly one run.
    NSRange styleRun{0, 0};
    CGFloat spacingBefore = 0;
    while (start < NSInteger(units.size())) {
        const auto [end, byteEnd, last] = paragraphEnd(text, start, byteStart);
        const std::size_t index = walk.size();
        // Gone if a layout kept in this walk emptied the cache.
        const bool beforeHolds = cache && cache->clears == clearsBefore;
        const KeptLayout* walked = beforeMatches && beforeHolds && index < before.size() &&
                                           before[index].start == start && before[index].end == end
                                       ? before[index].kept
                                       : nullptr;
        TextLayout made;
        const KeptLayout* found = nullptr;
        const TextLayout* laid =
            paragraphLayout(measurer, text, NSRange{start, end - start},
                            std::string_view(bytes).substr(byteStart, byteEnd - byteStart), options,
                            defaultFont, cache, walked, found, made);
        if (cache) walk.push_back({start, end, found});
        // Alone, a paragraph ends in the empty line its newline opens: where
        // the next one begins, but for the space the next asks before it.
        const std::size_t shown = last ? laid->lines.size() : laid->lines.size() - 1;
        count += shown;
        for (std::size_t n = 0; n < shown; ++n) {
            result.size.width = std::max(result.size.width, laid->lines[n].width);
            if (!lines) continue;
            TextLine line = laid->lines[n];
            line.y += y;
            line.baseline += y;
            line.range.location += start;
            result.lines.push_back(line);
        }
        if (last) {
            result.size.height = y + laid->size.height;
            break;
        }
        y += laid->lines.back().y;
        start = end;
        byteStart = byteEnd;
        if (start >= styleRun.upperBound()) {
            const auto* style = attributeValue<NSParagraphStyle>(text.attributes(start, &styleRun),
                                                                 NSAttributedStringKey::paragraphStyle);
            spacingBefore = style ? style->paragraphSpacingBefore : 0;
        }
        y += spacingBefore;
    }
    // Kept when every paragraph's layout is still there (none was emptied
    // out from under the walk).
    if (cache && cache->clears == clearsBefore) {
        cache->walked[slot] = std::move(walk);
        cache->lastWalked = slot;
    }
    result.unlimitedLineCount = count;
    return result;
}

}  // namespace

// --- Paragraph sizes kept between edits --------------------------------------------

bool ParagraphSizes::applies(const NSAttributedString& text, const TextLayoutOptions& options) {
    // A paragraph with an attachment may change size under the same text.
    return laysOutByParagraph(text, options) && !std::isnan(options.width) && !hasAttachment(text);
}

void ParagraphSizes::edited(const TextEdit& edit) {
    if (m_paragraphs.empty()) return;
    const NSInteger from = edit.range.location;
    const NSInteger to = edit.range.upperBound();
    // Touched: a paragraph the replaced range meets, the one that begins
    // where it ends (a newline taken away joins it, text typed there joins
    // it), and the last one when the edit is at its end.
    std::size_t first = m_paragraphs.size();
    std::size_t last = 0;
    NSInteger start = 0;
    for (std::size_t i = 0; i < m_paragraphs.size() && start <= to; ++i) {
        const NSInteger end = start + m_paragraphs[i].units;
        if (end > from || (end == from && i + 1 == m_paragraphs.size())) {
            first = std::min(first, i);
            last = i;
        }
        start = end;
    }
    if (first == m_paragraphs.size()) {
        forget();
        return;
    }
    Paragraph joined;
    for (std::size_t i = first; i <= last; ++i) {
        joined.units += m_paragraphs[i].units;
        joined.bytes += m_paragraphs[i].bytes;
    }
    joined.units += edit.length - edit.range.length;
    joined.bytes = joined.bytes + edit.bytes - edit.byteLength;
    m_paragraphs.erase(m_paragraphs.begin() + std::ptrdiff_t(first + 1),
                       m_paragraphs.begin() + std::ptrdiff_t(last + 1));
    m_paragraphs[first] = joined;
    if (joined.units == 0) m_paragraphs.erase(m_paragraphs.begin() + std::ptrdiff_t(first));
}

void ParagraphSizes::measure(std::size_t index, NSInteger start, std::size_t byteStart,
                             const TextMeasurer& measurer, const NSAttributedString& text,
                             const TextLayoutOptions& options, const UIFont& defaultFont) {
    const std::string& bytes = text.string();
    LayoutCache* cache = cacheFor(measurer);
    const NSInteger stop = start + m_paragraphs[index].units;
    std::vector<Paragraph> made;
    // Found and laid out as byParagraphs finds and lays them out.
    while (start < stop) {
        const auto [end, byteEnd, last] = paragraphEnd(text, start, byteStart);
        TextLayout ownLayout;
        const KeptLayout* found = nullptr;
        const TextLayout* laid =
            paragraphLayout(measurer, text, NSRange{start, end - start},
                            std::string_view(bytes).substr(byteStart, byteEnd - byteStart), options,
                            defaultFont, cache, nullptr, found, ownLayout);
        Paragraph paragraph;
        paragraph.units = end - start;
        paragraph.bytes = byteEnd - byteStart;
        paragraph.measured = true;
        paragraph.last = last;
        const std::size_t shown = last ? laid->lines.size() : laid->lines.size() - 1;
        for (std::size_t n = 0; n < shown; ++n)
            paragraph.width = std::max(paragraph.width, laid->lines[n].width);
        paragraph.advance = last ? laid->size.height : laid->lines.back().y;
        if (start > 0) {
            const auto* style = attributeValue<NSParagraphStyle>(text.attributes(start),
                                                                 NSAttributedStringKey::paragraphStyle);
            paragraph.spacingBefore = style ? style->paragraphSpacingBefore : 0;
        }
        made.push_back(paragraph);
        start = end;
        byteStart = byteEnd;
    }
    m_paragraphs.erase(m_paragraphs.begin() + std::ptrdiff_t(index));
    m_paragraphs.insert(m_paragraphs.begin() + std::ptrdiff_t(index), made.begin(), made.end());
}

CGSize ParagraphSizes::size(const TextMeasurer& measurer, const NSAttributedString& text,
                            const TextLayoutOptions& options, const UIFont& defaultFont) {
    const std::uint64_t generation = s_layoutGeneration.load(std::memory_order_relaxed);
    const bool same = m_measurer == &measurer && m_generation == generation && m_font &&
                      *m_font == defaultFont && m_options.width == options.width &&
                      m_options.numberOfLines == options.numberOfLines &&
                      m_options.lineBreakMode == options.lineBreakMode;
    if (!same || m_paragraphs.empty()) {
        m_measurer = &measurer;
        m_generation = generation;
        m_options = options;
        m_font = defaultFont;
        m_paragraphs.assign(1, Paragraph{.units = text.length(), .bytes = text.string().size()});
    }
    NSInteger start = 0;
    std::size_t byteStart = 0;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        if (!m_paragraphs[i].measured) measure(i, start, byteStart, measurer, text, options, defaultFont);
        start += m_paragraphs[i].units;
        byteStart += m_paragraphs[i].bytes;
    }
    CGSize size;
    CGFloat y = 0;
    for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
        const Paragraph& paragraph = m_paragraphs[i];
        if (i > 0) y += paragraph.spacingBefore;
        size.width = std::max(size.width, paragraph.width);
        if (paragraph.last) {
            size.height = y + paragraph.advance;
            break;
        }
        y += paragraph.advance;
    }
    return size;
}

TextLayout TextMeasurer::layout(const NSAttributedString& text, const TextLayoutOptions& options,
                                const UIFont& defaultFont) const {
    if (laysOutByParagraph(text, options)) return byParagraphs(*this, text, options, defaultFont, true);
    if (const TextLayout* kept = keptLayout(*this, text, options, defaultFont)) return *kept;
    return breakLines(*this, text, options, defaultFont);
}

CGSize TextMeasurer::layoutSize(const NSAttributedString& text, const TextLayoutOptions& options,
                                const UIFont& defaultFont) const {
    // Sizing asks often and needs no lines: read from the kept layout without copying them.
    if (laysOutByParagraph(text, options)) return byParagraphs(*this, text, options, defaultFont, false).size;
    if (const TextLayout* kept = keptLayout(*this, text, options, defaultFont)) return kept->size;
    return breakLines(*this, text, options, defaultFont).size;
}

TextLayout TextMeasurer::layout(std::string_view text, const UIFont& font,
                                const TextLayoutOptions& options) const {
    return layout(NSAttributedString(text), options, font);
}

CGRect TextMeasurer::boundingRect(const NSAttributedString& text, CGSize size,
                                  const UIFont& defaultFont) const {
    TextLayoutOptions options;
    options.width = size.width > 0 ? size.width : greatestFiniteMagnitude;
    TextLayout l = layout(text, options, defaultFont);
    return CGRect({0, 0}, l.size);
}

CGRect TextMeasurer::boundingRect(std::string_view text, CGSize size, const UIFont& font) const {
    return boundingRect(NSAttributedString(text), size, font);
}

CGFloat TextMeasurer::width(std::string_view text, const UIFont& font) const {
    return layout(text, font, TextLayoutOptions{}).size.width;
}

std::size_t TextMeasurer::lineCount(std::string_view text, const UIFont& font, CGFloat width) const {
    TextLayoutOptions options;
    options.width = width;
    return layout(text, font, options).lineCount();
}

const TextMeasurer& TextMeasurer::current() {
    std::lock_guard lock(currentMutex());
    return *currentSlot();
}

std::shared_ptr<const TextMeasurer> TextMeasurer::shared() {
    std::lock_guard lock(currentMutex());
    return currentSlot();
}

void TextMeasurer::setCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    std::lock_guard lock(currentMutex());
    currentSlot() = measurer ? std::move(measurer) : std::make_shared<MetricTextMeasurer>();
    detail::textLayoutsChanged();
}

ScopedTextMeasurer::ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer)
    : m_previous(TextMeasurer::shared()) {
    TextMeasurer::setCurrent(std::move(measurer));
}

ScopedTextMeasurer::~ScopedTextMeasurer() {
    TextMeasurer::setCurrent(m_previous);
}

// --- Metric backend --------------------------------------------------------------

void MetricTextMeasurer::measureClusters(std::string_view, const std::vector<std::size_t>& clusterStarts,
                                         const UIFont& font, std::vector<CGFloat>& advances) const {
    advances.assign(clusterStarts.size(), advanceFactor * font.pointSize());
}

CGFloat MetricTextMeasurer::lineHeight(const UIFont& font) const {
    return lineHeightFactor * font.pointSize();
}
CGFloat MetricTextMeasurer::ascent(const UIFont& font) const {
    return lineHeightFactor * font.pointSize() * 0.8;
}

}  // namespace UIKit
