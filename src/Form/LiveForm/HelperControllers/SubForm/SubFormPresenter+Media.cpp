// Taps on a row's media fields open their managers; files the managers hand
// back (captured, picked, linked, dropped, annotated) and the ones they
// remove reach the row at once, and the owner gets the value, which starts
// its upload. Downloads and marks the owner finished come back here.
#include "Form/LiveForm/HelperControllers/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FormRouter.h"
#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "SectionList/Utils/FolderName.h"

#include "Base/WeakCallback.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// --- Taps and drops ------------------------------------------------------------------------

FieldViewModel SubFormPresenter::prepareMediaTap(FieldRef viewModel) {
    // An empty field, or one without a path in this row, gives an empty model back, which both tap
    // handlers read as a reason to open nothing.
    const auto path = viewModel ? rowFieldPath(*viewModel) : std::nullopt;
    if (!path) return {};
    // The error is cleared as soon as the field is tapped, whether or not the user then picks a
    // file.
    clearRowError(*path, true);
    return viewModel;
}

MediaRequest SubFormPresenter::mediaRequest(const FieldViewModel& field, MediaRequest::Action action,
                                            const View& view) {
    // The presenter names itself as the manager's delegate, which is how picked files come back to
    // the upload, reset and delete methods below. shared_from_this needs a presenter that is
    // already owned by a shared_ptr, so this cannot run from its constructor.
    return MediaRequest{field, action, view,
                        std::static_pointer_cast<FormMediaManagerDelegate>(shared_from_this())};
}

// Audio and signature fields have no typed inputs: their cells open them
// without a type, and the router opens nothing for one.
void SubFormPresenter::mediaInputTapped(FieldRef viewModel, MediaInputType type, const View& view) {
    const FieldViewModel field = prepareMediaTap(viewModel);
    if (field && m_router) m_router->fieldScreens().presentMediaController(mediaRequest(field, type, view));
}

void SubFormPresenter::mediaOutputTapped(FieldRef viewModel, MediaOutputType type, const View& view) {
    const FieldViewModel field = prepareMediaTap(viewModel);
    if (field && m_router) m_router->fieldScreens().presentMediaController(mediaRequest(field, type, view));
}

// The dropped file takes the road of a picked one; its marks are not kept.
void SubFormPresenter::dropMedia(const MediaMetaData& media, const std::optional<RecordLimit>& duration,
                                 const std::optional<std::unordered_map<std::string, std::any>>&,
                                 const MediaFieldViewModelProtocol& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    // The drop target is cleared before the file is examined, so it also goes when the drop is
    // then refused.
    clearDropTarget(*path);
    // A recording without its length is not taken: its limit could not be checked.
    const double seconds = duration ? duration->minutes * 60.0 + duration->seconds : 0;
    // The field type picks the branch and the cast confirms it; a model whose class does not match
    // its type takes no file.
    switch (viewModel.fieldType()) {
        case rr::FieldType::image:
            if (const auto* image = dynamic_cast<const ImageViewModel*>(&viewModel))
                upload(media, std::nullopt, *image);
            break;
        case rr::FieldType::fileUpload:
            if (const auto* file = dynamic_cast<const FileUploadViewModel*>(&viewModel)) upload(media, *file);
            break;
        case rr::FieldType::audio:
            // The zero used for a missing length never gets through, because duration is tested
            // here. A length of 1 minute 30 seconds is passed on as 90.0.
            if (const auto* audio = dynamic_cast<const AudioViewModel*>(&viewModel); audio && duration)
                upload(media, seconds, *audio);
            break;
        case rr::FieldType::video:
            if (const auto* video = dynamic_cast<const VideoViewModel*>(&viewModel); video && duration)
                upload(media, seconds, *video);
            break;
        default:
            break;
    }
}

// --- Files from the managers -------------------------------------------------------------------

