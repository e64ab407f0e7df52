// An image field's link typed in the image manager's dialog: the field shows
// it is fetching, the form holds the address, the field's on-user-input work
// and rules run, and the engine fetches the image; the answer is shown only
// while the field still holds that address.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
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

}  // namespace plexora
