/*
 * Sets up a signature's media state, starting as an image when the field has file data, and
 * estimates its height as an image cell.
 */
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using MediaType = MediaMetaData::MediaType;

SignatureViewModel::SignatureViewModel(const RIRavaRodidirov::SignatureField& field)
    : ClonableViewModel(field, field.value, false) {
    if (m_hasFileData) dataState = MediaDataState::image;
}

double SignatureViewModel::nativeEstimatedHeight() const { return imageCellHeight(); }

}  // namespace plexora
