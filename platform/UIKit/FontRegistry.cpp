/*
 * Keeps the process-wide list of font faces: parses font bytes with FreeType, records names,
 * weight and metrics, and finds faces again by name or by family and style. registerFont checks
 * the file's identity, tries the remembered outcome, and reads the file only if that gives
 * nothing; registerFaces then parses and appends, and the outcome is stored under the path. Bytes
 * from memory enter at registerFaces and leave no remembered outcome. All state sits in one
 * Registry behind one non-recursive mutex: helpers that are handed the registry or its list expect
 * it locked, while registerFaces locks it itself.
 */
#include "UIKit/FontRegistry.h"

#include "Foundation/StringUtils.h"
#include "UIKit/TextLayoutCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace UIKit {

namespace {

using Code = FontRegistrationError::Code;

// Which file a path held when it was read: a file replaced or grown since
// reads again, one left alone is never read twice.
struct FileIdentity {
    // Device and inode together name the file itself, so another file renamed onto the path shows
    // as a change even with equal size and time.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Folds the modification time into one nanosecond count: 5 s and 20 ns become 5,000,000,020.
// Seconds are widened to 64 bits before the multiplication so that it can't overflow a narrower
// type.
FileIdentity identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// What a file read last gave: its faces' names, or why it was refused.
struct FileOutcome {
    FileIdentity identity;
    // Either way it can carry PostScript names: as the value on success, inside the error for
    // alreadyRegistered. knownOutcome reads whichever is there.
    FontRegistry::Result result;
    // The faces it gave, kept to register again unread once unregistered.
    std::vector<RegisteredFontFace> faces;
};

// The mutex guards every member, the FreeType library included, since one library object must not
// open faces from two threads at once. Faces stay in order of registration, which settles ties in
// lookups. Growth or erasure moves them, so a pointer into the list is good only under the lock.
struct Registry {
    std::mutex mutex;
    FT_Library library = nullptr;
    std::vector<RegisteredFontFace> faces;
    std::unordered_map<std::string, FileOutcome> files;
    // Goes up once for each file registerFont opens and reads, before the length is checked;
    // resetForTesting leaves it running, so compare two values rather than expecting zero.
    std::size_t reads = 0;

    // A failed start leaves the pointer null; registerFaces tests for that and reports it as an
    // error.
    Registry() { FT_Init_FreeType(&library); }
    ~Registry() {
        if (library) FT_Done_FreeType(library);
    }
};

// Built on first use, which the language makes thread-safe, so registration works even from other
// static initialisers.
Registry& registry() {
    static Registry r;
    return r;
}

// Makes only the error half of an Expected, so one helper serves functions whose success values
// differ: faces, names or Unit.
Base::Unexpected<FontRegistrationError> failure(Code code, std::string message,
                                                std::vector<std::string> names = {}) {
    return Base::makeUnexpected(FontRegistrationError{code, std::move(message), std::move(names)});
}

std::string lower(std::string_view s) {
    return Foundation::Strings::lowercased(s);
}

// The OS/2 weight class (100…900) on the platform's weight scale.
UIFontWeight weightFromClass(unsigned weightClass) {
    // The limits lie halfway between the hundreds, so odd values go to the nearest class: 380 and
    // 450 give regular, 451 gives medium. Anything up to 150, zero included, is ultraLight and
    // anything over 850 is black.
    if (weightClass <= 150) return UIFontWeight::ultraLight;
    if (weightClass <= 250) return UIFontWeight::thin;
    if (weightClass <= 350) return UIFontWeight::light;
    if (weightClass <= 450) return UIFontWeight::regular;
    if (weightClass <= 550) return UIFontWeight::medium;
    if (weightClass <= 650) return UIFontWeight::semibold;
    if (weightClass <= 750) return UIFontWeight::bold;
    if (weightClass <= 850) return UIFontWeight::heavy;
    return UIFontWeight::black;
}

// A name-table entry in English (Unicode or Mac Roman), or empty.
std::string sfntName(FT_Face face, FT_UShort nameId) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    // Holds the first Macintosh entry while the search goes on, since a Unicode entry later in the
    // table is preferred.
    std::string fallback;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId) continue;
        if (name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
            std::u16string utf16;
            // Entries are big-endian UTF-16 without a terminator: bytes 00 41 become 0x0041, "A".
            // Testing b + 1 keeps the read inside the entry and drops a stray last byte when the
            // length is odd.
            for (FT_UInt b = 0; b + 1 < name.string_len; b += 2) {
                utf16.push_back(char16_t((name.string[b] << 8) | name.string[b + 1]));
            }
            // The first Unicode entry with this name id ends the search, whatever was kept as
            // fallback.
            return Foundation::Strings::fromUtf16(utf16);
        }
        if (name.platform_id == TT_PLATFORM_MACINTOSH && fallback.empty()) {
            fallback.assign(reinterpret_cast<const char*>(name.string), name.string_len);
        }
    }
    return fallback;
}

