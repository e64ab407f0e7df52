// Taps on media and AR fields open their input or their value's actions
// through the router, after the field's error is cleared; AR cells ask for
// their model's thumbnail each time they show it; web cells report the
// height their content needs.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

#include "Dispatch/DispatchQueue.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

// Any type other than these two yields nullopt, which didLoad takes as a reason not to relayout.
std::optional<double> storedWebViewHeight(const FieldViewModel& viewModel) {
    if (const auto* notes = viewModel.as<NotesViewModel>()) return notes->webViewHeight;
    if (const auto* rich = viewModel.as<RichTextViewModel>()) return rich->webViewHeight;
    return std::nullopt;
}

// The form's value of a media field holding the picked file, or the empty one.
RIRavaRodidirov::InputValues mediaFormValue(RIRavaRodidirov::FieldType kind,
                                            const std::optional<MediaMetaData>& media) {
    // Of the two value types built here, the image one alone is given a thumbnail. With no media
    // the value keeps its default members but still has the type that fits the field's kind, and
    // that is what a deletion saves.
    if (kind == RIRavaRodidirov::FieldType::image) {
        RIRavaRodidirov::ImageFieldValue value;
        if (media) {
            value.fileData = media->data;
            value.thumbnailData = media->previewData;
            value.sourcePath = media->fileNameWithExtension;
        }
        return value;
    }
    RIRavaRodidirov::MediaFieldValue value;
    if (media) {
        value.fileData = media->data;
        value.sourcePath = media->fileNameWithExtension;
    }
    return value;
}

}  // namespace

// The view model a cell passes in serves just as a source of the link name; the field is looked up
// again, so callers go on with what the data source holds now. An empty result means there is no
// such field, and callers must test for it before opening anything.
FieldViewModel FormPresenter::prepareTap(FieldRef viewModel) {
    if (!viewModel) return {};
    const FieldViewModel current = m_dataSource->getViewModel(FieldAccessPath::field(viewModel->linkName()));
    if (!current) return {};
    auto screen = m_view.lock();
    // clearError stands first in the condition, so the stored error goes even when the screen no
    // longer exists. The empty update pair lets row heights settle without reloading a cell.
    if (m_dataSource->clearError(FieldAccessPath::field(current->linkName())) && screen) {
        screen->beginUpdates();
        screen->endUpdates();
    }
    if (screen) screen->hideDisabledBanner(true);
    return current;
}

// The request carries this presenter as a shared delegate, so the presenter must already be owned
// by a shared_ptr; shared_from_this throws otherwise.
MediaRequest FormPresenter::mediaRequest(const FieldViewModel& field, MediaRequest::Action action,
                                         const View& view) {
    return MediaRequest{field, action, view,
                        std::static_pointer_cast<FormMediaManagerDelegate>(shared_from_this())};
}

// Answers false for a field that is neither AR nor media, without touching the router. Unlike the
// tap handlers below, it does no lookup and clears no error itself: the field is passed on as
// given.
bool FormPresenter::openMediaInput(FieldRef current, const View& view) {
    if (!current.as<ARViewModel>() && !current.as<MediaFieldViewModelProtocol>()) return false;
    m_router->presentMediaController(mediaRequest(current, MediaRequest::Sheet{}, view));
    return true;
}

void FormPresenter::mediaInputTapped(FieldRef viewModel, MediaInputType type, const View& view) {
    const FieldViewModel current = prepareTap(viewModel);
    if (current) m_router->presentMediaController(mediaRequest(current, type, view));
}

void FormPresenter::mediaOutputTapped(FieldRef viewModel, MediaOutputType type, const View& view) {
    const FieldViewModel current = prepareTap(viewModel);
    if (current) m_router->presentMediaController(mediaRequest(current, type, view));
}

// The single sequence behind storing and deleting media: no media means a deletion. The order is
// data source, screen, dependent OCR fields, then the engine. The path must name an existing
// field, because its kind is read from the lookup without a test; the upload and delete methods
// below check that first.
void FormPresenter::storeMedia(const FieldAccessPath& path, const std::optional<MediaMetaData>& media,
                               const std::optional<RIRavaRodidirov::Bytes>& scribbledData,
                               const RecordLimit* duration, const ImageViewModel* ocrSource) {
    // A file without its bytes is nothing to show, keep or send.
    if (media && !media->data) return;
    const auto kind = m_dataSource->getViewModel(path)->fieldType();
    const auto state = media ? media->dataState(kind) : MediaDataState::empty;
    // A length is passed on only together with a file, so a deletion stores none. The argument
    // before the scribbled bytes is the annotation, left out here; reset is the method that
    // supplies one.
    const auto position = m_dataSource->updateMediaChanges(
        path, media, state, media && duration ? std::optional<RecordLimit>(*duration) : std::nullopt,
        std::nullopt, scribbledData);
    // The row is reloaded after the data source has changed and before the engine is needed, so
    // the screen follows the edit even when there is no interactor.
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    if (ocrSource) removeOCRFieldsValue(*ocrSource);
    if (!m_interactor) return;
    // The form holds the file before its upload starts, so a submission
    // meanwhile (or offline) finds the field filled and waits for the upload;
    // the save also drops the field's earlier upload watcher.
    m_interactor->saveChanges(path, mediaFormValue(kind, media));
    // A deletion skips the upload but still gets the save above and the on-user-input work and
    // rules below.
    if (media && media->data)
        m_interactor->uploadData(path, media->fileNameWithExtension, *media->data, std::nullopt);
    m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(path.fieldLinkName());
}

