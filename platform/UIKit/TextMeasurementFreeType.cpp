// The font-file backend: FreeType reads the faces, HarfBuzz shapes the runs
// (ligatures, marks and right-to-left text measure as they draw).
#include "UIKit/TextMeasurement.h"

#include "Foundation/StringUtils.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/UIFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace UIKit {

namespace {

// An opened font file. FreeType and HarfBuzz both read the bytes of `data` in place, so it must
// live as long as `ft` and `hb`. A null `ft` records a file that couldn't be opened as a face.
struct Face {
    std::shared_ptr<const std::string> data;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    unsigned upem = 0;
};

// Null when the file can't be opened; an empty file gives an empty string instead, which faceOf
// then fails to open as a face.
std::shared_ptr<const std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<const std::string>(bytes.str());
}

// The drawing places glyphs in 1/1024ths of a point: an advance measured
// finer would let a long line draw a little wider than it was laid out.
CGFloat drawnAdvance(double points) {
    constexpr double unit = 1024;
    // 7.3 points is 7475.2 units, rounded to 7475, so the advance becomes about 7.2998 points.
    return std::round(points * unit) / unit;
}

}  // namespace

// `mutex` guards both caches and the faces in them. The methods here don't lock: measureClusters
// holds the lock from finding a face until it has finished with it. Both caches are std::map
// because pointers and references to their entries must survive later insertions.
struct FreeTypeTextMeasurer::Impl {
    SystemFontFiles files;
    mutable std::mutex mutex;
    FT_Library library = nullptr;
    mutable std::map<std::pair<const std::string*, long>, Face> faces;
    mutable std::map<std::string, std::shared_ptr<const std::string>> systemData;

    explicit Impl(SystemFontFiles f) : files(std::move(f)) {
        // The result isn't checked: while `library` is null, faceOf answers null and measuring
        // uses the metric rule.
        FT_Init_FreeType(&library);
    }
    ~Impl() {
        // Faces are closed before the library, which would otherwise free them first and leave
        // these pointers dangling. The font bytes go last, when the map itself is destroyed after
        // this body.
        for (auto& [key, face] : faces) {
            if (face.hb) hb_font_destroy(face.hb);
            if (face.ft) FT_Done_Face(face.ft);
        }
        if (library) FT_Done_FreeType(library);
    }

    // The face that draws the font, or null when its file can't be read.
    Face* faceFor(const UIFont& font) const {
        std::shared_ptr<const std::string> data;
        long index = 0;
        if (!font.isSystemFont()) {
            if (auto registered = FontRegistry::face(font.fontName())) {
                data = registered->data;
                index = registered->faceIndex;
            }
        }
        // Reached by system fonts and by fonts with no registered data; `index` is still 0 for a
        // system file.
        if (!data) {
            const auto traits = font.symbolicTraits();
            const detail::FaceWeight weight = detail::faceWeight(font);
            // Semibold has no file of its own and shares the bold one. Italic is tested before
            // light below, so a light italic uses the italic file.
            const bool heavy = weight == detail::FaceWeight::semibold || weight == detail::FaceWeight::bold;
            const bool italic = contains(traits, UIFontDescriptorSymbolicTraits::traitItalic);
            const std::string* path = &files.regular;
            if (contains(traits, UIFontDescriptorSymbolicTraits::traitMonoSpace)) {
                path = &files.monospaced;  // every style advances alike
            } else if (heavy) {
                path = italic ? &files.boldItalic : &files.bold;
            } else if (italic) {
                path = &files.italic;
            } else if (weight == detail::FaceWeight::light) {
                path = &files.light;
            }
            auto& cached = systemData[*path];
            if (!cached) cached = readFile(*path);
            // The regular bytes are stored under the missing style's path, so that file isn't
            // tried again and both paths lead to one Face. If regular can't be read either, the
            // entry stays null and the next call tries again.
            if (!cached && path != &files.regular) {
                auto& regular = systemData[files.regular];
                if (!regular) regular = readFile(files.regular);
                cached = regular;
            }
            data = cached;
        }
        return faceOf(data, index);
    }

    // The regular system face, then every registered one: where the drawing
    // finds glyphs its font lacks.
    std::vector<Face*> fallbackFaces(const Face* primary) const {
        std::vector<Face*> out;
        auto& regular = systemData[files.regular];
        if (!regular) regular = readFile(files.regular);
        if (Face* f = faceOf(regular, 0); f && f != primary) out.push_back(f);
        for (const std::string& family : FontRegistry::familyNames()) {
            for (const std::string& name : FontRegistry::fontNames(family)) {
                if (auto registered = FontRegistry::face(name)) {
                    Face* f = faceOf(registered->data, registered->faceIndex);
                    // The primary face is left out because it already lacked the glyph. Two names
                    // registered with the same data and index share one Face, listed once.
                    if (f && f != primary && std::find(out.begin(), out.end(), f) == out.end())
                        out.push_back(f);
                }
            }
        }
        return out;
    }

