#pragma once
// A video field: a recording up to a longest length, or a video from the library.

#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class VideoViewModel final : public ClonableViewModel<VideoViewModel, MediaFieldViewModelProtocol> {
public:
    explicit VideoViewModel(const RIRavaRodidirov::VideoField& field);

    bool showGallery = true;
    std::optional<RecordLimit> recordedDuration;

protected:
    double nativeEstimatedHeight() const override;
};

}  // namespace plexora
