#pragma once
// Which cell a media field shows, the inputs a media field offers, and
// the actions asked of a stored value.

#include <string>

#include "Form/LiveForm/ViewModel/FormViewMode.h"

namespace plexora {

class MediaFieldViewModelProtocol;

enum class MediaDataState : unsigned char { empty, fetching, image, native, corrupted };

// The identifier of the media cell for a state, a view model and a mode.
std::string reusableIdentifer(MediaDataState state, const MediaFieldViewModelProtocol& viewModel, FormViewMode mode);

enum class MediaInputType : unsigned char { camera, files, gallery, link, scribbler, scanner };

// The action asked for on a media field that holds a value (a tap on it
// asks for view, its remove button for delete), and on an AR field that
// holds a model.
enum class MediaOutputType : unsigned char { view, delete_, edit };
enum class AROutputType : unsigned char { edit, delete_ };

}  // namespace plexora
