#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using MediaType = MediaMetaData::MediaType;

VideoViewModel::VideoViewModel(const RIRavaRodidirov::VideoField& field)
    : ClonableViewModel(field, field.value, false), recordedDuration(m_recordLimit) {
    mediaDuration = field.maximumDurationSeconds;
    if (m_hasFileData && data && data->fileType == MediaType::video) dataState = MediaDataState::native;
    mediaInputTypes = {MediaInputType::camera, MediaInputType::gallery};
}

double VideoViewModel::nativeEstimatedHeight() const { return 30; }

}  // namespace plexora
