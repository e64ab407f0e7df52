/*
 * Builds a file-upload field's view model from the field and its value, on top of the shared media
 * base.
 */
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using MediaType = MediaMetaData::MediaType;

FileUploadViewModel::FileUploadViewModel(const RIRavaRodidirov::FileUploadField& field)
    : ClonableViewModel(field, field.value, false) {
    // The null test matters: a set flag with null data gives native.
    if (m_hasFileData) dataState = data && data->fileType == MediaType::image ? MediaDataState::image : MediaDataState::native;
    mediaInputTypes = {MediaInputType::files, MediaInputType::gallery, MediaInputType::scanner};
}

double FileUploadViewModel::nativeEstimatedHeight() const { return unknownCellHeight(); }

}  // namespace plexora