void SubFormPresenter::storeRowFile(const FieldViewModelProtocol& viewModel, const MediaMetaData& file,
                                    MediaDataState state, const std::optional<RecordLimit>& duration,
                                    const std::optional<rr::Bytes>& scribbledData) {
    // All upload overloads that carry a file end here. The row is changed and redrawn first, then
    // the owner gets the same bytes as a field value, so the user sees the file without waiting
    // for the upload.
    const auto path = rowFieldPath(viewModel);
    // The file's name becomes its source path: one that leaves its folder is refused.
    if (!path || !isFolderName(file.fileNameWithExtension)) return;
    // The data source answers with the table row to redraw. When it has none, nothing is reloaded,
    // but the owner is still given the value below.
    if (const auto place = m_dataSource->updateMediaChanges(*path, file, state, duration, {}, scribbledData))
        reloadView({*place}, true);
    auto owner = m_delegate.lock();
    // The owner is held weakly; once it is gone the row keeps showing the file, but no value is
    // sent on.
    if (!owner) return;
    // The file's name is what the owner uploads the bytes under.
    if (viewModel.fieldType() == rr::FieldType::image) {
        // Images have their own value type because they also carry a thumbnail. For the other
        // kinds the preview is not part of the value sent to the owner.
        rr::ImageFieldValue value;
        value.fileData = file.data;
        value.thumbnailData = file.previewData;
        value.fileName = file.fileNameWithExtension;
        // Until the owner reports a path through uploadedData, the file name doubles as the source
        // path: a file named photo.jpg is sent with photo.jpg in both fields.
        value.sourcePath = file.fileNameWithExtension;
        owner->update(value, *path, true, true);
        return;
    }
    rr::MediaFieldValue value;
    value.fileData = file.data;
    value.fileName = file.fileNameWithExtension;
    value.sourcePath = file.fileNameWithExtension;
    owner->update(value, *path, true, true);
}

void SubFormPresenter::upload(const MediaMetaData& image, const std::optional<rr::Bytes>& scribbledData,
                              const ImageViewModel& viewModel) {
    // Of the upload overloads only this one passes scribbled data on to the row.
    storeRowFile(viewModel, image, MediaDataState::image, std::nullopt, scribbledData);
}

void SubFormPresenter::upload(const MediaMetaData& signature, const SignatureViewModel& viewModel) {
    storeRowFile(viewModel, signature, MediaDataState::image, std::nullopt, std::nullopt);
}

void SubFormPresenter::upload(const MediaMetaData& file, const FileUploadViewModel& viewModel) {
    // A file that comes with a preview is shown as a picture, and one without is shown in the
    // native state.
    storeRowFile(viewModel, file, file.previewData ? MediaDataState::image : MediaDataState::native,
                 std::nullopt, std::nullopt);
}

void SubFormPresenter::upload(const MediaMetaData& audio, double duration, const AudioViewModel& viewModel) {
    // The length arrives in seconds and is turned back into a RecordLimit, the form storeRowFile
    // hands to the data source.
    storeRowFile(viewModel, audio, MediaDataState::native, RecordLimit::fromDuration(duration), std::nullopt);
}

void SubFormPresenter::upload(const MediaMetaData& video, double duration, const VideoViewModel& viewModel) {
    storeRowFile(viewModel, video, MediaDataState::native, RecordLimit::fromDuration(duration), std::nullopt);
}

