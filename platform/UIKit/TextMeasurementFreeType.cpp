// The font-file backend. HarfBuzz is loaded at run time (dlopen) so that the
// library links without it; without it, advances come from FreeType alone.
#include "UIKit/TextMeasurement.h"

#include "Foundation/StringUtils.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/UIFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#if __has_include(<harfbuzz/hb.h>)
#include <harfbuzz/hb.h>
#define PLX_HAVE_HARFBUZZ_HEADERS 1
#endif

namespace UIKit {

namespace {

#ifdef PLX_HAVE_HARFBUZZ_HEADERS
struct HarfBuzz {
    void* handle = nullptr;
    decltype(&hb_blob_create) blobCreate = nullptr;
    decltype(&hb_blob_destroy) blobDestroy = nullptr;
    decltype(&hb_face_create) faceCreate = nullptr;
    decltype(&hb_face_destroy) faceDestroy = nullptr;
    decltype(&hb_face_get_upem) faceUpem = nullptr;
    decltype(&hb_font_create) fontCreate = nullptr;
    decltype(&hb_font_destroy) fontDestroy = nullptr;
    decltype(&hb_buffer_create) bufferCreate = nullptr;
    decltype(&hb_buffer_destroy) bufferDestroy = nullptr;
    decltype(&hb_buffer_add_utf8) bufferAddUtf8 = nullptr;
    decltype(&hb_buffer_guess_segment_properties) guessProperties = nullptr;
    decltype(&hb_buffer_get_glyph_infos) glyphInfos = nullptr;
    decltype(&hb_buffer_get_glyph_positions) glyphPositions = nullptr;
    decltype(&hb_shape) shape = nullptr;

    template <typename F>
    bool load(F& slot, const char* name) {
        slot = reinterpret_cast<F>(dlsym(handle, name));
        return slot != nullptr;
    }
    HarfBuzz() {
        handle = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        const bool ok = load(blobCreate, "hb_blob_create") && load(blobDestroy, "hb_blob_destroy") &&
                        load(faceCreate, "hb_face_create") && load(faceDestroy, "hb_face_destroy") &&
                        load(faceUpem, "hb_face_get_upem") && load(fontCreate, "hb_font_create") &&
                        load(fontDestroy, "hb_font_destroy") && load(bufferCreate, "hb_buffer_create") &&
                        load(bufferDestroy, "hb_buffer_destroy") &&
                        load(bufferAddUtf8, "hb_buffer_add_utf8") &&
                        load(guessProperties, "hb_buffer_guess_segment_properties") &&
                        load(glyphInfos, "hb_buffer_get_glyph_infos") &&
                        load(glyphPositions, "hb_buffer_get_glyph_positions") && load(shape, "hb_shape");
        if (!ok) {
            dlclose(handle);
            handle = nullptr;
        }
    }
    ~HarfBuzz() {
        if (handle) dlclose(handle);
    }
    bool available() const { return handle != nullptr; }
};
#endif

struct Face {
    std::shared_ptr<const std::string> data;
    FT_Face ft = nullptr;
#ifdef PLX_HAVE_HARFBUZZ_HEADERS
    hb_font_t* hb = nullptr;
    unsigned upem = 0;
#endif
};

std::shared_ptr<const std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<const std::string>(bytes.str());
}

}  // namespace

struct FreeTypeTextMeasurer::Impl {
    SystemFontFiles files;
    mutable std::mutex mutex;
    FT_Library library = nullptr;
    mutable std::map<std::pair<const std::string*, long>, Face> faces;
    mutable std::map<std::string, std::shared_ptr<const std::string>> systemData;
#ifdef PLX_HAVE_HARFBUZZ_HEADERS
    HarfBuzz harfBuzz;
#endif

    explicit Impl(SystemFontFiles f) : files(std::move(f)) {
        FT_Init_FreeType(&library);
    }
    ~Impl() {
        for (auto& [key, face] : faces) {
#ifdef PLX_HAVE_HARFBUZZ_HEADERS
            if (face.hb) harfBuzz.fontDestroy(face.hb);
#endif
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
        if (!data) {
            const auto traits = font.symbolicTraits();
            const std::string* path = &files.regular;
            if (contains(traits, UIFontDescriptorSymbolicTraits::traitMonoSpace)) {
                path = &files.monospaced;
            } else if (font.weight() >= UIFontWeight::semibold) {
                path = &files.bold;
            } else if (contains(traits, UIFontDescriptorSymbolicTraits::traitItalic)) {
                path = &files.italic;
            }
            auto& cached = systemData[*path];
            if (!cached) cached = readFile(*path);
            if (!cached && path != &files.regular) {
                auto& regular = systemData[files.regular];
                if (!regular) regular = readFile(files.regular);
                cached = regular;
            }
            data = cached;
        }
        if (!data || !library) return nullptr;
        auto key = std::make_pair(data.get(), index);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second.ft ? &it->second : nullptr;
        Face face;
        face.data = data;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data->data()), FT_Long(data->size()),
                               index, &face.ft) != 0) {
            face.ft = nullptr;
        }
