// Media files the engine downloaded for the screen: stored in the field's
// view model (the data source drops bytes for a file the field no longer
// names) and the field's cell redrawn. An image field fetched by address
// keeps its address; every other field and row takes the file as media.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

bool isImageFieldByAddress(const FormDataSource& dataSource, const FieldAccessPath& path) {
    return !path.isRowPath() && dataSource.getViewModel(path).as<ImageViewModel>() != nullptr;
}

}  // namespace

void FormPresenter::redrawDownloaded(const std::optional<ViewModelColumnPosition>& position) {
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
}

void FormPresenter::media(const RIRavaRodidirov::Bytes& data, const FieldAccessPath& path,
                          const std::string& sourcePath) {
    redrawDownloaded(m_dataSource->updateMediaDownloadChanges(path, data, sourcePath));
}

void FormPresenter::urlImage(const RIRavaRodidirov::Bytes& data, const FieldAccessPath& path,
                             const std::string& urlString) {
    redrawDownloaded(isImageFieldByAddress(*m_dataSource, path)
                         ? m_dataSource->updateImageUrlChanges(path, data, urlString)
                         : m_dataSource->updateMediaDownloadChanges(path, data, urlString));
}

void FormPresenter::urlImageDownLoadFailed(const FieldAccessPath& path, const std::string& urlString) {
    redrawDownloaded(isImageFieldByAddress(*m_dataSource, path)
                         ? m_dataSource->updateImageUrlFailedChanges(path, urlString)
                         : m_dataSource->updateMediaDownloadFailedChanges(path, urlString));
}

void FormPresenter::mediaSourcePathEmpty(const FieldAccessPath& path) {
    redrawDownloaded(m_dataSource->updateMediaChanges(path, std::nullopt, MediaDataState::empty, std::nullopt,
                                                      std::nullopt, std::nullopt));
}

}  // namespace plexora
