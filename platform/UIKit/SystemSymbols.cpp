#include "UIKit/SystemSymbols.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <filesystem>
#include <utility>

namespace UIKit::detail {

namespace {

// Names of the system's symbols and the icon font's code points for the
// nearest drawing of each.
constexpr std::array<std::pair<std::string_view, char32_t>, 48> symbolTable{{
    {"arrow.clockwise", 0xF01E},
    {"arrow.down", 0xF063},
    {"arrow.up", 0xF062},
    {"arrow.up.arrow.down", 0xF0DC},
    {"bell", 0xF0A2},
    {"bell.fill", 0xF0F3},
    {"calendar", 0xF073},
    {"camera", 0xF030},
    {"camera.fill", 0xF030},
    {"checkmark", 0xF00C},
    {"checkmark.circle", 0xF05D},
    {"checkmark.circle.fill", 0xF058},
    {"chevron.down", 0xF078},
    {"chevron.left", 0xF053},
    {"chevron.right", 0xF054},
    {"chevron.up", 0xF077},
    {"doc", 0xF016},
    {"doc.on.doc", 0xF0C5},
    {"doc.text", 0xF0F6},
    {"doc.text.viewfinder", 0xF0F6},
    {"ellipsis", 0xF141},
    {"ellipsis.circle", 0xF141},
    {"folder", 0xF114},
    {"gear", 0xF013},
    {"heart", 0xF08A},
    {"info.circle", 0xF05A},
    {"line.3.horizontal", 0xF0C9},
    {"line.3.horizontal.decrease", 0xF0B0},
    {"link", 0xF0C1},
    {"location", 0xF124},
    {"magnifyingglass", 0xF002},
    {"mappin", 0xF041},
    {"mic", 0xF130},
    {"minus", 0xF068},
    {"pause.fill", 0xF04C},
    {"pencil", 0xF040},
    {"person", 0xF007},
    {"photo", 0xF03E},
    {"play.fill", 0xF04B},
    {"plus", 0xF067},
    {"plus.circle", 0xF055},
    {"qrcode.viewfinder", 0xF029},
    {"square.and.arrow.up", 0xF045},
    {"star", 0xF006},
    {"stop.fill", 0xF04D},
    {"trash", 0xF014},
    {"xmark", 0xF00D},
    {"xmark.circle.fill", 0xF057},
}};

// Where Debian's package puts the font.
constexpr std::array<const char*, 2> fontPaths{
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
    "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf",
};

// One face for the process, read on first use; FreeType faces are not for
// two threads at once, so a glyph lookup takes cairo's own lock on it.
struct SymbolFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    SymbolFont() {
        if (FT_Init_FreeType(&library) != 0) return;
        for (const char* path : fontPaths) {
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) continue;
            if (FT_New_Face(library, path, 0, &face) == 0) break;
            face = nullptr;
        }
        if (face) cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    ~SymbolFont() {
        // The cairo face holds no reference to the FreeType one: it goes first.
        if (cairoFace) cairo_font_face_destroy(cairoFace);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    SymbolFont(const SymbolFont&) = delete;
    SymbolFont& operator=(const SymbolFont&) = delete;
};

SymbolFont& symbolFont() {
    static SymbolFont font;
    return font;
}

}  // namespace

std::optional<char32_t> symbolGlyph(std::string_view name) {
    for (const auto& [symbol, glyph] : symbolTable)
        if (symbol == name) return glyph;
    return std::nullopt;
}

Bitmap drawSymbol(std::string_view name, CGSize size, double scale) {
    const auto glyph = symbolGlyph(name);
    SymbolFont& font = symbolFont();
    if (!glyph || !font.cairoFace || size.width <= 0 || size.height <= 0) return {};
    const int width = int(std::lround(size.width * scale)), height = int(std::lround(size.height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font.cairoFace);
    const double side = std::min(width, height);
    cairo_set_font_size(cr, side * 0.85);
    // The face is cairo's to lock: a lock of our own around cairo's calls
    // would order against cairo's own locks.
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    const FT_UInt index = face ? FT_Get_Char_Index(face, FT_ULong(*glyph)) : 0;
    cairo_ft_scaled_font_unlock_face(scaled);
    if (index == 0) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_glyph_t drawn{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_glyph_extents(cr, &drawn, 1, &extents);
    // The glyph's ink box fitted inside the picture, then centred.
    const double fit = std::min(1.0, 0.9 * side / std::max({extents.width, extents.height, 1.0}));
    if (fit < 1) {
        cairo_set_font_size(cr, side * 0.85 * fit);
        cairo_glyph_extents(cr, &drawn, 1, &extents);
    }
    drawn.x = (width - extents.width) / 2 - extents.x_bearing;
    drawn.y = (height - extents.height) / 2 - extents.y_bearing;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_glyphs(cr, &drawn, 1);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return Bitmap(surface);
}

}  // namespace UIKit::detail
