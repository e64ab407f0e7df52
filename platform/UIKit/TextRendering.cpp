#include "UIKit/TextRendering.h"

#include "UIKit/FontRegistry.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITraitCollection.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace UIKit::detail {

namespace {

// The stand-in's system font, as the FreeType measurer reads it.
constexpr const char* systemFamily = "DejaVu Sans";
constexpr const char* monospacedFamily = "DejaVu Sans Mono";

// One font map for the process: the machine's fonts plus the registered files.
class Fonts {
public:
    static Fonts& shared() {
        static auto* fonts = new Fonts();
        return *fonts;
    }

    PangoContext* context(cairo_t* cr) {
        addRegisteredFiles();
        pango_cairo_update_context(cr, m_context);
        return m_context;
    }

    // The registered face of a PostScript name as the font map knows it: a
    // family of its own, and the face's own weight and slant (asking for
    // others would have the drawing embolden or slant it, unlike its measure).
    struct PrivateFace {
        std::string family;
        PangoWeight weight = PANGO_WEIGHT_NORMAL;
        PangoStyle style = PANGO_STYLE_NORMAL;
    };
    // Null before the face joined the map.
    const PrivateFace* privateFace(const std::string& postScriptName) const {
        auto it = m_privateFaces.find(postScriptName);
        return it == m_privateFaces.end() ? nullptr : &it->second;
    }

private:
    Fonts() {
        m_config = FcInitLoadConfigAndFonts();
        m_map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_map), m_config);
        m_context = pango_font_map_create_context(m_map);
        // Outlines placed where the layout says, the same at every scale.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        // Glyphs advance by the font's own widths, as the font-file measurer
        // lays them out; whole-pixel rounding would make lines wider or
        // narrower than measured.
        pango_context_set_round_glyph_positions(m_context, FALSE);
    }

    // Files registered since the last look join the font map; fonts
    // registered from memory are written to a private folder first.
    void addRegisteredFiles() {
        bool added = false;
        for (const std::string& family : FontRegistry::familyNames()) {
            for (const std::string& name : FontRegistry::fontNames(family)) {
                if (!m_known.insert(name).second) continue;
                auto face = FontRegistry::face(name);
                if (!face) continue;
                std::string path = face->path;
                if (path.empty() && face->data) path = writeData(name, *face->data);
                if (path.empty()) continue;
                if (m_files.insert(path).second)
                    added =
                        FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8*>(path.c_str())) ||
                        added;
                added = addPrivateFamily(name, path, face->faceIndex) || added;
            }
        }
        if (added) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(m_map));
    }

    // A family name matches every face that shares it, and the machine may
    // hold a wider or bolder face of the same family than the registered
    // file (a condensed bold beside the bold): the face is also entered
    // under a family of its own, so text is drawn in the very file it was
    // measured in.
    bool addPrivateFamily(const std::string& name, const std::string& path, long faceIndex) {
        FcFontSet* set = FcConfigGetFonts(m_config, FcSetApplication);
        if (!set) return false;
        int count = 0;
        FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()),
                                             unsigned(std::max(0L, faceIndex)), nullptr, &count);
        if (!pattern) return false;
        const std::string family = "plexora registered face " + name;
        FcPatternDel(pattern, FC_FAMILY);
        FcPatternDel(pattern, FC_FAMILYLANG);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        double weight = FC_WEIGHT_REGULAR;
        FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
        if (!FcFontSetAdd(set, pattern)) {
            FcPatternDestroy(pattern);
            return false;
        }
        m_privateFaces[name] = {family, PangoWeight(std::lround(FcWeightToOpenTypeDouble(weight))),
                                slant == FC_SLANT_ROMAN ? PANGO_STYLE_NORMAL : PANGO_STYLE_ITALIC};
        return true;
    }

    std::string writeData(const std::string& name, const std::string& bytes) {
        namespace fs = std::filesystem;
        std::error_code error;
        if (m_folder.empty()) {
            std::string pattern = (fs::temp_directory_path(error) / "plexora-fonts-XXXXXX").string();
            if (!mkdtemp(pattern.data())) return {};
            m_folder = pattern;
            // The font map lives as long as the process, so the folder goes at exit.
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(Fonts::shared().m_folder, ignored);
            });
        }
        std::string file;
        for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        const fs::path path = fs::path(m_folder) / (file + ".font");
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return out ? path.string() : std::string();
    }

    FcConfig* m_config = nullptr;
    PangoFontMap* m_map = nullptr;
    PangoContext* m_context = nullptr;
    std::set<std::string> m_known;
    std::set<std::string> m_files;
    std::map<std::string, PrivateFace> m_privateFaces;
    std::string m_folder;
};

