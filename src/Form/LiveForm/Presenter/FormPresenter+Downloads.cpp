// Media files the engine downloaded for the screen: stored in the field's
// view model (the data source drops bytes for a file the field no longer
// names) and the field's cell redrawn. An image field fetched by address
// keeps its address; every other field takes the file as media. A sub-form
// row's result also reaches the open row editor.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::redrawDownloaded(const std::optional<ViewModelColumnPosition>& position) {
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
}

void FormPresenter::media(const RIRavaRodidirov::Bytes& data, const FieldAccessPath& path,
                          const std::string& sourcePath) {
    redrawDownloaded(m_dataSource->updateMediaDownloadChanges(path, data, sourcePath));
    // An open row editor shows the row's file too.
    if (path.isRowPath()) m_router->media(data, path, sourcePath, m_dataSource->getSubFormViewModel(path));
}

void FormPresenter::mediaDownLoadFailed(const FieldAccessPath& path, const std::string& sourcePath) {
    redrawDownloaded(m_dataSource->updateMediaDownloadFailedChanges(path, sourcePath));
    if (path.isRowPath())
        m_router->mediaDownLoadFailed(path, sourcePath, m_dataSource->getSubFormViewModel(path));
}

// Only an image field keeps the address it was fetched by; any other
// field's file fetched by address is answered as its media.
void FormPresenter::urlImage(const RIRavaRodidirov::Bytes& data, const FieldAccessPath& path,
                             const std::string& urlString) {
    const FieldViewModel viewModel = m_dataSource->getViewModel(path);
    if (!viewModel) return;
    if (!viewModel.as<ImageViewModel>()) return media(data, path, urlString);
    if (!path.isRowPath())
        return redrawDownloaded(m_dataSource->updateImageUrlChanges(path, data, urlString));
    redrawDownloaded(m_dataSource->updateMediaDownloadChanges(path, data, urlString));
    m_router->urlImage(data, path, urlString, m_dataSource->getSubFormViewModel(path));
}

void FormPresenter::urlImageDownLoadFailed(const FieldAccessPath& path, const std::string& urlString) {
    const FieldViewModel viewModel = m_dataSource->getViewModel(path);
    if (!viewModel) return;
    if (!viewModel.as<ImageViewModel>()) return mediaDownLoadFailed(path, urlString);
    if (!path.isRowPath())
        return redrawDownloaded(m_dataSource->updateImageUrlFailedChanges(path, urlString));
    redrawDownloaded(m_dataSource->updateMediaDownloadFailedChanges(path, urlString));
    m_router->urlImageDownLoadFailed(path, urlString, m_dataSource->getSubFormViewModel(path));
}

void FormPresenter::uploadedData(const FieldAccessPath& path, const std::string& sourcePath) {
    const auto change = m_dataSource->updateSubFormMediaSourcePathChanges(path, sourcePath);
    redrawDownloaded(change.position);
    if (change.viewModel) m_router->uploadedData(path, sourcePath, change.viewModel);
}

void FormPresenter::downloadAnnotationInfo(const ImageViewModel& viewModel) {
    if (m_interactor) m_interactor->downloadAnnotationInfo(FieldAccessPath::field(viewModel.linkName()));
}

void FormPresenter::annotatedInfo(const FieldAccessPath& path,
                                  const std::optional<RIRavaRodidirov::JSONDictionary>& annotationInfo,
                                  const RIRavaRodidirov::Bytes& imageData) {
    redrawDownloaded(m_dataSource->updateImageAnnotation({annotationInfo, imageData}, path));
    m_router->annotationInfo(annotationInfo, imageData, path,
                             path.isRowPath() ? m_dataSource->getSubFormViewModel(path) : FieldViewModel{});
}

void FormPresenter::mediaSourcePathEmpty(const FieldAccessPath& path) {
    redrawDownloaded(m_dataSource->updateMediaChanges(path, std::nullopt, MediaDataState::empty, std::nullopt,
                                                      std::nullopt, std::nullopt));
    if (path.isRowPath())
        m_router->mediaDownLoadSourcePathEmpty(path, m_dataSource->getSubFormViewModel(path));
}

}  // namespace plexora