// The leading tags of the font files FreeType reads (TrueType, OpenType,
// collections, web fonts, Type 1).
bool hasFontSignature(const std::string& data) {
    if (data.size() < 4) return false;
    const std::string_view tag(data.data(), 4);
    // The length is spelled out for the first tag because it starts with a zero byte; made from
    // the bare literal, the view would be empty.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf" ||
           tag == "typ1" || tag == "wOFF" || tag == "wOF2" ||
           (static_cast<unsigned char>(data[0]) == 0x80 && data[1] == 1) || data.compare(0, 2, "%!") == 0;
}

// Reads every face of the bytes; an error when FreeType can't.
Base::Expected<std::vector<RegisteredFontFace>, FontRegistrationError> readFaces(
    FT_Library library, const std::shared_ptr<const std::string>& data, const std::string& label) {
    std::vector<RegisteredFontFace> faces;
    // The real count is known only once a face is open, so the loop starts with one and corrects
    // itself: a collection of four reports 4 at index 0, and indices 1 to 3 follow.
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        // FreeType reads from this buffer without copying it, so the bytes must outlive the open
        // face; the caller's shared pointer sees to that.
        const FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data->data()),
                                                  FT_Long(data->size()), index, &face);
        // Separates "not a font" from "a broken font": a text file fails here, while a truncated
        // file that still begins with OTTO goes on to invalidFontData.
        if (error == FT_Err_Unknown_File_Format || (error != 0 && !hasFontSignature(*data))) {
            return failure(Code::unrecognizedFormat, "not a font file: " + label);
        }
        // Returning drops the faces gathered so far, so a collection with one unreadable face
        // gives none at all.
        if (error != 0) return failure(Code::invalidFontData, "unreadable font data: " + label);
        faceCount = face->num_faces;

        RegisteredFontFace f;
        // FreeType's strings belong to the open face and may be null, so each is copied into a
        // std::string before the face is closed.
        const char* ps = FT_Get_Postscript_Name(face);
        f.postScriptName = ps ? ps : "";
        f.familyName = face->family_name ? face->family_name : "";
        f.styleName = face->style_name ? face->style_name : "";
        f.fullName = sfntName(face, TT_NAME_ID_FULL_NAME);
        // Without a full name in the table one is put together, such as "Example" and "Bold"
        // giving "Example Bold".
        if (f.fullName.empty())
            f.fullName = f.styleName.empty() ? f.familyName : f.familyName + " " + f.styleName;
        f.faceIndex = index;
        f.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        f.monospaced = FT_IS_FIXED_WIDTH(face);
        f.data = data;
        // Null for formats without an OS/2 table; the weight then rests on the bold style flag
        // alone.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        f.weight =
            os2 ? weightFromClass(os2->usWeightClass)
                : ((face->style_flags & FT_STYLE_FLAG_BOLD) ? UIFontWeight::bold : UIFontWeight::regular);
        // Bitmap-only faces have no em size; the test avoids dividing by zero and leaves the
        // default metrics.
        if (face->units_per_EM > 0) {
            const double em = face->units_per_EM;
            // Metrics are stored as fractions of the em, to be multiplied by a point size. The
            // descender is negative below the baseline: with em 2048, height 2450, ascender 1900
            // and descender -500, the leading is 50 / 2048, about 0.024. A negative leading
            // becomes 0.
            f.metrics.ascender = face->ascender / em;
            f.metrics.descender = face->descender / em;
            f.metrics.leading = std::max(0.0, (face->height - face->ascender + face->descender) / em);
            // Cap height and x-height entered the OS/2 table with version 2, so the fields mean
            // nothing in an earlier one.
            if (os2 && os2->version >= 2 && os2->sCapHeight > 0) {
                f.metrics.capHeight = os2->sCapHeight / em;
                f.metrics.xHeight = os2->sxHeight / em;
            } else {
                // Older tables carry no cap height: read it off the glyphs.
                if (FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0 && face->glyph->metrics.horiBearingY > 0) {
                    // Loaded with FT_LOAD_NO_SCALE, the bearing is in font units, hence the same
                    // division by the em.
                    f.metrics.capHeight = face->glyph->metrics.horiBearingY / em;
                }
                if (FT_Load_Char(face, 'x', FT_LOAD_NO_SCALE) == 0 && face->glyph->metrics.horiBearingY > 0) {
                    f.metrics.xHeight = face->glyph->metrics.horiBearingY / em;
                }
            }
        }
        // Must follow the last use of the names, the OS/2 table and the glyph, which die with the
        // face, and precede the name check, whose early return would otherwise leak it.
        FT_Done_Face(face);
        // A face without a PostScript name can't be found again, as on the platform.
        if (f.postScriptName.empty())
            return failure(Code::invalidFontData, "font without a PostScript name: " + label);
        faces.push_back(std::move(f));
    }
    return faces;
}

