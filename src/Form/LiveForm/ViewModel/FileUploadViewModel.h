/*
 * Declares the final view model of a file-upload field, which adds only its construction and a
 * height estimate to the media base.
 */
#pragma once
// A file-upload field.

#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class FileUploadViewModel final : public ClonableViewModel<FileUploadViewModel, MediaFieldViewModelProtocol> {
public:
    explicit FileUploadViewModel(const RIRavaRodidirov::FileUploadField& field);

protected:
    double nativeEstimatedHeight() const override;
};

}  // namespace plexora
