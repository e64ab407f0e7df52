/*
 * Turns stored media values into metadata, a JPEG preview and a recording length, and derives
 * kinds, icons, size texts and display states from them. mediaMetaData is the centre: it parses
 * the name, takes a copy of the installed MediaProbe, and lets the field type decide which probe
 * functions run on the bytes. One mutex guards both the probe and the caches folder, and it is not
 * held while a probe function works. The rest is the keyed JSON form of MediaMetaData and
 * RecordLimit, and the rendering of previews.
 */
#include "Form/LiveForm/ViewModel/MediaMetaData.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "AVFoundation/AVAsset.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/JSONText.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "Foundation/Data.h"
#include "Foundation/JSONCoding.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

namespace plexora {

using RIRavaRodidirov::Bytes;
using RIRavaRodidirov::FieldType;
using MediaType = MediaMetaData::MediaType;
using Json = nlohmann::json;

// ---- Names and kinds --------------------------------------------------------

MediaMetaData::MediaMetaData(std::string name, std::string extension, std::optional<Bytes> bytes,
                             std::optional<Bytes> preview, MediaType type)
    : fileName(std::move(name)),
      fileExtension(std::move(extension)),
      data(std::move(bytes)),
      previewData(std::move(preview)),
      fileNameWithExtension(fileExtension.empty() ? fileName : fileName + "." + fileExtension),
      fileType(type) {}

// The range 0 to 8 mirrors the order of the MediaType enumerators. These numbers are written by
// toJSON, so reordering the enum changes what stored records mean, and a new kind needs a higher
// bound here.
std::optional<MediaType> mediaTypeFromRawValue(int raw) {
    if (raw < 0 || raw > 8) return std::nullopt;
    return static_cast<MediaType>(raw);
}

MediaType mediaType(const std::optional<std::string>& text) {
    if (!text) return MediaType::unknown;
    std::string lower = *text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Endings carry their dot and are compared with the end of the lower-cased text, so
    // "Report.DOCX" matches ".docx" but not ".doc", and a bare "pdf" matches nothing. Text after
    // the extension, such as a URL query, also prevents a match.
    static const std::array<std::pair<MediaType, std::vector<std::string_view>>, 8> kEndings{{
        {MediaType::image, {".jpg", ".png", ".gif", ".jpeg", ".tiff", ".heic"}},
        {MediaType::video, {".mov", ".mp4", ".m4v", ".3gp", ".avi"}},
        {MediaType::audio, {".mp3", ".wmv", ".m4r", ".m4a", ".ogg"}},
        {MediaType::pdf, {".pdf"}},
        {MediaType::doc, {".doc", ".docx", ".pages"}},
        {MediaType::xls, {".xls", ".xlsx", ".numbers", ".csv"}},
        {MediaType::ppt, {".ppt", ".pptx", ".key"}},
        {MediaType::zip, {".zip"}},
    }};
    for (const auto& [type, endings] : kEndings)
        for (std::string_view ending : endings)
            if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0)
                return type;
    return MediaType::unknown;
}

std::string_view icon(MediaType type) {
    switch (type) {
        case MediaType::image:
        case MediaType::video: return "ic_image_template";
        case MediaType::audio: return "ic_subform_music";
        case MediaType::pdf: return "ic_subform_pdf";
        default: return "ic_subform_unknown";
    }
}

std::string_view clipIcon(MediaType type) {
    switch (type) {
        // Each kind shows its own picture: video the video icon, audio the audio icon.
        case MediaType::video: return "ic_filetype_video";
        case MediaType::audio: return "ic_filetype_audio";
        case MediaType::pdf: return "ic_filetype_pdf";
        case MediaType::doc: return "ic_filetype_doc";
        case MediaType::xls: return "ic_filetype_xls";
        case MediaType::ppt: return "ic_filetype_ppt";
        case MediaType::zip: return "ic_filetype_zip";
        default: return "ic_filetype_unknown";
    }
}