    Face* faceOf(const std::shared_ptr<const std::string>& data, long index) const {
        if (!data || !library) return nullptr;
        // Keyed by the address of the bytes, not their content. The stored Face keeps its data
        // alive, so the address can't be reused by another file while the entry exists.
        auto key = std::make_pair(data.get(), index);
        auto it = faces.find(key);
        // A face that failed to open is remembered too, and isn't opened again.
        if (it != faces.end()) return it->second.ft ? &it->second : nullptr;
        Face face;
        face.data = data;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data->data()), FT_Long(data->size()),
                               index, &face.ft) != 0) {
            face.ft = nullptr;
        }
        if (face.ft) {
            hb_blob_t* blob = hb_blob_create(data->data(), unsigned(data->size()), HB_MEMORY_MODE_READONLY,
                                             nullptr, nullptr);
            hb_face_t* hbFace = hb_face_create(blob, unsigned(index));
            face.upem = hb_face_get_upem(hbFace);
            face.hb = hb_font_create(hbFace);
            // The font holds its own reference to the face, and the face to the blob, so dropping
            // these leaves hb_font_destroy to release everything.
            hb_face_destroy(hbFace);
            hb_blob_destroy(blob);
        }
        auto& stored = faces[key] = std::move(face);
        return stored.ft ? &stored : nullptr;
    }
};

FreeTypeTextMeasurer::FreeTypeTextMeasurer() : FreeTypeTextMeasurer(SystemFontFiles{}) {}
FreeTypeTextMeasurer::FreeTypeTextMeasurer(SystemFontFiles files)
    : m_impl(std::make_unique<Impl>(std::move(files))) {}
FreeTypeTextMeasurer::~FreeTypeTextMeasurer() = default;

