#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

VideoViewModel::VideoViewModel(const RIRavaRodidirov::VideoField& field)
    : ClonableViewModel(field, field.value, false), recordedDuration(m_recordLimit) {
    adoptRecording(field.maximumDurationSeconds, MediaMetaData::MediaType::video);
    mediaInputTypes = {MediaInputType::camera, MediaInputType::gallery};
}

double VideoViewModel::nativeEstimatedHeight() const { return 30; }

}  // namespace plexora
