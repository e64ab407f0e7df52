#pragma once
// A media field's change from its editor (a file picked, taken, recorded,
// drawn on or removed), put into the field's view model alike on the form
// and in a sub-form row.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

#include <optional>

namespace plexora {

struct MediaFieldChange {
    const std::optional<MediaMetaData>& data;
    MediaDataState state;
    const std::optional<RecordLimit>& duration;
    const std::optional<RIRavaRodidirov::JSONDictionary>& annotation;
    const std::optional<RIRavaRodidirov::Bytes>& scribbledData;
};

// True when the view model changed. The file's name becomes the field's
// source path; a new image never keeps the old drawing.
bool applyMediaFieldChange(FieldViewModel& viewModel, const MediaFieldChange& change);

// The recording's length of an audio or video field; null for other kinds.
std::optional<RecordLimit>* recordedDuration(FieldViewModel& viewModel);

}  // namespace plexora
