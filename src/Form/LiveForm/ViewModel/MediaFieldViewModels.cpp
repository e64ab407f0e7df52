/*
 * Finishes the construction of the file upload, signature, audio and video view models. The base
 * constructor has by then parsed the stored value and set fetching or empty; the constructors here
 * move the state on only when there are bytes. Each nativeEstimatedHeight supplies the height that
 * the base's estimatedHeight asks for in the native state.
 */
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using MediaType = MediaMetaData::MediaType;

FileUploadViewModel::FileUploadViewModel(const RIRavaRodidirov::FileUploadField& field)
    : ClonableViewModel(field, field.value, false) {
    // Bytes without metadata show as native, since data is tested before its kind is read.
    if (m_hasFileData) dataState = data && data->fileType == MediaType::image ? MediaDataState::image : MediaDataState::native;
    mediaInputTypes = {MediaInputType::files, MediaInputType::gallery, MediaInputType::scanner};
}

double FileUploadViewModel::nativeEstimatedHeight() const { return unknownCellHeight(); }

SignatureViewModel::SignatureViewModel(const RIRavaRodidirov::SignatureField& field)
    : ClonableViewModel(field, field.value, false) {
    // Any bytes count as a picture here; the kind is not looked at.
    if (m_hasFileData) dataState = MediaDataState::image;
}

double SignatureViewModel::nativeEstimatedHeight() const { return imageCellHeight(); }

AudioViewModel::AudioViewModel(const RIRavaRodidirov::AudioField& field)
    : ClonableViewModel(field, field.value, false), recordedDuration(m_recordLimit) {
    mediaDuration = field.maximumDurationSeconds;
    // Bytes of another kind leave the state the base chose: with a source path ending in .mp4, an
    // audio field stays fetching.
    if (m_hasFileData && data && data->fileType == MediaType::audio) dataState = MediaDataState::native;
}

double AudioViewModel::nativeEstimatedHeight() const { return audioCellHeight(); }

VideoViewModel::VideoViewModel(const RIRavaRodidirov::VideoField& field)
    : ClonableViewModel(field, field.value, false), recordedDuration(m_recordLimit) {
    mediaDuration = field.maximumDurationSeconds;
    if (m_hasFileData && data && data->fileType == MediaType::video) dataState = MediaDataState::native;
    mediaInputTypes = {MediaInputType::camera, MediaInputType::gallery};
}

double VideoViewModel::nativeEstimatedHeight() const { return 30; }

}  // namespace plexora
