/*
 * Derives the display state, texts and cell heights that media fields share. The constructor runs
 * before those of the derived classes, so it sets only fetching or empty and leaves data and
 * m_hasFileData for them to move the state on to image or native. Later, estimatedHeight reads
 * dataState to pick a height and asks the derived class only for the native one.
 */
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include <algorithm>

#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/SubFormRecordProperties.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/FieldProtocol.h"

namespace plexora {

using RIRavaRodidirov::FieldType;

MediaFieldViewModelProtocol::MediaFieldViewModelProtocol(const RIRavaRodidirov::FieldProtocol& field,
                                                         const RIRavaRodidirov::MediaFieldValueProtocol& value,
                                                         bool isImageValue)
    : FieldViewModelProtocol(FieldBaseViewModel(field)), m_sourcePath(value.sourcePath) {
    // An image value is treated as an image whatever the field's own type says. A value with
    // neither a file name nor a source path yields no metadata, so data can be empty even when the
    // value holds bytes.
    auto info = MediaMetaData::mediaMetaData(value, isImageValue, isImageValue ? FieldType::image : field.fieldType());
    data = std::move(info.mediaMetaData);
    m_recordLimit = info.recordLimit;
    m_hasFileData = value.fileData && !value.fileData->empty();
    // Without bytes on the device a named file is still to be fetched.
    dataState = m_sourcePath && !m_sourcePath->empty() ? MediaDataState::fetching : MediaDataState::empty;
}

void MediaFieldViewModelProtocol::adoptRecording(int longestSeconds, MediaMetaData::MediaType kind) {
    mediaDuration = longestSeconds;
    if (m_hasFileData && data && data->fileType == kind) dataState = MediaDataState::native;
}

std::optional<std::string> MediaFieldViewModelProtocol::placeHolderText() const {
    switch (fieldBase.fieldType) {
        case FieldType::image: return viewModelText("form.label.taptoaddphoto");
        case FieldType::fileUpload: return viewModelText("form.fileupload.add");
        case FieldType::signature: return viewModelText("form.label.tapsign");
        case FieldType::audio: return viewModelText("form.audiofield.label.recordaudio");
        case FieldType::video: return viewModelText("form.videofield.label.record");
        default: return std::nullopt;
    }
}

std::optional<std::string> MediaFieldViewModelProtocol::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                                    const std::string& entryId,
                                                                    const std::string& subFormLinkName) const {
    auto it = values.find(rowPath(subFormLinkName, entryId, fieldBase.linkName));
    if (it == values.end()) return std::nullopt;
    auto media = RIRavaRodidirov::mediaValue(it->second);
    if (!media) return std::nullopt;
    // An empty file name counts as missing, so the source path still gets its turn.
    if (media->fileName && !media->fileName->empty()) return media->fileName;
    if (media->sourcePath) return FileStringParser::fileNameWithExtension(media->sourcePath);
    return std::nullopt;
}

double MediaFieldViewModelProtocol::placeholderHeight() const { return simpleCellEstimatedHeight(fieldBase); }

double MediaFieldViewModelProtocol::imageCellHeight() const {
    // Only the presence of a multiplier counts here, not its size. With one the result is 80, or
    // 90 with an error or help text. Without one, 20 is lifted to 30 by the minimum, and 20 + 10
    // is 30 as well.
    double height = heightMultiplier() ? 80 : 20;
    if (showsErrorOrHelpText(fieldBase)) height += 10;
    return std::max(height, 30.0);
}

double MediaFieldViewModelProtocol::unknownCellHeight() const { return showsErrorOrHelpText(fieldBase) ? 60 : 50; }

double MediaFieldViewModelProtocol::audioCellHeight() const { return showsErrorOrHelpText(fieldBase) ? 112 : 102; }

double MediaFieldViewModelProtocol::estimatedHeight(FormViewMode) const {
    switch (dataState) {
        case MediaDataState::empty: return placeholderHeight();
        case MediaDataState::fetching: return 30;
        case MediaDataState::image: return imageCellHeight();
        case MediaDataState::native: return nativeEstimatedHeight();
        case MediaDataState::corrupted: return unknownCellHeight();
    }
    // Reached only when dataState holds none of the states listed above.
    return 30;
}

}  // namespace plexora
