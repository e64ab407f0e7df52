#include "Form/LiveForm/ViewModel/AudioViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using MediaType = MediaMetaData::MediaType;

AudioViewModel::AudioViewModel(const RIRavaRodidirov::AudioField& field)
    : ClonableViewModel(field, field.value, false), recordedDuration(m_recordLimit) {
    mediaDuration = field.maximumDurationSeconds;
    if (m_hasFileData && data && data->fileType == MediaType::audio) dataState = MediaDataState::native;
}

double AudioViewModel::nativeEstimatedHeight() const { return audioCellHeight(); }

}  // namespace plexora