PangoFontDescription* description(const UIFont& font) {
    PangoFontDescription* d = pango_font_description_new();
    const bool mono = contains(font.symbolicTraits(), UIFontDescriptorSymbolicTraits::traitMonoSpace);
    if (font.isSystemFont()) {
        pango_font_description_set_family(d, mono ? monospacedFamily : systemFamily);
    } else if (const auto registered = FontRegistry::face(font.fontName());
               const auto* face =
                   registered ? Fonts::shared().privateFace(registered->postScriptName) : nullptr) {
        pango_font_description_set_family(d, face->family.c_str());
        pango_font_description_set_weight(d, face->weight);
        pango_font_description_set_style(d, face->style);
        pango_font_description_set_absolute_size(d, std::max<CGFloat>(1, font.pointSize()) * PANGO_SCALE);
        return d;
    } else {
        pango_font_description_set_family(d, font.familyName().c_str());
    }
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    switch (faceWeight(font)) {
        case FaceWeight::bold:
            weight = PANGO_WEIGHT_BOLD;
            break;
        case FaceWeight::semibold:
            weight = PANGO_WEIGHT_SEMIBOLD;
            break;
        case FaceWeight::light:
            weight = PANGO_WEIGHT_LIGHT;
            break;
        case FaceWeight::regular:
            break;
    }
    pango_font_description_set_weight(d, weight);
    if (contains(font.symbolicTraits(), UIFontDescriptorSymbolicTraits::traitItalic)) {
        pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
    }
    pango_font_description_set_absolute_size(d, std::max<CGFloat>(1, font.pointSize()) * PANGO_SCALE);
    return d;
}

// Byte offsets of UTF-16 positions 0…length in a UTF-8 text.
std::vector<std::size_t> byteOffsets(const std::string& text) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        offsets.push_back(i);
        if (bytes == 4) offsets.push_back(i);  // a surrogate pair
        i += bytes;
    }
    offsets.push_back(text.size());
    return offsets;
}

guint16 channel(double v) {
    return guint16(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0));
}

void addColour(PangoAttrList* list, const UIColor& colour, guint start, guint end) {
    double r, g, b, a;
    colour.resolvedColor(UITraitCollection::current()).getRed(&r, &g, &b, &a);
    PangoAttribute* fg = pango_attr_foreground_new(channel(r), channel(g), channel(b));
    fg->start_index = start;
    fg->end_index = end;
    pango_attr_list_insert(list, fg);
    PangoAttribute* alpha = pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(a)));
    alpha->start_index = start;
    alpha->end_index = end;
    pango_attr_list_insert(list, alpha);
}

// A line's height as the text's layout gives it: the measurer's height of the
// font, bounded by the paragraph's style.
CGFloat laidOutLineHeight(const UIFont& font, const NSParagraphStyle* style) {
    CGFloat height = TextMeasurer::current().lineHeight(font);
    if (!style) return height;
    if (style->lineHeightMultiple > 0) height *= style->lineHeightMultiple;
    if (style->minimumLineHeight > 0) height = std::max(height, style->minimumLineHeight);
    if (style->maximumLineHeight > 0) height = std::min(height, style->maximumLineHeight);
    return height;
}

