// Files the field managers hand back for a row (captured, picked, linked,
// annotated) and the ones they remove: the row takes each at once and the
// owner gets the value, which starts its upload.
#include "Form/LiveForm/HelperControllers/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FormRouter.h"
#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "SectionList/Utils/FolderName.h"

#include "Base/WeakCallback.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

void SubFormPresenter::storeRowFile(const FieldViewModelProtocol& viewModel, const MediaMetaData& file,
                                    MediaDataState state, const std::optional<RecordLimit>& duration,
                                    const std::optional<rr::Bytes>& scribbledData) {
    const auto path = rowFieldPath(viewModel);
    // The file's name becomes its source path: one that leaves its folder is refused.
    if (!path || !isFolderName(file.fileNameWithExtension)) return;
    if (const auto place = m_dataSource->updateMediaChanges(*path, file, state, duration, {}, scribbledData))
        reloadView({*place}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    if (viewModel.fieldType() == rr::FieldType::image) {
        rr::ImageFieldValue value;
        value.fileData = file.data;
        value.thumbnailData = file.previewData;
        value.sourcePath = file.fileNameWithExtension;
        owner->update(value, *path, true, true);
        return;
    }
    rr::MediaFieldValue value;
    value.fileData = file.data;
    value.sourcePath = file.fileNameWithExtension;
    owner->update(value, *path, true, true);
}

void SubFormPresenter::upload(const MediaMetaData& image, const std::optional<rr::Bytes>& scribbledData,
                              const ImageViewModel& viewModel) {
    storeRowFile(viewModel, image, MediaDataState::image, std::nullopt, scribbledData);
}

void SubFormPresenter::upload(const MediaMetaData& signature, const SignatureViewModel& viewModel) {
    storeRowFile(viewModel, signature, MediaDataState::image, std::nullopt, std::nullopt);
}

void SubFormPresenter::upload(const MediaMetaData& file, const FileUploadViewModel& viewModel) {
    storeRowFile(viewModel, file, file.previewData ? MediaDataState::image : MediaDataState::native,
                 std::nullopt, std::nullopt);
}

void SubFormPresenter::upload(const MediaMetaData& audio, double duration, const AudioViewModel& viewModel) {
    storeRowFile(viewModel, audio, MediaDataState::native, RecordLimit::fromDuration(duration), std::nullopt);
}

void SubFormPresenter::upload(const MediaMetaData& video, double duration, const VideoViewModel& viewModel) {
    storeRowFile(viewModel, video, MediaDataState::native, RecordLimit::fromDuration(duration), std::nullopt);
}

void SubFormPresenter::upload(const std::string& urlString, const ImageViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    if (const auto place = m_dataSource->updateImageUrlChanges(*path, urlString)) reloadView({*place}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    rr::ImageFieldValue value;
    value.sourcePath = urlString;
    owner->update(value, *path, true, true);
    owner->downloadUrlImage(*path, urlString);
}

// --- Removal ---------------------------------------------------------------------------------

void SubFormPresenter::removeRowFile(const FieldViewModelProtocol& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    if (const auto place =
            m_dataSource->updateMediaChanges(*path, std::nullopt, MediaDataState::empty, {}, {}, {}))
        reloadView({*place}, true);
    if (viewModel.fieldType() == rr::FieldType::image) {
        removeOCRFieldsValue(viewModel);
        if (auto owner = m_delegate.lock()) owner->update(rr::ImageFieldValue{}, *path, true, true);
        return;
    }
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
    if (!m_dataSource->subFormViewModel || !m_dataSource->record) return;
    const auto imagePath = rowFieldPath(image);
    if (!imagePath) return;
    auto owner = m_delegate.lock();
    std::vector<std::string> linkNames;
    // Custom models first, each a list of the link names it fills.
    if (const auto* held = dynamic_cast<const ImageViewModel*>(&image); held && held->customOCRmodelsDict) {
        std::vector<std::string> custom;
        bool allLists = true;
        for (const auto& [model, filled] : *held->customOCRmodelsDict) {
            const auto* names = filled.arrayValue();
            if (!names) allLists = false;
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
        linkNames.insert(linkNames.end(), standard.begin(), standard.end());
    }
    std::vector<Foundation::IndexPath> emptied;
    for (const auto& linkName : linkNames) {
        const auto path = rowPath(imagePath->subFormLinkName(), imagePath->entryId(), linkName);
        const auto change = m_dataSource->updateTextChanges(path, std::nullopt, {});
        if (!change.indexPath) continue;
        emptied.push_back(*change.indexPath);
        if (owner) owner->update(rr::TextFieldValue{}, path, false, false);
    }
    reloadView(emptied, true);
}

// --- AR models ---------------------------------------------------------------------------------

void SubFormPresenter::storeRowARModel(const ARViewModel& viewModel, const std::optional<rr::ARModel>& model,
                                       const std::vector<rr::ARTag>& annotation) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    if (const auto place = m_dataSource->updateARChanges(*path, model, annotation))
        reloadView({*place}, true);
    const FieldViewModel stored = m_dataSource->getViewModel(*path);
    const auto* held = stored.as<ARViewModel>();
    const rr::ARSaturation saturation = held ? held->saturation : viewModel.saturation;
    if (auto owner = m_delegate.lock())
        owner->update(rr::ARFieldValue{model, annotation, saturation}, *path, true, true);
}

void SubFormPresenter::didSelect(const rr::ARModel& model, const std::vector<rr::ARTag>& annotation,
                                 const ARViewModel& viewModel) {
    storeRowARModel(viewModel, model, annotation);
}

void SubFormPresenter::deleteARModel(const ARViewModel& viewModel) {
    storeRowARModel(viewModel, std::nullopt, {});
}

void SubFormPresenter::arOutputTapped(FieldRef viewModel, AROutputType type, const View& view) {
    const auto* ar = viewModel.as<ARViewModel>();
    const auto path = ar ? rowFieldPath(*ar) : std::nullopt;
    if (!path) return;
    clearRowError(*path, true);
    m_router->fieldScreens().presentOutputARController(*ar, type, view, shared_from_this());
}

std::optional<Foundation::Data> SubFormPresenter::downloadARThumbnail(const ARViewModel& viewModel) {
    if (!viewModel.model) return std::nullopt;
    const auto path = rowFieldPath(viewModel);
    if (!path) return std::nullopt;
    const std::string id = viewModel.model->id;
    if (!m_arThumbnails) m_arThumbnails = std::make_unique<ARThumbnailDownloads>();
    if (auto data = m_arThumbnails->data(id)) return data;
    // Marked only once a download is really asked for: without the owner
    // nothing would ever end it, and the thumbnail would never come.
    auto owner = m_delegate.lock();
    if (!owner || !m_arThumbnails->begin(id)) return std::nullopt;
    const std::string linkName = viewModel.linkName();
    owner->downloadThumbnail(
        *viewModel.model, *path,
        Base::weakCallback(weak_from_this(),
                           [id, linkName](SubFormPresenter& self, rr::Result<Foundation::Data> result) {
                               std::optional<Foundation::Data> data;
                               if (result) data = std::move(*result);
                               self.m_arThumbnails->finished(id, data);
                               if (!data) return;
                               // The reloaded cell asks again and now gets the image.
                               if (const auto place = self.m_dataSource->indexPath(linkName))
                                   if (auto screen = self.m_view.lock()) screen->reloadRows({*place}, false);
                           }));
    return std::nullopt;
}

void SubFormPresenter::fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) {
    const auto path = rowFieldPath(viewModel);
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
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path)
        owner->downloadARAsset(model, *path, std::move(completion));
}

void SubFormPresenter::downloadThumbnail(const rr::ARModel& model, const ARViewModel& viewModel,
                                         Interactor::ARDataCompletion completion) {
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path)
        owner->downloadThumbnail(model, *path, std::move(completion));
}

}  // namespace plexora
