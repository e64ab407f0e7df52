/*
 * Writes an editor's result into a media field's view model and reports whether anything was
 * stored, using recordedDuration to reach the length that audio and video fields keep.
 */
#include "Form/LiveForm/ViewModel/MediaFieldChange.h"

#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

namespace plexora {

std::optional<RecordLimit>* recordedDuration(FieldViewModel& viewModel) {
    if (viewModel.as<AudioViewModel>()) return &viewModel.mutateAs<AudioViewModel>()->recordedDuration;
    if (viewModel.as<VideoViewModel>()) return &viewModel.mutateAs<VideoViewModel>()->recordedDuration;
    return nullptr;
}

bool applyMediaFieldChange(FieldViewModel& viewModel, const MediaFieldChange& change) {
    auto* media = viewModel.mutateAs<MediaFieldViewModelProtocol>();
    if (!media) return false;
    bool changed = false;
    // The source path goes through the virtual setter, and only when the file differs; a removed
    // file clears it.
    if (media->data != change.data) {
        media->data = change.data;
        media->setSourcePath(change.data ? std::optional<std::string>(change.data->fileNameWithExtension)
                                         : std::nullopt);
        changed = true;
    }
    if (media->dataState != change.state) {
        media->dataState = change.state;
        changed = true;
    }
    // Drawing data is written without comparing it first, even when both parts are empty, so an
    // image field reports a change each time.
    if (auto* image = viewModel.mutateAs<ImageViewModel>()) {
        image->annotationDict = change.annotation;
        image->scribbledData = change.scribbledData;
        changed = true;
    } else if (auto* length = recordedDuration(viewModel); length && *length != change.duration) {
        *length = change.duration;
        changed = true;
    }
    return changed;
}

}  // namespace plexora