// Lines are as tall as the layout made them, not as Pango's font metrics
// would: a label sized by its layout is filled by its lines, each where the
// layout put it.
void addLineHeight(PangoAttrList* list, CGFloat height, guint start, guint end) {
    PangoAttribute* a =
        pango_attr_line_height_new_absolute(std::max(1, int(std::lround(height * PANGO_SCALE))));
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
}

PangoAttrList* attributes(const NSAttributedString& text, const UIColor& colour) {
    PangoAttrList* list = pango_attr_list_new();
    const auto offsets = byteOffsets(text.string());
    const auto at = [&offsets](NSInteger index) {
        return guint(offsets[std::size_t(std::clamp<NSInteger>(index, 0, NSInteger(offsets.size() - 1)))]);
    };
    const UIFont baseFont = UIFont::systemFont(17);
    PangoFontDescription* base = description(baseFont);
    pango_attr_list_insert(list, pango_attr_font_desc_new(base));
    pango_font_description_free(base);
    addLineHeight(list, laidOutLineHeight(baseFont, nullptr), 0, guint(text.string().size()));
    // A word broken for want of width breaks between letters, without the hyphen Pango adds.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    addColour(list, colour, 0, guint(text.string().size()));
    for (const auto& [range, attrs] : text.runs()) {
        const guint start = at(range.location), end = at(range.location + range.length);
        const auto font = fontAttribute(attrs);
        if (font) {
            PangoFontDescription* d = description(*font);
            PangoAttribute* a = pango_attr_font_desc_new(d);
            pango_font_description_free(d);
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(list, a);
        }
        const auto* paragraph =
            attributeValue<NSParagraphStyle>(attrs, NSAttributedStringKey::paragraphStyle);
        if (font || paragraph)
            addLineHeight(list, laidOutLineHeight(font.value_or(baseFont), paragraph), start, end);
        if (auto fg = colorAttribute(attrs, NSAttributedStringKey::foregroundColor))
            addColour(list, *fg, start, end);
        const auto styled = [&](std::string_view key, PangoAttribute* (*make)(int)) {
            if (numberAttribute(attrs, key) == 0) return;
            PangoAttribute* a = make(1);
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(list, a);
        };
        styled(NSAttributedStringKey::underlineStyle,
               [](int) { return pango_attr_underline_new(PANGO_UNDERLINE_SINGLE); });
        styled(NSAttributedStringKey::strikethroughStyle,
               [](int on) { return pango_attr_strikethrough_new(on); });
        if (const double kern = numberAttribute(attrs, NSAttributedStringKey::kern); kern != 0) {
            PangoAttribute* a = pango_attr_letter_spacing_new(int(kern * PANGO_SCALE));
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(list, a);
        }
    }
    return list;
}