// The scribbled bytes reach the data source alone: neither the saved form value nor the upload
// includes them.
void FormPresenter::upload(const MediaMetaData& image,
                           const std::optional<RIRavaRodidirov::Bytes>& scribbledData,
                           const ImageViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, image, scribbledData);
}

// Of the deletions here, this one alone passes an OCR source, so the fields linked to the picture
// are emptied along with it.
void FormPresenter::deleteImage(const ImageViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, std::nullopt, std::nullopt, nullptr, &viewModel);
}

// Collects link names from the custom models and from the engine, empties those text fields, then
// makes one reload and one save for the whole batch. It starts no rules or on-user-input work for
// the emptied fields.
void FormPresenter::removeOCRFieldsValue(const ImageViewModel& viewModel) {
    std::vector<std::string> linkNames;
    // The custom models' fields count only when every model lists link names.
    if (viewModel.customOCRmodelsDict && !viewModel.customOCRmodelsDict->empty()) {
        std::vector<std::string> custom;
        bool allLists = true;
        for (const auto& [model, filled] : *viewModel.customOCRmodelsDict) {
            const auto* names = filled.arrayValue();
            if (!names) allLists = false;
            // The conditional yields a temporary array that the range-for keeps alive for the
            // whole loop. A model without a list gives zero rounds, and the flag set above already
            // rules the custom names out.
            for (const auto& name : names ? *names : RIRavaRodidirov::JSONValue::Array{}) {
                if (const auto* text = name.stringValue())
                    custom.push_back(*text);
                else
                    allLists = false;
            }
        }
        // If one model lists two names and another holds a plain string, allLists ends false and
        // the two valid names are dropped as well; the standard names below are still added.
        if (allLists) linkNames = std::move(custom);
    }
    if (m_interactor) {
        const auto standard =
            m_interactor->standardOCRFieldsTobeRemoved(FieldAccessPath::field(viewModel.linkName()));
        linkNames.insert(linkNames.end(), standard.begin(), standard.end());
    }
    // The three lists grow together, one entry per changed field, so paths[i] and values[i]
    // describe the same field when they are saved.
    std::vector<ViewModelColumnPosition> positions;
    std::vector<FieldAccessPath> paths;
    std::vector<RIRavaRodidirov::InputValues> values;
    for (const auto& linkName : linkNames) {
        const auto path = FieldAccessPath::field(linkName);
        const auto change = m_dataSource->updateTextChanges(
            path, std::nullopt, {.makeErrorChanges = false, .makeOnUserInputChanges = false});
        // A link name for which the data source gives no position is left out of both the reload
        // and the save.
        if (!change.position) continue;
        positions.push_back(*change.position);
        paths.push_back(path);
        values.emplace_back(RIRavaRodidirov::TextFieldValue{});
    }
    if (positions.empty()) return;
    if (auto screen = m_view.lock()) screen->reload(positions, true);
    if (m_interactor) m_interactor->saveChanges(paths, values);
}

void FormPresenter::upload(const MediaMetaData& file, const FileUploadViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, file, std::nullopt);
}

void FormPresenter::deleteFile(const FileUploadViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, std::nullopt, std::nullopt);
}

void FormPresenter::upload(const MediaMetaData& signature, const SignatureViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, signature, std::nullopt);
}

void FormPresenter::deleteSignature(const SignatureViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, std::nullopt, std::nullopt);
}

// The audio is stored even when its length is unknown; storeMedia then gets a null pointer.
void FormPresenter::upload(const MediaMetaData& audio, double duration, const AudioViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    // A length that is no number of seconds is stored as unknown.
    const auto length = RecordLimit::fromDuration(duration);
    // The pointer refers to a local, which is enough because storeMedia copies the limit before it
    // returns.
    storeMedia(path, audio, std::nullopt, length ? &*length : nullptr);
}

void FormPresenter::deleteAudio(const AudioViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, std::nullopt, std::nullopt);
}

void FormPresenter::upload(const MediaMetaData& video, double duration, const VideoViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    const auto length = RecordLimit::fromDuration(duration);
    storeMedia(path, video, std::nullopt, length ? &*length : nullptr);
}