// Takes the lock itself, so a caller already holding it would deadlock. Parsing happens under the
// lock because it uses the shared library.
FontRegistry::Result registerFaces(std::shared_ptr<const std::string> data, const std::string& path,
                                   const std::string& label) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.library) return failure(Code::invalidFontData, "font engine unavailable");
    auto read = readFaces(r.library, data, label);
    if (!read) return Base::makeUnexpected(read.error());
    FontRegistry::Names names;
    // Every name is collected before anything is added: one clash refuses the whole file, and the
    // error still lists all its faces.
    bool known = false;
    for (auto& f : read.value()) {
        names.push_back(f.postScriptName);
        known = known || std::any_of(r.faces.begin(), r.faces.end(), [&](const RegisteredFontFace& g) {
                    return g.postScriptName == f.postScriptName;
                });
    }
    if (known) return failure(Code::alreadyRegistered, "already registered: " + label, names);
    for (auto& f : read.value()) {
        f.path = path;
        r.faces.push_back(std::move(f));
    }
    // A name may now reach another face.
    detail::textLayoutsChanged();
    return names;
}

// Two passes, so a PostScript name match on any face beats a full name match on an earlier one.
// The pointer is into the list: use or copy it before unlocking.
const RegisteredFontFace* findFace(const std::vector<RegisteredFontFace>& faces, std::string_view name) {
    const std::string wanted = lower(name);
    for (auto key : {&RegisteredFontFace::postScriptName, &RegisteredFontFace::fullName}) {
        for (auto& f : faces) {
            if (lower(f.*key) == wanted) return &f;
        }
    }
    return nullptr;
}

}  // namespace

// The most a font file may hold: past the largest collections of faces. A
// file grown larger is damaged, and is refused without being read.
constexpr off_t kMaxFontFileBytes = off_t{128} << 20;