// The Pango layout of the text in rect, as it is drawn.
PangoLayout* makeLayout(cairo_t* cr, const NSAttributedString& text, const CGRect& rect,
                        const CGTextOptions& options, const UIColor& colour) {
    PangoContext* context = Fonts::shared().context(cr);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text.string().c_str(), int(text.string().size()));
    PangoAttrList* list = attributes(text, colour);
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);

    const bool bounded = rect.size.width >= 0;
    if (bounded) {
        // Measured and shaped widths can differ by a few 1/1024ths of a point
        // (kerning, marks): a line laid out to fit must not wrap for that.
        pango_layout_set_width(layout, int(std::ceil(rect.size.width * PANGO_SCALE)) + PANGO_SCALE / 4);
        // Left and right are the rectangle's sides, as the platform's are;
        // Pango mirrors them for a paragraph that reads right to left, and
        // natural follows the paragraph's own direction.
        const bool mirrored = pango_layout_get_direction(layout, 0) == PANGO_DIRECTION_RTL;
        switch (options.alignment) {
            case NSTextAlignment::center:
                pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
                break;
            case NSTextAlignment::right:
                pango_layout_set_alignment(layout, mirrored ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT);
                break;
            case NSTextAlignment::justified:
                pango_layout_set_justify(layout, TRUE);
                break;
            case NSTextAlignment::left:
                pango_layout_set_alignment(layout, mirrored ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
                break;
            case NSTextAlignment::natural:
                pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
                break;
        }
        const NSLineBreakMode mode = options.lineBreakMode;
        pango_layout_set_wrap(
            layout, mode == NSLineBreakMode::byCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        PangoEllipsizeMode ellipsis = PANGO_ELLIPSIZE_NONE;
        if (mode == NSLineBreakMode::byTruncatingHead) ellipsis = PANGO_ELLIPSIZE_START;
        if (mode == NSLineBreakMode::byTruncatingMiddle) ellipsis = PANGO_ELLIPSIZE_MIDDLE;
        if (mode == NSLineBreakMode::byTruncatingTail) ellipsis = PANGO_ELLIPSIZE_END;
        int lines = options.numberOfLines;
        if (lines == 0 && rect.size.height > 0 && options.truncates) {
            // As many whole lines as the rectangle holds, at the height the
            // lines are drawn.
            const auto runs = text.runs();
            const UIFont first = runs.empty()
                                     ? UIFont::systemFont(17)
                                     : fontAttribute(runs.front().second).value_or(UIFont::systemFont(17));
            const double line = std::max<CGFloat>(1, TextMeasurer::current().lineHeight(first));
            lines = std::max(1, int(std::floor(rect.size.height / line + 0.25)));
        }
        if (lines > 0) {
            pango_layout_set_ellipsize(layout,
                                       ellipsis == PANGO_ELLIPSIZE_NONE ? PANGO_ELLIPSIZE_END : ellipsis);
            pango_layout_set_height(layout, -lines);
        }
        if (mode == NSLineBreakMode::byClipping && lines == 1) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
            pango_layout_set_width(layout, -1);
        }
        if (!options.truncates) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
            pango_layout_set_height(layout, -1);
            if (options.numberOfLines == 1) pango_layout_set_width(layout, -1);
        }
    }

    return layout;
}

}  // namespace

void showText(cairo_t* cr, const NSAttributedString& text, const CGRect& rect, const CGTextOptions& options,
              const UIColor& colour, double alpha) {
    PangoLayout* layout = makeLayout(cr, text, rect, options, colour);
    const bool bounded = rect.size.width >= 0;
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    double y = rect.origin.y;
    if (bounded && options.centreVertically)
        y = rect.origin.y + (rect.size.height - logical.height / double(PANGO_SCALE)) / 2;
    double x = rect.origin.x;
    if (bounded && pango_layout_get_width(layout) >= 0) {
        // Lines are aligned in the rectangle, not in the wrapping width's slack.
        const double slack = pango_layout_get_width(layout) / double(PANGO_SCALE) - rect.size.width;
        if (options.alignment == NSTextAlignment::center) x -= slack / 2;
        if (options.alignment == NSTextAlignment::right) x -= slack;
    }
    if (bounded && pango_layout_get_width(layout) < 0) {
        // An unwrapped line keeps its alignment inside the rectangle.
        const double width = logical.width / double(PANGO_SCALE);
        if (options.alignment == NSTextAlignment::center) x += (rect.size.width - width) / 2;
        if (options.alignment == NSTextAlignment::right) x += rect.size.width - width;
    }

    if (bounded && options.lineBreakMode == NSLineBreakMode::byClipping) {
        // Clipped text stops at the rectangle's sides; other text may reach
        // past its top and bottom, as glyphs do.
        cairo_rectangle(cr, rect.origin.x, rect.origin.y - 1e4, rect.size.width, 2e4 + rect.size.height);
        cairo_clip(cr);
        cairo_new_path(cr);
    }
    const bool group = alpha < 1;
    if (group) cairo_push_group(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    g_object_unref(layout);
}

DrawnText drawnText(const NSAttributedString& text, const CGRect& rect, const CGTextOptions& options) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = makeLayout(cr, text, rect, options, UIColor::black());
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    DrawnText drawn;
    drawn.size = CGSize(logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE));
    drawn.lineCount = std::size_t(pango_layout_get_line_count(layout));
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return drawn;
}

}  // namespace UIKit::detail
