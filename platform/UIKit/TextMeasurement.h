#pragma once
// Text measurement: lines, sizes and bounding rectangles of plain or
// attributed text at a width. The line breaking is shared; a backend only
// says how wide a run of characters is in a font and how tall its lines are.
//
// Two backends: MetricTextMeasurer (the default, deterministic: every
// user-perceived character advances 0.5 x the point size plus kern, a line is
// 1.2 x the point size tall) and FreeTypeTextMeasurer (font files through
// FreeType, shaped by HarfBuzz when the library can be loaded at run time).
//
// Line breaking: explicit newlines end paragraphs; word wrapping breaks after
// spaces, a word wider than the line breaks between characters; spaces at the
// end of a line take no width. Truncation and clipping apply to the last line
// allowed by numberOfLines.

#include "UIKit/Geometry.h"
#include "UIKit/NSAttributedString.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

class UIFont;

inline constexpr CGFloat greatestFiniteMagnitude = std::numeric_limits<CGFloat>::max();

struct TextLine {
    NSRange range;         // UTF-16 range of the characters on the line, newline excluded
    CGFloat width = 0;     // without trailing spaces
    CGFloat height = 0;    // line height, spacing excluded
    CGFloat baseline = 0;  // from the top of the text
    CGFloat y = 0;         // top of the line
    bool truncated = false;
};

struct TextLayout {
    std::vector<TextLine> lines;
    CGSize size;  // used width and total height
    // Lines the text would need without a line limit.
    std::size_t unlimitedLineCount = 0;
    bool isTruncated() const;
    std::size_t lineCount() const { return lines.size(); }
};

struct TextLayoutOptions {
    CGFloat width = greatestFiniteMagnitude;  // the wrapping width
    std::size_t numberOfLines = 0;            // 0: no limit
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
};

// What the line breaker needs of a backend.
class TextMeasurer {
public:
    virtual ~TextMeasurer();

    // Advances of each cluster of `text` (graphemes starting at the given byte
    // offsets) in the font; kern is added by the caller.
    virtual void measureClusters(std::string_view text, const std::vector<std::size_t>& clusterStarts,
                                 const UIFont& font, std::vector<CGFloat>& advances) const = 0;
    // Height of one line in the font, and the baseline's distance from its top.
    virtual CGFloat lineHeight(const UIFont& font) const = 0;
    virtual CGFloat ascent(const UIFont& font) const = 0;
    virtual std::string name() const = 0;

    // Lays the text out. Characters without a font use `defaultFont`.
    TextLayout layout(const NSAttributedString& text, const TextLayoutOptions& options,
                      const UIFont& defaultFont) const;
    TextLayout layout(std::string_view text, const UIFont& font, const TextLayoutOptions& options) const;
    // layout(text, options, defaultFont).size, without copying the lines.
    CGSize layoutSize(const NSAttributedString& text, const TextLayoutOptions& options,
                      const UIFont& defaultFont) const;

    // boundingRect(with:options:attributes:) with the line-fragment origin:
    // the used size at the width, not rounded.
    CGRect boundingRect(const NSAttributedString& text, CGSize size, const UIFont& defaultFont) const;
    CGRect boundingRect(std::string_view text, CGSize size, const UIFont& font) const;
    // The width of one line of text, no wrapping.
    CGFloat width(std::string_view text, const UIFont& font) const;
    std::size_t lineCount(std::string_view text, const UIFont& font, CGFloat width) const;

    // The process-wide backend; the metric one until another is installed.
    static const TextMeasurer& current();
    static std::shared_ptr<const TextMeasurer> shared();
    static void setCurrent(std::shared_ptr<const TextMeasurer> measurer);
};

class MetricTextMeasurer final : public TextMeasurer {
public:
    static constexpr CGFloat advanceFactor = 0.5;
    static constexpr CGFloat lineHeightFactor = 1.2;

    void measureClusters(std::string_view text, const std::vector<std::size_t>& clusterStarts,
                         const UIFont& font, std::vector<CGFloat>& advances) const override;
    CGFloat lineHeight(const UIFont& font) const override;
    CGFloat ascent(const UIFont& font) const override;
    std::string name() const override { return "metric"; }
};

// Measures with real font files: registered fonts use their own file, the
// system font the files given here (a style whose file is missing falls back
// to regular). The files are the ones the drawing finds for the system
// family, picked by the same weight (detail::faceWeight).
class FreeTypeTextMeasurer final : public TextMeasurer {
public:
    struct SystemFontFiles {
        std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::string italic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
        std::string boldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
        std::string light = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
        std::string monospaced = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    };
    FreeTypeTextMeasurer();
    explicit FreeTypeTextMeasurer(SystemFontFiles files);
    ~FreeTypeTextMeasurer() override;

    void measureClusters(std::string_view text, const std::vector<std::size_t>& clusterStarts,
                         const UIFont& font, std::vector<CGFloat>& advances) const override;
    CGFloat lineHeight(const UIFont& font) const override;
    CGFloat ascent(const UIFont& font) const override;
    std::string name() const override { return "freetype"; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The size of a long text laid out a paragraph at a time, as layoutSize lays
// it out, kept with each paragraph's part of it: after an edit only the
// paragraphs the edit touched (split or joined by a newline typed or taken
// away) are measured again; the others keep their widths and heights.
class ParagraphSizes {
public:
    // Whether layoutSize lays the text out a paragraph at a time, the way
    // this measures it.
    static bool applies(const NSAttributedString& text, const TextLayoutOptions& options);
    // The paragraphs kept move with the edit; those it touched are measured
    // again at the next size().
    void edited(const TextEdit& edit);
    void forget() { m_paragraphs.clear(); }
    // layoutSize(text, options, defaultFont) for a text this applies to.
    CGSize size(const TextMeasurer& measurer, const NSAttributedString& text,
                const TextLayoutOptions& options, const UIFont& defaultFont);

private:
    struct Paragraph {
        NSInteger units = 0;
        std::size_t bytes = 0;
        bool measured = false;
        // Laid out as the text's last paragraph (its lines all shown).
        bool last = false;
        CGFloat width = 0;
        // Where the next paragraph begins, or the last one's height.
        CGFloat advance = 0;
        CGFloat spacingBefore = 0;
    };
    // The paragraphs of [start, start + units) measured, in place of the one
    // at `index` that stood for them unmeasured.
    void measure(std::size_t index, NSInteger start, std::size_t byteStart, const TextMeasurer& measurer,
                 const NSAttributedString& text, const TextLayoutOptions& options, const UIFont& defaultFont);

    std::vector<Paragraph> m_paragraphs;
    // What the kept paragraphs were measured with.
    const TextMeasurer* m_measurer = nullptr;
    std::uint64_t m_generation = 0;
    TextLayoutOptions m_options;
    std::optional<UIFont> m_font;
};

// Installs a backend for a scope and restores the previous one.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    ~ScopedTextMeasurer();
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    std::shared_ptr<const TextMeasurer> m_previous;
};

namespace detail {

// The weight a font's face is picked by, shared by the drawing and the
// font-file measurer so both use one file.
enum class FaceWeight { light, regular, semibold, bold };
FaceWeight faceWeight(const UIFont& font);

}  // namespace detail

}  // namespace UIKit