namespace {

// What the file at `path` gave when it was read, if it has not changed
// since and what it gave still holds (its faces are still registered);
// none when it must be read.
std::optional<FontRegistry::Result> knownOutcome(Registry& r, const std::string& path,
                                                 const FileIdentity& identity) {
    const auto known = r.files.find(path);
    if (known == r.files.end() || known->second.identity != identity) return std::nullopt;
    const auto& result = known->second.result;
    // A refusal over the content holds as long as the file is unchanged, so it is repeated as it
    // was. alreadyRegistered depends on the list, which may have changed, and is worked out anew
    // below.
    if (!result && result.error().code != Code::alreadyRegistered) return result;
    const auto& names = result ? result.value() : result.error().postScriptNames;
    const bool registered = std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::any_of(r.faces.begin(), r.faces.end(),
                           [&](const RegisteredFontFace& f) { return f.postScriptName == name; });
    });
    // A file first registered with success therefore answers alreadyRegistered the second time,
    // with the same names.
    if (registered)
        return FontRegistry::Result(failure(Code::alreadyRegistered, "already registered: " + path, names));
    // Unregistered since: its faces come back as they were read, unless
    // another file took one of their names meanwhile.
    const auto& faces = known->second.faces;
    // Nothing was kept if the last outcome was itself alreadyRegistered. A file with only one of
    // its two faces unregistered also ends here, since the other face's name is still in the list;
    // the file is then read again.
    if (faces.empty() || std::any_of(faces.begin(), faces.end(), [&](const RegisteredFontFace& f) {
            return std::any_of(r.faces.begin(), r.faces.end(), [&](const RegisteredFontFace& g) {
                return g.postScriptName == f.postScriptName;
            });
        }))
        return std::nullopt;
    // Copies go in and the remembered ones stay for another round. The copies share the font
    // bytes, which therefore remain in memory while the outcome is kept.
    r.faces.insert(r.faces.end(), faces.begin(), faces.end());
    detail::textLayoutsChanged();
    return FontRegistry::Result(names);
}

}  // namespace

FontRegistry::Result FontRegistry::registerFont(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return failure(Code::fileNotFound, "no font file at " + path);
    // Taken before the read: if the file changes meanwhile, the outcome is stored under the old
    // identity and the next call reads again.
    const FileIdentity identity = identityOf(info);
    Registry& r = registry();
    {
        // The inner block frees the mutex before the file is read, so lookups elsewhere don't wait
        // for the disk, and before registerFaces locks it again.
        std::lock_guard lock(r.mutex);
        if (auto known = knownOutcome(r, path, identity)) return *known;
    }
    // Stores the outcome for this identity, replacing any earlier one for the path. It locks by
    // itself, so it must be called unlocked.
    auto remember = [&](Result result) {
        std::lock_guard lock(r.mutex);
        FileOutcome outcome{identity, result, {}};
        if (result)
            std::copy_if(r.faces.begin(), r.faces.end(), std::back_inserter(outcome.faces),
                         [&](const RegisteredFontFace& f) { return f.path == path; });
        r.files.insert_or_assign(path, std::move(outcome));
        return result;
    };
    // Judged by the size from stat, before any memory is set aside. Exactly 128 MiB still passes,
    // and the refusal is remembered.
    if (info.st_size > kMaxFontFileBytes)
        return remember(
            failure(Code::invalidFontData,
                    "font file over " + std::to_string(kMaxFontFileBytes >> 20) + " MiB: " + path));
    std::ifstream in(path, std::ios::binary);
    // Not remembered: granting read permission changes neither size nor modification time, so a
    // stored refusal would outlive its cause.
    if (!in) return failure(Code::insufficientPermissions, "can't read " + path);
    auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(info.st_size), '\0');
    in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    {
        std::lock_guard lock(r.mutex);
        ++r.reads;
    }
    // A short read, as when the file shrank after stat, is not remembered either, so the next call
    // tries again.
    if (in.gcount() != static_cast<std::streamsize>(bytes->size()))
        return failure(Code::insufficientPermissions, "can't read " + path);
    // registerFaces has returned and released the lock by the time remember takes it.
    return remember(registerFaces(std::move(bytes), path, path));
}

// The stored path is empty, so such a font can be unregistered only by PostScript name.
FontRegistry::Result FontRegistry::registerFontData(std::string bytes, std::string_view label) {
    if (bytes.empty()) return failure(Code::invalidFontData, "empty font data: " + std::string(label));
    return registerFaces(std::make_shared<const std::string>(std::move(bytes)), {}, std::string(label));
}

// Success means the names are available, not that this file supplied them: a clash with a face
// from another source counts too.
FontRegistry::Result FontRegistry::ensureRegistered(const std::string& path) {
    auto result = registerFont(path);
    if (!result && result.error().code == Code::alreadyRegistered) return result.error().postScriptNames;
    return result;
}