void FreeTypeTextMeasurer::measureClusters(std::string_view text,
                                           const std::vector<std::size_t>& clusterStarts, const UIFont& font,
                                           std::vector<CGFloat>& advances) const {
    // Advances are summed into these zeros. A cluster that gets no glyph of its own, such as the
    // second letter of a ligature, stays at 0.
    advances.assign(clusterStarts.size(), 0);
    if (clusterStarts.empty()) return;
    std::lock_guard lock(m_impl->mutex);
    Face* face = m_impl->faceFor(font);
    const CGFloat size = font.pointSize();
    // The cluster holding a byte offset.
    auto clusterOf = [&](std::size_t byte) {
        // Needs ascending starts. With starts 0, 1, 4, byte 2 finds the start 4 at index 2, and
        // one before it is cluster 1.
        auto it = std::upper_bound(clusterStarts.begin(), clusterStarts.end(), byte);
        return std::size_t(std::max<std::ptrdiff_t>(0, (it - clusterStarts.begin()) - 1));
    };
    if (!face) {
        // No readable file: fall back to the metric rule rather than zero widths.
        advances.assign(clusterStarts.size(), MetricTextMeasurer::advanceFactor * size);
        return;
    }
    if (face->hb && face->upem > 0) {
        // Shapes bytes [from, to) of the text into `into` (indexed by
        // cluster); marks the clusters holding a glyph the face lacks.
        const auto shape = [&](const Face& with, std::size_t from, std::size_t to, std::vector<CGFloat>& into,
                               std::vector<bool>& missing) {
            hb_buffer_t* buffer = hb_buffer_create();
            // The whole text is passed even for a part of it: HarfBuzz sees the neighbouring
            // characters as context, and the cluster values stay byte offsets into the whole text,
            // as clusterOf expects.
            hb_buffer_add_utf8(buffer, text.data(), int(text.size()), unsigned(from), int(to - from));
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(with.hb, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned g = 0; g < count; ++g) {
                const std::size_t cluster = clusterOf(infos[g].cluster);
                // Positions are in font units, as the HarfBuzz font keeps its default scale: 1024
                // units of a 2048-unit em at 17 points is 8.5. Each glyph is rounded before
                // summing, since each is placed separately.
                into[cluster] += drawnAdvance(positions[g].x_advance * size / with.upem);
                // After shaping, `codepoint` holds a glyph index, and 0 is the missing glyph.
                if (infos[g].codepoint == 0) missing[cluster] = true;
            }
            hb_buffer_destroy(buffer);
        };
        std::vector<bool> missing(clusterStarts.size(), false);
        shape(*face, 0, text.size(), advances, missing);
        if (std::find(missing.begin(), missing.end(), true) == missing.end()) return;
        // Spaces between borrowed glyphs are drawn in the borrowed font too.
        for (std::size_t i = 0, lastMissing = missing.size(); i < missing.size(); ++i) {
            if (!missing[i]) continue;
            // False for the first missing cluster, as lastMissing starts past the end. With
            // missing, space, missing, i = 2 and lastMissing = 0, so all three become one run;
            // spaces before the first or after the last missing cluster stay with the primary
            // face.
            if (lastMissing < i) {
                bool spaces = true;
                for (std::size_t j = lastMissing + 1; j < i && spaces; ++j)
                    spaces = text[clusterStarts[j]] == ' ';
                if (spaces)
                    std::fill(missing.begin() + std::ptrdiff_t(lastMissing),
                              missing.begin() + std::ptrdiff_t(i), true);
            }
            lastMissing = i;
        }
        // The drawing takes a missing glyph from another font: measure each
        // run of missing clusters in the first face that has all of it.
        const std::vector<Face*> fallbacks = m_impl->fallbackFaces(face);
        for (std::size_t first = 0; first < missing.size();) {
            if (!missing[first]) {
                ++first;
                continue;
            }
            std::size_t last = first;
            while (last < missing.size() && missing[last]) ++last;
            const std::size_t from = clusterStarts[first];
            const std::size_t to = last < clusterStarts.size() ? clusterStarts[last] : text.size();
            for (Face* fallback : fallbacks) {
                if (!fallback->hb || fallback->upem == 0) continue;
                // Shaped into scratch vectors, so a face that turns out to lack a glyph leaves no
                // trace in `advances`.
                std::vector<CGFloat> run(clusterStarts.size(), 0);
                std::vector<bool> lacking(clusterStarts.size(), false);
                shape(*fallback, from, to, run, lacking);
                if (std::find(lacking.begin(), lacking.end(), true) != lacking.end()) continue;
                // Replaces the widths of the primary's missing glyphs. If no fallback has the
                // whole run, those widths stay.
                std::copy(run.begin() + std::ptrdiff_t(first), run.begin() + std::ptrdiff_t(last),
                          advances.begin() + std::ptrdiff_t(first));
                break;
            }
            first = last;
        }
        return;
    }
    // Without a usable HarfBuzz font, each scalar is measured alone: no ligatures, kerning or
    // fallback faces.
    const double upem = face->ft->units_per_EM > 0 ? face->ft->units_per_EM : 1000;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        // Step one scalar.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t step = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The length is capped so that a sequence cut short at the end of the text isn't read past
        // it.
        const std::u32string scalars =
            Foundation::Strings::toScalars(text.substr(start, std::min(step, text.size() - start)));
        i = std::min(text.size(), start + step);
        if (scalars.empty()) continue;
        const FT_UInt glyph = FT_Get_Char_Index(face->ft, scalars.front());
        // Unscaled loading gives advances in font units, so no size has to be set on the shared
        // face. A glyph that fails to load adds nothing.
        if (FT_Load_Glyph(face->ft, glyph, FT_LOAD_NO_SCALE) == 0) {
            // Added, not assigned: a cluster may hold several scalars, such as a letter and its
            // combining mark.
            advances[clusterOf(start)] += drawnAdvance(face->ft->glyph->advance.x * size / upem);
        }
    }
}

// The bold trait wins over any numeric weight. The tests run from heaviest down, so 0.4 is bold
// before the medium test is reached; -0.4 is still light. The drawing asks Pango for semibold as
// such, while the measurer opens the bold file for it.
detail::FaceWeight detail::faceWeight(const UIFont& font) {
    const CGFloat w = font.weight().rawValue;
    if (contains(font.symbolicTraits(), UIFontDescriptorSymbolicTraits::traitBold) || w >= 0.4)
        return FaceWeight::bold;
    if (w >= UIFontWeight::medium.rawValue) return FaceWeight::semibold;
    if (w <= -0.4) return FaceWeight::light;
    return FaceWeight::regular;
}

// Line height and ascent come from the UIFont, not the opened face, so they need neither the lock
// nor a readable file.
CGFloat FreeTypeTextMeasurer::lineHeight(const UIFont& font) const {
    return font.lineHeight();
}
CGFloat FreeTypeTextMeasurer::ascent(const UIFont& font) const {
    return font.ascender();
}

}  // namespace UIKit
