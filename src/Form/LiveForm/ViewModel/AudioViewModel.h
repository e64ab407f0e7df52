#pragma once
// An audio field: a recording up to a longest length.

#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class AudioViewModel final : public ClonableViewModel<AudioViewModel, MediaFieldViewModelProtocol> {
public:
    explicit AudioViewModel(const RIRavaRodidirov::AudioField& field);

    std::optional<RecordLimit> recordedDuration;

protected:
    double nativeEstimatedHeight() const override;
};

}  // namespace plexora