void SubFormPresenter::upload(const std::string& urlString, const ImageViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    // The row is told of the URL before any bytes exist. They follow later through urlImage, or
    // the failure through urlImageDownLoadFailed.
    if (const auto place = m_dataSource->updateImageUrlChanges(*path, urlString)) reloadView({*place}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    rr::ImageFieldValue value;
    value.sourcePath = urlString;
    // The owner receives the URL as source path, without bytes or a file name, before it is asked
    // to download, so the value is in place when the result comes.
    owner->update(value, *path, true, true);
    owner->downloadUrlImage(*path, urlString);
}

void SubFormPresenter::reset(const MediaMetaData& image, const std::optional<rr::JSONDictionary>& annotation,
                             const ImageViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    // The picture keeps the path it had: read before the store names the
    // field after the new file.
    const FieldViewModel before = m_dataSource->getViewModel(*path);
    const auto* media = before.as<MediaFieldViewModelProtocol>();
    // The path stays empty when the row shows no media field under this name, and the value below
    // is then sent without one.
    const std::optional<std::string> sourcePath = media ? media->sourcePath() : std::nullopt;
    // The annotation goes to the row together with the new picture, so that both change in one
    // redraw. No scribbled data is passed.
    if (const auto place = m_dataSource->updateMediaChanges(*path, image, MediaDataState::image, std::nullopt,
                                                            annotation, std::nullopt))
        reloadView({*place}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    rr::ImageFieldValue value;
    value.fileData = image.data;
    value.thumbnailData = image.previewData;
    value.annotationInfo = SubFormDataSource::storedAnnotation(annotation);
    // Named, so the owner uploads it: a value without a name would replace
    // the row's stored file by a picture that never leaves the device.
    value.fileName = image.fileNameWithExtension;
    // Name and path differ on purpose here, unlike in storeRowFile. A field stored under a.jpg
    // that gets an annotated picture named b.jpg is sent with file name b.jpg and source path
    // a.jpg.
    value.sourcePath = sourcePath;
    owner->update(value, *path, true, true);
}

void SubFormPresenter::downloadAnnotationInfo(const ImageViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    // Nothing is returned here; the marks and the picture they belong to arrive later through
    // annotatedInfo.
    if (auto owner = m_delegate.lock(); owner && path) owner->downloadAnnotationInfo(*path);
}

// --- Removal ---------------------------------------------------------------------------------

void SubFormPresenter::removeRowFile(const FieldViewModelProtocol& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    // No file together with the empty state is what removes the media from the row; the remaining
    // arguments are empty because nothing is left to describe.
    if (const auto place =
            m_dataSource->updateMediaChanges(*path, std::nullopt, MediaDataState::empty, {}, {}, {}))
        reloadView({*place}, true);
    if (viewModel.fieldType() == rr::FieldType::image) {
        // The recognised texts are emptied before the owner gets the empty image value, because
        // the owner is asked in there which standard fields belong to this image.
        removeOCRFieldsValue(viewModel);
        if (auto owner = m_delegate.lock()) owner->update(rr::ImageFieldValue{}, *path, true, true);
        return;
    }
    // Removal is sent as a default value of the field's own kind, so the owner handles it through
    // the same update call as a new file.
    if (auto owner = m_delegate.lock()) owner->update(rr::MediaFieldValue{}, *path, true, true);
}

void SubFormPresenter::deleteImage(const ImageViewModel& viewModel) {
    removeRowFile(viewModel);
}
void SubFormPresenter::deleteSignature(const SignatureViewModel& viewModel) {
    removeRowFile(viewModel);
}
void SubFormPresenter::deleteAudio(const AudioViewModel& viewModel) {
    removeRowFile(viewModel);
}
void SubFormPresenter::deleteVideo(const VideoViewModel& viewModel) {
    removeRowFile(viewModel);
}
void SubFormPresenter::deleteFile(const FileUploadViewModel& viewModel) {
    removeRowFile(viewModel);
}

// The row's fields that text recognition filled from the removed image are emptied.
void SubFormPresenter::removeOCRFieldsValue(const FieldViewModelProtocol& image) {
    // Without a sub-form and a record there is no row whose fields could be emptied.
    if (!m_dataSource->subFormViewModel || !m_dataSource->record) return;
    const auto imagePath = rowFieldPath(image);
    if (!imagePath) return;
    // A missing owner does not end the work: the fields named by the custom models are still
    // emptied in the row, only the standard ones cannot be looked up.
    auto owner = m_delegate.lock();
    std::vector<std::string> linkNames;
    // Custom models first, each a list of the link names it fills.
    if (const auto* held = dynamic_cast<const ImageViewModel*>(&image); held && held->customOCRmodelsDict) {
        std::vector<std::string> custom;
        // The custom models count all together or not at all. If one model maps to the list a, b
        // and another to a plain text, the flag turns false and neither a nor b is taken over.
        bool allLists = true;
        for (const auto& [model, filled] : *held->customOCRmodelsDict) {
            const auto* names = filled.arrayValue();
            if (!names) allLists = false;
            // A model without a list is replaced by an empty array, so the loop simply does not
            // run for it. The array chosen here lives until the loop ends.
            for (const auto& name : names ? *names : rr::JSONValue::Array{})
                if (const auto* text = name.stringValue())
                    custom.push_back(*text);
                else
                    allLists = false;
        }
        if (allLists) linkNames = std::move(custom);
    }
    if (owner) {
        const auto standard = owner->standardOCRFieldsTobeRemoved(*imagePath);
        // The standard names are added to the custom ones and do not replace them, so an image
        // read by both kinds has both sets emptied.
        linkNames.insert(linkNames.end(), standard.begin(), standard.end());
    }
    std::vector<Foundation::IndexPath> emptied;
    for (const auto& linkName : linkNames) {
        // The path reuses the image's own sub-form and entry, which keeps the emptying inside this
        // row even when other rows have fields with the same link names.
        const auto path = rowPath(imagePath->subFormLinkName(), imagePath->entryId(), linkName);
        // No text removes the value, and the default options leave both the error changes and the
        // on-user-input changes off, since the user typed nothing.
        const auto change = m_dataSource->updateTextChanges(path, std::nullopt, {});
        // A name without a table row is skipped altogether, so the owner is not told to empty it
        // either.
        if (!change.indexPath) continue;
        emptied.push_back(*change.indexPath);
        if (owner) owner->update(rr::TextFieldValue{}, path, false, false);
    }
    // The rows are collected and reloaded once, after every field has its final value.
    reloadView(emptied, true);
}

// --- What the owner downloaded or uploaded ------------------------------------------------------

// Another sub-form's result is dropped, and so is another row's: the data
// source finds a field by its link name alone.
void SubFormPresenter::applyOwnerResult(const SubFormViewModel& subForm,
                                        const std::function<std::optional<Foundation::IndexPath>()>& store) {
    // The store step is passed as a function so that this test comes before it: a result for
    // another sub-form never touches the data source. It runs before this method returns, which is
    // why the callers may capture their arguments by reference.
    if (!isOwnSubForm(subForm)) return;
    if (const auto place = store()) reloadView({*place}, true);
}

void SubFormPresenter::media(const rr::Bytes& data, const Path& path, const std::string& sourcePath,
                             const SubFormViewModel& subForm) {
    // The path is tested against the open row first, because a late download can arrive after the
    // user has moved on to a different entry.
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm,
                     [&] { return m_dataSource->updateMediaDownloadChanges(path, data, sourcePath); });
}

void SubFormPresenter::mediaDownLoadFailed(const Path& path, const std::string& sourcePath,
                                           const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    // A failure is stored in the row and redrawn like a success, with the source path that failed.
    applyOwnerResult(subForm,
                     [&] { return m_dataSource->updateMediaDownloadFailedChanges(path, sourcePath); });
}

void SubFormPresenter::mediaDownLoadSourcePathEmpty(const Path& path, const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm, [&] {
        // A field without a source path ends in the same empty state as a removed file. The owner
        // gets no update in return, since the news came from it.
        return m_dataSource->updateMediaChanges(path, std::nullopt, MediaDataState::empty, std::nullopt,
                                                std::nullopt, std::nullopt);
    });
}

