// An image field's link typed in the image manager's dialog: the field shows
// it is fetching, the form holds the address, the field's on-user-input work
// and rules run, and the engine fetches the image; the answer is shown only
// while the field still holds that address. And a picture whose marks were
// saved or taken away in the annotation editor.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/HelperControllers/SubForm/SubFormDataSource.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::upload(const std::string& urlString, const ImageViewModel& viewModel) {
    // An empty dialog names no image: the field keeps what it has.
    if (urlString.empty()) return;
    const auto path = FieldAccessPath::field(viewModel.linkName());
    const auto position = m_dataSource->updateImageUrlChanges(path, urlString);
    auto screen = m_view.lock();
    if (position && screen) screen->reload({*position}, true);
    if (!m_interactor) return;
    RIRavaRodidirov::ImageFieldValue value;
    value.sourcePath = urlString;
    m_interactor->saveChanges(path, value);
    m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(viewModel.linkName());
    m_interactor->downLoadPublicData(path, urlString);
}

void FormPresenter::reset(const MediaMetaData& image,
                          const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                          const ImageViewModel& viewModel) {
    if (!image.data) return;
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!m_dataSource->getViewModel(path)) return;
    const auto position = m_dataSource->updateMediaChanges(path, image, MediaDataState::image, std::nullopt,
                                                           annotation, std::nullopt);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    const FieldViewModel stored = m_dataSource->getViewModel(path);
    const auto* media = stored.as<MediaFieldViewModelProtocol>();
    const std::optional<std::string> sourcePath = media ? media->sourcePath() : std::nullopt;
    if (!m_interactor) return;
    RIRavaRodidirov::ImageFieldValue value;
    value.fileData = image.data;
    value.thumbnailData = image.previewData;
    value.annotationInfo = SubFormDataSource::storedAnnotation(annotation);
    value.sourcePath = sourcePath;
    m_interactor->saveChanges(path, value);
    m_interactor->uploadData(path, sourcePath.value_or(""), *image.data,
                             SubFormDataSource::storedAnnotation(annotation));
}

}  // namespace plexora