Base::Expected<Base::Unit, FontRegistrationError> FontRegistry::unregisterFont(
    const std::string& pathOrName) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Comparing sizes afterwards tells whether anything matched.
    const auto before = r.faces.size();
    const std::string wanted = lower(pathOrName);
    r.faces.erase(std::remove_if(r.faces.begin(), r.faces.end(),
                                 [&](const RegisteredFontFace& f) {
                                     // Paths match exactly, names in any case. A path removes all
                                     // faces of its file, a name just the face bearing it. The
                                     // remembered outcome stays, which lets registerFont bring the
                                     // faces back unread.
                                     return (!f.path.empty() && f.path == pathOrName) ||
                                            lower(f.postScriptName) == wanted;
                                 }),
                  r.faces.end());
    if (r.faces.size() == before) return failure(Code::notRegistered, "not registered: " + pathOrName);
    detail::textLayoutsChanged();
    return Base::Unit{};
}

std::optional<RegisteredFontFace> FontRegistry::face(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (const auto* f = findFace(r.faces, name)) return *f;
    // A family name picks its regular upright face.
    const RegisteredFontFace* best = nullptr;
    for (auto& f : r.faces) {
        if (lower(f.familyName) != lower(name)) continue;
        auto score = [](const RegisteredFontFace& g) {
            // Lowest wins: an upright face with raw weight 0.4 scores 0.4 and beats an italic one
            // at 0, which scores 1. On a tie the face registered first stays.
            return std::abs(g.weight.rawValue) + (g.italic ? 1.0 : 0.0);
        };
        if (!best || score(f) < score(*best)) best = &f;
    }
    // Returned as a copy, since the list may change once the lock is gone.
    if (best) return *best;
    return std::nullopt;
}

std::optional<RegisteredFontFace> FontRegistry::face(std::string_view family, UIFontWeight weight,
                                                     bool italic) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const RegisteredFontFace* best = nullptr;
    double bestScore = 0;
    for (auto& f : r.faces) {
        if (lower(f.familyName) != lower(family)) continue;
        // The wrong slant costs as much as a weight gap of 1. Asked for 0.4 italic, an italic face
        // at 0 scores 0.4 and wins over an upright one at 0.4, which scores 1. A family with any
        // face always gives an answer.
        const double score = std::abs(f.weight.rawValue - weight.rawValue) + (f.italic != italic ? 1.0 : 0.0);
        if (!best || score < bestScore) {
            best = &f;
            bestScore = score;
        }
    }
    if (best) return *best;
    return std::nullopt;
}

std::vector<std::string> FontRegistry::familyNames() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (auto& f : r.faces) {
        // Spellings that differ only in case are listed separately here, though lookups treat them
        // as one family.
        if (std::find(names.begin(), names.end(), f.familyName) == names.end()) names.push_back(f.familyName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FontRegistry::fontNames(std::string_view family) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    // Names come in order of registration, unsorted; an unknown family gives an empty list.
    for (auto& f : r.faces) {
        if (lower(f.familyName) == lower(family)) names.push_back(f.postScriptName);
    }
    return names;
}

bool FontRegistry::isRegistered(std::string_view postScriptName) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Case counts here, as in the duplicate check of registerFaces, while face() ignores it.
    return std::any_of(r.faces.begin(), r.faces.end(),
                       [&](const RegisteredFontFace& f) { return f.postScriptName == postScriptName; });
}

// Works from the face passed in and takes no lock, so a face obtained earlier still makes fonts
// after it is unregistered.
UIFont FontRegistry::font(const RegisteredFontFace& face, CGFloat size) {
    auto traits = UIFontDescriptorSymbolicTraits::none;
    if (face.italic) traits = traits | UIFontDescriptorSymbolicTraits::traitItalic;
    // The bold trait starts at semibold, so a semibold face reports it too.
    if (face.weight >= UIFontWeight::semibold) traits = traits | UIFontDescriptorSymbolicTraits::traitBold;
    if (face.monospaced) traits = traits | UIFontDescriptorSymbolicTraits::traitMonoSpace;
    return UIFont(UIFont::kept(UIFont::Face{face.familyName, face.postScriptName, face.weight, traits,
                                            face.metrics, false}),
                  size);
}

std::size_t FontRegistry::fileReads() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.reads;
}

void FontRegistry::resetForTesting() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.faces.clear();
    // Outcomes must go as well; otherwise a file registered before the reset would come back from
    // memory instead of being read.
    r.files.clear();
}

}  // namespace UIKit