#ifdef PLX_HAVE_HARFBUZZ_HEADERS
        if (face.ft && harfBuzz.available()) {
            hb_blob_t* blob = harfBuzz.blobCreate(data->data(), unsigned(data->size()),
                                                  HB_MEMORY_MODE_READONLY, nullptr, nullptr);
            hb_face_t* hbFace = harfBuzz.faceCreate(blob, unsigned(index));
            face.upem = harfBuzz.faceUpem(hbFace);
            face.hb = harfBuzz.fontCreate(hbFace);
            harfBuzz.faceDestroy(hbFace);
            harfBuzz.blobDestroy(blob);
        }
#endif
        auto& stored = faces[key] = std::move(face);
        return stored.ft ? &stored : nullptr;
    }
};

FreeTypeTextMeasurer::FreeTypeTextMeasurer() : FreeTypeTextMeasurer(SystemFontFiles{}) {}
FreeTypeTextMeasurer::FreeTypeTextMeasurer(SystemFontFiles files)
    : m_impl(std::make_unique<Impl>(std::move(files))) {}
FreeTypeTextMeasurer::~FreeTypeTextMeasurer() = default;

bool FreeTypeTextMeasurer::usesHarfBuzz() const {
#ifdef PLX_HAVE_HARFBUZZ_HEADERS
    return m_impl->harfBuzz.available();
#else
    return false;
#endif
}

void FreeTypeTextMeasurer::measureClusters(std::string_view text,
                                           const std::vector<std::size_t>& clusterStarts, const UIFont& font,
                                           std::vector<CGFloat>& advances) const {
    advances.assign(clusterStarts.size(), 0);
    if (clusterStarts.empty()) return;
    std::lock_guard lock(m_impl->mutex);
    Face* face = m_impl->faceFor(font);
    const CGFloat size = font.pointSize();
    // The cluster holding a byte offset.
    auto clusterOf = [&](std::size_t byte) {
        auto it = std::upper_bound(clusterStarts.begin(), clusterStarts.end(), byte);
        return std::size_t(std::max<std::ptrdiff_t>(0, (it - clusterStarts.begin()) - 1));
    };
    if (!face) {
        // No readable file: fall back to the metric rule rather than zero widths.
        advances.assign(clusterStarts.size(), MetricTextMeasurer::advanceFactor * size);
        return;
    }
#ifdef PLX_HAVE_HARFBUZZ_HEADERS
    if (face->hb && face->upem > 0) {
        const HarfBuzz& hb = m_impl->harfBuzz;
        hb_buffer_t* buffer = hb.bufferCreate();
        hb.bufferAddUtf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
        hb.guessProperties(buffer);
        hb.shape(face->hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb.glyphInfos(buffer, &count);
        const hb_glyph_position_t* positions = hb.glyphPositions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            advances[clusterOf(infos[g].cluster)] += positions[g].x_advance * size / face->upem;
        }
        hb.bufferDestroy(buffer);
        return;
    }
#endif
    const double upem = face->ft->units_per_EM > 0 ? face->ft->units_per_EM : 1000;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        // Step one scalar.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t step = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::u32string scalars =
            Foundation::Strings::toScalars(text.substr(start, std::min(step, text.size() - start)));
        i = std::min(text.size(), start + step);
        if (scalars.empty()) continue;
        const FT_UInt glyph = FT_Get_Char_Index(face->ft, scalars.front());
        if (FT_Load_Glyph(face->ft, glyph, FT_LOAD_NO_SCALE) == 0) {
            advances[clusterOf(start)] += face->ft->glyph->advance.x * size / upem;
        }
    }
}

CGFloat FreeTypeTextMeasurer::lineHeight(const UIFont& font) const {
    return font.lineHeight();
}
CGFloat FreeTypeTextMeasurer::ascent(const UIFont& font) const {
    return font.ascender();
}

}  // namespace UIKit