void SubFormPresenter::uploadedData(const Path& path, const std::string& sourcePath,
                                    const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    // Only the new path is handed over; the bytes were already given to the row when the file was
    // stored.
    applyOwnerResult(subForm, [&] { return m_dataSource->updateMediaSourcePathChanges(path, sourcePath); });
}

void SubFormPresenter::urlImage(const rr::Bytes& data, const Path& path, const std::string& urlString,
                                const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    // This overload takes the downloaded bytes, while the one used when the URL was entered takes
    // the URL alone.
    applyOwnerResult(subForm, [&] { return m_dataSource->updateImageUrlChanges(path, data, urlString); });
}

void SubFormPresenter::urlImageDownLoadFailed(const Path& path, const std::string& urlString,
                                              const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm, [&] { return m_dataSource->updateImageUrlFailedChanges(path, urlString); });
}

void SubFormPresenter::annotatedInfo(const Path& path, const std::optional<rr::JSONDictionary>& annotation,
                                     const rr::Bytes& imageData, const SubFormViewModel& subForm) {
    // The sub-form is tested here although applyOwnerResult tests it too, because the annotation
    // screen below is updated outside that call and must not receive another sub-form's marks.
    if (!isForOpenRow(path) || !isOwnSubForm(subForm)) return;
    const SubFormDataSource::AnnotationHelper helper{annotation, imageData};
    applyOwnerResult(subForm, [&] { return m_dataSource->updateImageAnnotation(helper, path); });
    // An annotation screen open on this very field shows the downloaded marks.
    if (!m_router) return;
    auto& manager = m_router->fieldScreens().imageManager();
    const auto* image = manager.viewModel.as<ImageViewModel>();
    // The link name is enough to compare, since the path is already known to belong to the open
    // row. A screen open on another image of the row, say photo2 when the marks are for photo1, is
    // left alone.
    if (image && image->linkName() == path.fieldLinkName())
        manager.reload(FormImageAnnotation{annotation, imageData});
}

// --- AR models ---------------------------------------------------------------------------------

void SubFormPresenter::storeRowARModel(const ARViewModel& viewModel, const std::optional<rr::ARModel>& model,
                                       const std::vector<rr::ARTag>& annotation) {
    // Choosing and deleting a model both come through here, the deletion as no model with an empty
    // list of tags.
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    if (const auto place = m_dataSource->updateARChanges(*path, model, annotation))
        reloadView({*place}, true);
    // The field is read again after the store, so the saturation sent to the owner is the one the
    // row holds now; the caller's view model serves only when the row has no such field.
    const FieldViewModel stored = m_dataSource->getViewModel(*path);
    const auto* held = stored.as<ARViewModel>();
    const rr::ARSaturation saturation = held ? held->saturation : viewModel.saturation;
    if (auto owner = m_delegate.lock())
        owner->update(rr::ARFieldValue{model, annotation, saturation}, *path, true, true);
}

void SubFormPresenter::showARLimitationBanner() {
    if (auto screen = m_view.lock()) screen->showARLimitationBanner();
}

