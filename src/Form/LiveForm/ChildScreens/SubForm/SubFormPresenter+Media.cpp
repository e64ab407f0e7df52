// What the owner downloaded or uploaded for a row's media fields, and the AR
// models' files; files the managers hand back and the taps that open them
// go through the field editor (SubFormPresenter+FieldEditor.cpp).
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/Router/FormRouter.h"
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

void SubFormPresenter::downloadAnnotationInfo(const ImageViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (auto owner = m_delegate.lock(); owner && path) owner->downloadAnnotationInfo(*path);
}

// --- What the owner downloaded or uploaded ------------------------------------------------------

// Another sub-form's result is dropped, and so is another row's: the data
// source finds a field by its link name alone.
void SubFormPresenter::applyOwnerResult(const SubFormViewModel& subForm,
                                        const std::function<std::optional<Foundation::IndexPath>()>& store) {
    if (!isOwnSubForm(subForm)) return;
    if (const auto place = store()) reloadView({*place}, true);
}

void SubFormPresenter::media(const rr::Bytes& data, const Path& path, const std::string& sourcePath,
                             const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm,
                     [&] { return m_dataSource->updateMediaDownloadChanges(path, data, sourcePath); });
}

void SubFormPresenter::mediaDownLoadFailed(const Path& path, const std::string& sourcePath,
                                           const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm,
                     [&] { return m_dataSource->updateMediaDownloadFailedChanges(path, sourcePath); });
}

void SubFormPresenter::mediaDownLoadSourcePathEmpty(const Path& path, const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm, [&] {
        return m_dataSource->updateMediaChanges(path, std::nullopt, MediaDataState::empty, std::nullopt,
                                                std::nullopt, std::nullopt);
    });
}

void SubFormPresenter::uploadedData(const Path& path, const std::string& sourcePath,
                                    const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm, [&] { return m_dataSource->updateMediaSourcePathChanges(path, sourcePath); });
}

void SubFormPresenter::urlImage(const rr::Bytes& data, const Path& path, const std::string& urlString,
                                const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm, [&] { return m_dataSource->updateImageUrlChanges(path, data, urlString); });
}

void SubFormPresenter::urlImageDownLoadFailed(const Path& path, const std::string& urlString,
                                              const SubFormViewModel& subForm) {
    if (!isForOpenRow(path)) return;
    applyOwnerResult(subForm, [&] { return m_dataSource->updateImageUrlFailedChanges(path, urlString); });
}

void SubFormPresenter::annotatedInfo(const Path& path, const std::optional<rr::JSONDictionary>& annotation,
                                     const rr::Bytes& imageData, const SubFormViewModel& subForm) {
    if (!isForOpenRow(path) || !isOwnSubForm(subForm)) return;
    const SubFormDataSource::AnnotationHelper helper{annotation, imageData};
    applyOwnerResult(subForm, [&] { return m_dataSource->updateImageAnnotation(helper, path); });
    // An annotation screen open on this very field shows the downloaded marks.
    if (!m_router) return;
    auto& manager = m_router->fieldScreens().imageManager();
    const auto* image = manager.viewModel.as<ImageViewModel>();
    if (image && image->linkName() == path.fieldLinkName())
        manager.reload(FormImageAnnotation{annotation, imageData});
}

void SubFormPresenter::showARLimitationBanner() {
    if (auto screen = m_view.lock()) screen->showARLimitationBanner();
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
