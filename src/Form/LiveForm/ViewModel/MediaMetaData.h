#pragma once
// A picked or stored file: its name and extension, bytes, a JPEG preview and
// its kind; what the system derives from file names and stored media values.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "UIKit/Forward.h"

namespace plexora {

struct SubFormRecordMediaInfo;

enum class MediaDataState : unsigned char;

struct MediaMetaData {
    enum class MediaType : unsigned char { image = 0, video, audio, pdf, doc, xls, ppt, zip, unknown };

    std::string fileName;
    std::string fileExtension;
    std::optional<RIRavaRodidirov::Bytes> data;
    std::optional<RIRavaRodidirov::Bytes> previewData;
    std::string fileNameWithExtension;
    MediaType fileType = MediaType::unknown;

    MediaMetaData() = default;
    MediaMetaData(std::string fileName, std::string fileExtension, std::optional<RIRavaRodidirov::Bytes> data,
                  std::optional<RIRavaRodidirov::Bytes> previewData, MediaType fileType);

    // The metadata and recording length of a stored value.
    static SubFormRecordMediaInfo mediaMetaData(const RIRavaRodidirov::MediaFieldValueProtocol& value,
                                                bool isImageValue, RIRavaRodidirov::FieldType fieldType);
    static SubFormRecordMediaInfo mediaMetaData(const RIRavaRodidirov::FieldValue& value,
                                                RIRavaRodidirov::FieldType fieldType);
    // A picture's JPEG at the lowest quality; none when the bytes are no picture.
    static std::optional<RIRavaRodidirov::Bytes> jpegThumbnail(const RIRavaRodidirov::Bytes& data);
    // A picture's JPEG at the lowest quality, laid on white: a JPEG keeps no
    // transparency, and a clear ground would turn black.
    static std::optional<RIRavaRodidirov::Bytes> jpegPreview(const UIKit::UIImage& picture);
    // The state a field of the given kind shows for this file.
    MediaDataState dataState(RIRavaRodidirov::FieldType fieldType) const;

    // Keyed form with the keys "fileName", "fileExtension", "data",
    // "previewData", "fileNameWithExtension", "fileType" as JSON text.
    std::string encoded() const;
    static Base::Expected<MediaMetaData, Base::Error> decode(std::string_view json);
    // The same form as a member of a larger record; `path` names it in errors.
    nlohmann::json toJSON() const;
    static Base::Expected<MediaMetaData, Base::Error> fromJSON(const nlohmann::json& json, std::string path = {});

    bool operator==(const MediaMetaData&) const = default;
};

std::optional<MediaMetaData::MediaType> mediaTypeFromRawValue(int raw);
// The kind of a file from a name, path or URL text, by its ending.
MediaMetaData::MediaType mediaType(const std::optional<std::string>& text);
// Image asset names: the small icon of a sub-form row and the file-kind icon.
std::string_view icon(MediaMetaData::MediaType type);
std::string_view clipIcon(MediaMetaData::MediaType type);
// "%4.2f %@" of the size in the largest unit that keeps it at most 1024.
std::string sizeString(const RIRavaRodidirov::Bytes& data);

// What a media input needs of the platform: a recording's length and JPEG
// previews. Tests and the media stand-ins install their own; by default
// audio lengths are read from WAVE files and no previews are made.
struct MediaProbe {
    std::function<std::optional<double>(const RIRavaRodidirov::Bytes&)> audioDuration;
    std::function<std::optional<double>(const std::string& path)> videoDuration;
    std::function<std::optional<RIRavaRodidirov::Bytes>(const std::string& path)> videoThumbnailJPEG;
    std::function<std::optional<RIRavaRodidirov::Bytes>(const RIRavaRodidirov::Bytes&)> imageJPEG;

    static MediaProbe current();
    static void install(MediaProbe probe);  // missing parts fall back to the default
};

// The folder of cached form media ("formcaches" in the caches folder).
std::string formFilePath();
void setCachesDirectory(std::string path);

}  // namespace plexora
