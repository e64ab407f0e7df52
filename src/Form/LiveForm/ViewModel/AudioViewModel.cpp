/*
 * Builds an audio field's view model by handing the field and its longest duration to the shared
 * media base, and sizes its cell.
 */
#include "Form/LiveForm/ViewModel/AudioViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

AudioViewModel::AudioViewModel(const RIRavaRodidirov::AudioField& field)
    : ClonableViewModel(field, field.value, false), recordedDuration(m_recordLimit) {
    adoptRecording(field.maximumDurationSeconds, MediaMetaData::MediaType::audio);
}

double AudioViewModel::nativeEstimatedHeight() const { return audioCellHeight(); }

}  // namespace plexora