std::string sizeString(const Bytes& data) {
    static constexpr std::array<const char*, 9> kUnits{"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    double value = static_cast<double>(data.size());
    std::size_t unit = 0;
    // The comparison is strict, so exactly 1024 stays in the smaller unit: 1024 bytes give
    // "1024.00 bytes", while 1536 give "1.50 KB". The second condition keeps the index inside
    // kUnits.
    while (value > 1024 && unit + 1 < kUnits.size()) {
        value /= 1024;
        ++unit;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%4.2f %s", value, kUnits[unit]);
    return buffer;
}

// ---- Probing ------------------------------------------------------------------

namespace {

// Guards gCachesDirectory and the probe in probeSlot. It is not recursive, so code that holds it
// must not call formFilePath, MediaProbe::current or the setters.
std::mutex gProbeMutex;
std::string gCachesDirectory;

// Reads four bytes, lowest first, without a bounds check; the caller makes sure that at + 4 lies
// within the data.
std::uint32_t readLE32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The length of a RIFF/WAVE file: data size over byte rate.
std::optional<double> waveDuration(const Bytes& bytes) {
    auto tag = [&](std::size_t at, const char* text) {
        return at + 4 <= bytes.size() && std::equal(text, text + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (!tag(0, "RIFF") || !tag(8, "WAVE")) return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    // Walks the chunks after the 12-byte header; each has a 4-byte tag, a 4-byte size and then its
    // body. The byte rate sits 8 bytes into the "fmt " body, hence at + 16. A data size of 320000
    // at 32000 bytes per second gives 10 seconds.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = readLE32(bytes, at + 4);
        if (tag(at, "fmt ") && at + 20 <= bytes.size()) byteRate = readLE32(bytes, at + 16);
        if (tag(at, "data")) {
            // The "fmt " chunk has to come before "data"; without a rate, or with a rate of zero,
            // there is nothing to divide by.
            if (!byteRate || *byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / static_cast<double>(*byteRate);
        }
        // Chunk bodies are padded to an even length, so a size of 5 moves on by 8 + 5 + 1 = 14
        // bytes. Without the padding the next tag would be read one byte too early.
        at += 8 + static_cast<std::size_t>(size) + (size & 1U);
    }
    return std::nullopt;
}

MediaProbe defaultProbe() {
    MediaProbe probe;
    // The platform is asked first; the WAVE header is read only when it gives no length.
    probe.audioDuration = [](const Bytes& bytes) {
        auto seconds = AVFoundation::duration(bytes);
        return seconds ? seconds : waveDuration(bytes);
    };
    probe.videoDuration = [](const std::string& path) { return AVFoundation::duration(path); };
    // The first picture, shown the way the video is, as the smallest JPEG.
    probe.videoThumbnailJPEG = [](const std::string& path) -> std::optional<Bytes> {
        auto picture = AVFoundation::thumbnail(path);
        if (!picture) return std::nullopt;
        auto jpeg = UIKit::jpegData(*picture, 0.0);
        if (!jpeg) return std::nullopt;
        return jpeg->vector();
    };
    probe.imageJPEG = [](const Bytes& bytes) { return MediaMetaData::jpegThumbnail(bytes); };
    return probe;
}

// Callers hold gProbeMutex while they use the returned reference. The default is built on first
// use.
MediaProbe& probeSlot() {
    static MediaProbe probe = defaultProbe();
    return probe;
}

// The name and extension of a stored value: its file name, else its source path.
std::optional<std::pair<std::string, std::string>> parseFileName(const RIRavaRodidirov::MediaFieldValueProtocol& value) {
    // Empty strings count as missing, so an empty file name falls through to the source path.
    std::optional<std::string> source;
    if (value.fileName && !value.fileName->empty()) source = value.fileName;
    else if (value.sourcePath && !value.sourcePath->empty()) source = value.sourcePath;
    if (!source) return std::nullopt;
    return std::make_pair(FileStringParser::fileName(source).value_or(""),
                          FileStringParser::fileExtension(source).value_or(""));
}

}  // namespace

// Returns a copy taken under the lock, so the functions in it run unlocked. A slow probe then
// blocks nobody, and a later install does not affect a caller already at work.
MediaProbe MediaProbe::current() {
    std::lock_guard lock(gProbeMutex);
    return probeSlot();
}

// Gaps are filled before the probe is stored, so mediaMetaData can call each function without
// testing it; calling an empty std::function would throw.
void MediaProbe::install(MediaProbe probe) {
    MediaProbe fallback = defaultProbe();
    if (!probe.audioDuration) probe.audioDuration = fallback.audioDuration;
    if (!probe.videoDuration) probe.videoDuration = fallback.videoDuration;
    if (!probe.videoThumbnailJPEG) probe.videoThumbnailJPEG = fallback.videoThumbnailJPEG;
    if (!probe.imageJPEG) probe.imageJPEG = fallback.imageJPEG;
    std::lock_guard lock(gProbeMutex);
    probeSlot() = std::move(probe);
}

std::string formFilePath() {
    // Falls back to the system's temporary folder until a caches folder is set. Only the path is
    // built here; whoever writes to it creates the folder.
    std::lock_guard lock(gProbeMutex);
    std::string caches = gCachesDirectory.empty() ? std::filesystem::temp_directory_path().string() : gCachesDirectory;
    return caches + "/formcaches";
}

void setCachesDirectory(std::string path) {
    std::lock_guard lock(gProbeMutex);
    gCachesDirectory = std::move(path);
}

std::optional<RecordLimit> RecordLimit::fromDuration(double seconds) {
    // Rejects NaN, infinities, negative lengths and values too large for an int, because
    // converting those to int is undefined. Fractions are cut off: 125.9 seconds become 2 minutes
    // and 5 seconds.
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    auto whole = static_cast<int>(seconds);
    return RecordLimit{whole / 60, whole % 60};
}

SubFormRecordMediaInfo MediaMetaData::mediaMetaData(const RIRavaRodidirov::FieldValue& value,
                                                                FieldType fieldType) {
    auto media = RIRavaRodidirov::mediaValue(value);
    // A value that is not a media value gives an empty result, with neither metadata nor length.
    if (!media) return {};
    return mediaMetaData(*media, std::holds_alternative<RIRavaRodidirov::ImageFieldValue>(value), fieldType);
}

SubFormRecordMediaInfo MediaMetaData::mediaMetaData(const RIRavaRodidirov::MediaFieldValueProtocol& value,
                                                                bool isImageValue, FieldType fieldType) {
    SubFormRecordMediaInfo info;
    auto name = parseFileName(value);
    // Without a name nothing is probed, and the bytes are not passed on either.
    if (!name) return info;
    const MediaProbe probe = MediaProbe::current();
    if (isImageValue) {
        // The cast is unchecked: isImageValue may be true only when the value really is an
        // ImageFieldValue. The kind here follows from the thumbnail being present, not from the
        // file's ending.
        const auto& image = static_cast<const RIRavaRodidirov::ImageFieldValue&>(value);
        info.mediaMetaData = MediaMetaData(name->first, name->second, value.fileData, image.thumbnailData,
                                           image.thumbnailData ? MediaType::image : MediaType::unknown);
        return info;
    }
    // Only the source path decides the kind at this point. A file name alone leaves it unknown,
    // even if it ends in .pdf.
    MediaType type = value.sourcePath ? mediaType(value.sourcePath) : MediaType::unknown;
    std::optional<Bytes> preview;
    switch (fieldType) {
        case FieldType::fileUpload:
        case FieldType::signature:
            if (value.fileData) preview = probe.imageJPEG(*value.fileData);
            // Bytes without a path (a draft's, an offline entry's) that decode are a picture.
            if (preview && type == MediaType::unknown) type = MediaType::image;
            break;
        case FieldType::audio:
            if (value.fileData)
                if (auto seconds = probe.audioDuration(*value.fileData)) info.recordLimit = RecordLimit::fromDuration(*seconds);
            break;
        case FieldType::video:
            if (value.fileData) {
                // The file goes into the form cache while the platform reads it;
                // its name comes from the value, so it is cleaned as every such name is.
                const std::string file =
                    RIRavaRodidirov::Cacher::safeFileName(name->first + "." + name->second, "video");
                // The error code keeps a failure from throwing; if the folder is missing, the
                // stream below does not open and probing is skipped.
                std::error_code made;
                std::filesystem::create_directories(formFilePath(), made);
                const std::string path = (std::filesystem::path(formFilePath()) / file).string();
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(value.fileData->data()),
                          static_cast<std::streamsize>(value.fileData->size()));
                // Closing flushes the buffered bytes before the platform reads the file by its
                // path. A failed open, write or close leaves the stream in a failed state, so a
                // partly written video is not probed.
                out.close();
                if (out) {
                    preview = probe.videoThumbnailJPEG(path);
                    if (auto seconds = probe.videoDuration(path)) info.recordLimit = RecordLimit::fromDuration(*seconds);
                }
                // The copy is needed only while the probes run. A failed removal is ignored and
                // does not cost the caller the metadata.
                std::error_code ignored;
                std::filesystem::remove(path, ignored);
            }
            break;
        // Other field types get no metadata, although the name was parsed.
        default:
            return info;
    }
    info.mediaMetaData = MediaMetaData(name->first, name->second, value.fileData, std::move(preview), type);
    return info;
}

// Image, signature, audio and video fields call a file of another kind corrupted. A file upload
// takes any kind and only separates pictures from the rest, so a PDF is native there but corrupted
// in a signature field.
MediaDataState MediaMetaData::dataState(FieldType fieldType) const {
    switch (fieldType) {
        case FieldType::image:
        case FieldType::signature: return fileType == MediaType::image ? MediaDataState::image : MediaDataState::corrupted;
        case FieldType::fileUpload: return fileType == MediaType::image ? MediaDataState::image : MediaDataState::native;
        case FieldType::audio: return fileType == MediaType::audio ? MediaDataState::native : MediaDataState::corrupted;
        case FieldType::video: return fileType == MediaType::video ? MediaDataState::native : MediaDataState::corrupted;
        default: return MediaDataState::native;
    }
}

// ---- Keyed coding ---------------------------------------------------------------

Json MediaMetaData::toJSON() const {
    Json json{{"fileName", fileName},
              {"fileExtension", fileExtension},
              {"fileNameWithExtension", fileNameWithExtension},
              {"fileType", static_cast<int>(fileType)}};
    // Absent bytes leave their key out instead of writing null, which matches the optional reads
    // in fromJSON.
    if (data) json["data"] = Foundation::encodeData(*data);
    if (previewData) json["previewData"] = Foundation::encodeData(*previewData);
    return json;
}

Base::Expected<MediaMetaData, Base::Error> MediaMetaData::fromJSON(const Json& json, std::string path) {
    Foundation::KeyedDecoder in(json, std::move(path));
    MediaMetaData meta;
    meta.fileName = in.string("fileName");
    meta.fileExtension = in.string("fileExtension");
    meta.data = in.optionalData("data");
    meta.previewData = in.optionalData("previewData");
    meta.fileNameWithExtension = in.string("fileNameWithExtension");
    int type = in.integer("fileType");
    // Checked before the kind is looked at, so a missing or mistyped key is reported as such and
    // not as an unknown raw value.
    if (!in.ok()) return Base::makeUnexpected(in.error());
    auto mediaKind = mediaTypeFromRawValue(type);
    if (!mediaKind)
        in.fail(DecodingError::Kind::dataCorrupted, "fileType", "no media type has the raw value " + std::to_string(type));
    // Returns the error for an unknown raw value, so mediaKind is known to hold a kind when it is
    // read below.
    if (!in.ok()) return Base::makeUnexpected(in.error());
    meta.fileType = *mediaKind;
    return meta;
}

namespace {

std::string recordLengthWords(const RecordLimit& limit, const char* minute, const char* minutes,
                              const char* second, const char* seconds) {
    std::string text;
    // Parts that are zero are dropped, and exactly 1 takes the singular text. A limit of 1 minute
    // 30 seconds uses the minute and seconds keys with a space between them; 2 minutes 0 seconds
    // shows only minutes, and 0 and 0 give an empty string.
    if (limit.minutes >= 1)
        text = std::to_string(limit.minutes) + " " + viewModelText(limit.minutes == 1 ? minute : minutes);
    if (limit.seconds >= 1) {
        if (!text.empty()) text += " ";
        text += std::to_string(limit.seconds) + " " + viewModelText(limit.seconds == 1 ? second : seconds);
    }
    return text;
}

}  // namespace

std::string RecordLimit::limitString() const {
    return recordLengthWords(*this, "form.audio.minute", "form.audio.minutes", "form.audio.second",
                             "form.audio.seconds");
}

std::string RecordLimit::shortLimitString() const {
    return recordLengthWords(*this, "form.audio.min", "form.audio.mins", "form.audio.sec", "form.audio.secs");
}

Json RecordLimit::toJSON() const { return Json{{"minutes", minutes}, {"seconds", seconds}}; }

Base::Expected<RecordLimit, Base::Error> RecordLimit::fromJSON(const Json& json, std::string path) {
    Foundation::KeyedDecoder in(json, std::move(path));
    RecordLimit limit{in.integer("minutes"), in.integer("seconds")};
    if (!in.ok()) return Base::makeUnexpected(in.error());
    return limit;
}

std::string MediaMetaData::encoded() const {
    return Foundation::encodeJSON(toJSON());
}

Base::Expected<MediaMetaData, Base::Error> MediaMetaData::decode(std::string_view text) {
    return decodeJSONText<MediaMetaData>(text);
}

std::string RecordLimit::encoded() const {
    return Foundation::encodeJSON(toJSON());
}

Base::Expected<RecordLimit, Base::Error> RecordLimit::decode(std::string_view text) {
    return decodeJSONText<RecordLimit>(text);
}

std::optional<RIRavaRodidirov::Bytes> MediaMetaData::jpegThumbnail(const RIRavaRodidirov::Bytes& data) {
    auto image = UIKit::imageWithData(Foundation::Data(data));
    if (!image) return std::nullopt;
    return jpegPreview(*image);
}

// A signature's clear ground would turn black under its black strokes; the
// card it is shown on is white.
std::optional<RIRavaRodidirov::Bytes> MediaMetaData::jpegPreview(const UIKit::UIImage& picture) {
    UIKit::UIGraphicsImageRendererFormat format;
    // Keeping the picture's own scale gives the flattened copy the same pixel size as the
    // original.
    format.scale = picture.scale();
    format.opaque = true;
    const UIKit::CGRect area{{0, 0}, picture.size()};
    auto flat = UIKit::UIGraphicsImageRenderer(area.size, format).image([&](UIKit::CGContext& context) {
        // The white has to go down before the picture is drawn, or it would cover it.
        context.setFillColor(UIKit::UIColor::white());
        context.fill(area);
        context.draw(picture, area);
    });
    // If rendering fails, the picture is encoded as it is, so a preview can still be made.
    auto jpeg = UIKit::jpegData(flat ? *flat : picture, 0.0);
    if (!jpeg) return std::nullopt;
    return jpeg->vector();
}

}  // namespace plexora