void FormPresenter::deleteVideo(const VideoViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    storeMedia(path, std::nullopt, std::nullopt);
}

void FormPresenter::arOutputTapped(FieldRef viewModel, AROutputType type, const View& view) {
    if (!viewModel) return;
    const FieldViewModel current = m_dataSource->getViewModel(FieldAccessPath::field(viewModel->linkName()));
    // Only an AR field loses its error and the banner.
    if (!current.as<ARViewModel>()) return;
    // Called for its effects alone, since the lookup above has already found the field.
    prepareTap(current);
    m_router->presentMediaController(mediaRequest(current, type, view));
}

// Answers at once from the cache, or with nullopt while nothing is there. A thumbnail that arrives
// later is not returned to this caller: arThumbnailArrived reloads the cells, and their next ask
// finds it cached.
std::optional<Foundation::Data> FormPresenter::downloadARThumbnail(const ARViewModel& viewModel) {
    if (!viewModel.model) return std::nullopt;
    // The id is copied because the callback may run after the view model reference has ended.
    const std::string id = viewModel.model->id;
    if (!m_arThumbnails) m_arThumbnails = std::make_shared<ARThumbnailDownloads>();
    if (auto data = m_arThumbnails->data(id)) return data;
    // Nothing would ever end a download without an engine: start none, so a
    // later ask (with an engine) still may.
    if (!m_interactor || !m_arThumbnails->begin(id)) return std::nullopt;
    // A weak reference keeps a running download from prolonging the presenter's life; if the form
    // has closed, the result is dropped.
    std::weak_ptr<FormPresenter> weak = weak_from_this();
    m_interactor->downloadARModelThumbnail(
        *viewModel.model, FieldAccessPath::field(viewModel.linkName()),
        [weak, id](RIRavaRodidirov::Result<Foundation::Data> result) {
            std::optional<Foundation::Data> data;
            // A failure travels on as empty data instead of ending here, so that
            // arThumbnailArrived can still mark the download as finished.
            if (result) data = std::move(*result);
            // The cache and the table live on the main thread.
            Dispatch::DispatchQueue::main().async([weak, id, data = std::move(data)] {
                if (auto self = weak.lock()) self->arThumbnailArrived(id, data);
            });
        });
    return std::nullopt;
}

void FormPresenter::arThumbnailArrived(const std::string& modelId,
                                       const std::optional<Foundation::Data>& data) {
    if (!m_arThumbnails) return;
    // A failure forgets the model: the next time a cell asks, it is tried again.
    m_arThumbnails->finished(modelId, data);
    if (!data) return;
    // Every shown field of that model gets it, not only the one that asked.
    const auto& sections = m_dataSource->filteredViewModelLibrary().sections;
    // The search covers the filtered library, so a field filtered out is not reloaded now.
    std::vector<ViewModelColumnPosition> positions;
    for (const auto& section : sections) {
        for (const FieldViewModel& field : section.fieldsInSection) {
            const auto* ar = field.as<ARViewModel>();
            // Fields are matched by model id, not link name: with three AR fields showing models
            // A, B and A, the arrival of A reloads the first and the third.
            if (!ar || !ar->model || ar->model->id != modelId) continue;
            if (auto position = columnPosition(sections, FieldAccessPath::field(field->linkName())))
                positions.push_back(*position);
        }
    }
    if (auto screen = m_view.lock(); screen && !positions.empty()) screen->reloadValuesForCells(positions);
}

// In regular mode a changed height relayouts just the field's own cell; in other modes the whole
// screen goes through an update pass. The height goes to the data source either way, even without
// a screen.
void FormPresenter::didLoad(FieldRef viewModel, UIKit::CGFloat height) {
    if (!viewModel) return;
    const auto path = FieldAccessPath::field(viewModel->linkName());
    auto screen = m_view.lock();
    if (screen && screen->viewMode() == FormViewMode::regular) {
        // The data source answers the place even for an unchanged height; a
        // relayout then would only make the content report again.
        const auto before = storedWebViewHeight(m_dataSource->getViewModel(path));
        const auto position = m_dataSource->updateWebViewChanges(path, height);
        const auto after = storedWebViewHeight(m_dataSource->getViewModel(path));
        // If 120 was stored and is still stored after the update, nothing happens. A first height,
        // going from nullopt to 120, differs and triggers the relayout.
        if (position && after && !(before == after)) screen->reloadWebViewHeightForCells({*position});
        return;
    }
    // The height is written between the two calls, so the layout pass that ends the update already
    // works with the new value. No comparison is made on this path.
    if (screen) screen->beginUpdates();
    m_dataSource->updateWebViewChanges(path, height);
    if (screen) screen->endUpdates();
}

}  // namespace plexora
