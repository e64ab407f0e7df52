#pragma once
// Which cell a media field shows, and the inputs a media field offers.

#include <string>

#include "Form/LiveForm/ViewModel/FormViewMode.h"

namespace plexora {

class MediaFieldViewModelProtocol;

enum class MediaDataState : unsigned char { empty, fetching, image, native, corrupted };

// The identifier of the media cell for a state, a view model and a mode.
std::string reusableIdentifer(MediaDataState state, const MediaFieldViewModelProtocol& viewModel, FormViewMode mode);
// The same identifier written into `identifier`, whose storage is kept: a
// form registering its cells asks for every state's identifier of every
// media field.
void writeReusableIdentifer(std::string& identifier, MediaDataState state,
                            const MediaFieldViewModelProtocol& viewModel, FormViewMode mode);

enum class MediaInputType : unsigned char { camera, files, gallery, link, scribbler, scanner };

}  // namespace plexora