void SubFormPresenter::didSelect(const rr::ARModel& model, const std::vector<rr::ARTag>& annotation,
                                 const ARViewModel& viewModel) {
    storeRowARModel(viewModel, model, annotation);
}

void SubFormPresenter::deleteARModel(const ARViewModel& viewModel) {
    // The saturation still travels with the value, so deleting the model does not reset it.
    storeRowARModel(viewModel, std::nullopt, {});
}

void SubFormPresenter::arOutputTapped(FieldRef viewModel, AROutputType type, const View& view) {
    // An empty reference or a field that is not an AR field gives no path, and the tap then ends
    // without clearing an error or opening a screen.
    const auto* ar = viewModel.as<ARViewModel>();
    const auto path = ar ? rowFieldPath(*ar) : std::nullopt;
    if (!path) return;
    clearRowError(*path, true);
    m_router->fieldScreens().presentMediaController(mediaRequest(viewModel, type, view));
}

std::optional<Foundation::Data> SubFormPresenter::downloadARThumbnail(const ARViewModel& viewModel) {
    if (!viewModel.model) return std::nullopt;
    const auto path = rowFieldPath(viewModel);
    if (!path) return std::nullopt;
    const std::string id = viewModel.model->id;
    // The store of thumbnails is made on first need, so a row without AR models never creates one.
    if (!m_arThumbnails) m_arThumbnails = std::make_unique<ARThumbnailDownloads>();
    // A thumbnail that is already held is returned directly, and this is how the cell gets its
    // image after the reload below.
    if (auto data = m_arThumbnails->data(id)) return data;
    // Marked only once a download is really asked for: without the owner
    // nothing would ever end it, and the thumbnail would never come.
    auto owner = m_delegate.lock();
    if (!owner || !m_arThumbnails->begin(id)) return std::nullopt;
    // Identifier and link name are copied because the callback can run long after the view model
    // reference has ended.
    const std::string linkName = viewModel.linkName();
    // The callback is built on a weak pointer, so a pending download does not keep a closed row
    // editor alive.
    owner->downloadThumbnail(
        *viewModel.model, *path,
        Base::weakCallback(weak_from_this(),
                           [id, linkName](SubFormPresenter& self, rr::Result<Foundation::Data> result) {
                               std::optional<Foundation::Data> data;
                               if (result) data = std::move(*result);
                               // This is called for a failure too, with no data, so that the mark
                               // set by begin is ended in either case.
                               self.m_arThumbnails->finished(id, data);
                               // After a failure the cell is not reloaded: it would ask for the
                               // thumbnail again at once, and a lasting failure would turn into an
                               // endless round of requests.
                               if (!data) return;
                               // The reloaded cell asks again and now gets the image.
                               if (const auto place = self.m_dataSource->indexPath(linkName))
                                   if (auto screen = self.m_view.lock()) screen->reloadRows({*place}, false);
                           }));
    // The first request answers with nothing, and the image appears only once the callback has
    // reloaded the row.
    return std::nullopt;
}

void SubFormPresenter::fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) {
    const auto path = rowFieldPath(viewModel);
    // A library already present is handed over at once, without the owner. A field without a path
    // also gets its answer here, possibly an empty library, because there is no path to ask the
    // owner with.
    if (!viewModel.arLibrary.empty() || !path) {
        if (completion) completion(viewModel.arLibrary);
        return;
    }
    if (auto owner = m_delegate.lock()) owner->fetchARSets(*path, std::move(completion));
}

void SubFormPresenter::downloadARMarkers(const ARViewModel& viewModel,
                                         Interactor::ARMarkersCompletion completion) {
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path) owner->downloadARMarkers(*path, std::move(completion));
}

void SubFormPresenter::downloadARAsset(const rr::ARModel& model, const ARViewModel& viewModel,
                                       Interactor::ARDataCompletion completion) {
    // The model is a separate argument because it need not be the one the field holds; the path
    // only tells the owner which field is asking.
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path)
        owner->downloadARAsset(model, *path, std::move(completion));
}

void SubFormPresenter::downloadThumbnail(const rr::ARModel& model, const ARViewModel& viewModel,
                                         Interactor::ARDataCompletion completion) {
    const auto path = rowFieldPath(viewModel);
    // Unlike downloadARThumbnail this keeps nothing and marks nothing: each call goes to the
    // owner, and the result goes straight to the caller's completion without a row being reloaded.
    if (auto owner = m_delegate.lock(); owner && path)
        owner->downloadThumbnail(model, *path, std::move(completion));
}

}  // namespace plexora
