// The presenter's answers to a sub-form row editor that reports to the form
// itself. The form takes the row whole when it is submitted; until then only
// files start their uploads, and loading for the row's fields goes to the
// engine, whose answers reach the editor through the router.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/Form.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

std::optional<std::string> FormPresenter::viewLinkName() const {
    return m_interactor ? m_interactor->getViewLinkName() : std::nullopt;
}

std::optional<std::string> FormPresenter::formUniqueID() const {
    const auto form = m_interactor ? m_interactor->form() : std::nullopt;
    return form ? std::optional(form->getUniqueID()) : std::nullopt;
}

std::shared_ptr<UIKit::UIViewController> FormPresenter::parentViewController() const {
    auto* screen = m_router ? m_router->viewController() : nullptr;
    return screen ? std::static_pointer_cast<UIKit::UIViewController>(screen->shared_from_this()) : nullptr;
}

void FormPresenter::beginAndEndUpdates(bool animated) {
    auto screen = m_view.lock();
    if (!screen) return;
    const auto remeasure = [&] {
        screen->beginUpdates();
        screen->endUpdates();
    };
    if (animated)
        remeasure();
    else
        UIKit::UIView::performWithoutAnimation(remeasure);
}

void FormPresenter::executeFormula(const FieldAccessPath& path, const std::optional<std::string>& tagId) {
    if (m_interactor) m_interactor->checkForFormula(path, tagId, false);
}

RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo FormPresenter::getFieldInfo(
    const FieldAccessPath& path) const {
    return m_interactor ? m_interactor->getFieldInfo(path)
                        : RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo{};
}

void FormPresenter::update(const InputValues& fieldValue, const FieldAccessPath& path, bool, bool) {
    uploadRowValue(fieldValue, path);
}

void FormPresenter::addLookupChoice(const RIRavaRodidirov::Choice& choice,
                                    const FieldAccessPath& fieldAccessPath) {
    const auto position = m_dataSource->updateSubFormLookupAddChoice(choice, fieldAccessPath);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
}

void FormPresenter::fetchChoices(const FieldAccessPath& path, const std::string& searchString,
                                 int startIndex) {
    if (m_interactor) m_interactor->loadMoreChoice(path, searchString, startIndex);
}

void FormPresenter::fetchChoices(
    const FieldAccessPath& path,
    const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& searchCriteria, int startIndex) {
    if (m_interactor) m_interactor->loadMoreChoice(path, searchCriteria, startIndex);
}

void FormPresenter::fetchCRMChoices(const FieldAccessPath& path, const std::string& searchString,
                                    int startIndex) {
    if (m_interactor) m_interactor->loadMoreChoiceforCRM(path, searchString, startIndex);
}

void FormPresenter::fetchCRMChoice(const std::string& id, const FieldAccessPath& path) {
    // A record preview inside a row waits for these details.
    if (m_interactor) m_interactor->loadChoiceforCRM(path, id);
}

void FormPresenter::initialCapturingPerformed(const SubFormViewModel& subForm, const std::string& entryId) {
    const auto position = m_dataSource->updateSubFormCodeScanChanges(subForm.fieldBase.linkName, entryId);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
}

void FormPresenter::downloadUrlImage(const FieldAccessPath& path, const std::string& urlString) {
    if (m_interactor) m_interactor->downLoadPublicData(path, urlString);
}

void FormPresenter::downloadData(const std::vector<FieldAccessPath>& paths) {
    if (m_interactor) m_interactor->downloadData(paths);
}

void FormPresenter::downloadAnnotationInfo(const FieldAccessPath& path) {
    if (m_interactor) m_interactor->downloadAnnotationInfo(path);
}

void FormPresenter::fetchLocation(const FieldAccessPath& path,
                                  const std::optional<RIRavaRodidirov::AddressElements>& addressElements) {
    if (m_interactor) m_interactor->fetchLocation(path, addressElements);
}

std::vector<std::string> FormPresenter::standardOCRFieldsTobeRemoved(const FieldAccessPath& path) const {
    return m_interactor ? m_interactor->standardOCRFieldsTobeRemoved(path) : std::vector<std::string>{};
}

}  // namespace plexora
