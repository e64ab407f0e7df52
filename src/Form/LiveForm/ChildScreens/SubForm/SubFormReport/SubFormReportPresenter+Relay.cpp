// The listing as owner of its row editors: their reports go on to the form
// presenter with the listed sub-form, and an inline row's values are kept
// in the listing's own copy as they are edited.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"

#include "RIRavaRodidirov/Application.h"

#include "UIKit/UIView.h"

namespace plexora {

namespace rr = RIRavaRodidirov;
using Foundation::IndexPath;

FormViewMode SubFormReportPresenter::viewMode() const {
    auto screen = m_view.lock();
    return screen ? screen->viewMode() : FormViewMode::compact;
}

std::shared_ptr<const rr::Application> SubFormReportPresenter::formApplication() const {
    if (auto form = formAsRowOwner())
        if (auto application = form->formApplication()) return application;
    static const auto blank = std::make_shared<const rr::Application>(rr::Application::minimal("", ""));
    return blank;
}

std::optional<FormAnalyticsInfo> SubFormReportPresenter::formAnalyticsInfo() const {
    auto form = m_delegate.lock();
    return form ? form->formAnalyticsInfo() : std::nullopt;
}

std::shared_ptr<UIKit::UIViewController> SubFormReportPresenter::parentViewController() const {
    return m_router->viewController();
}

void SubFormReportPresenter::beginAndEndUpdates(bool animated) {
    if (auto screen = m_view.lock()) screen->remeasureRows(animated);
}

std::optional<std::string> SubFormReportPresenter::viewLinkName() const {
    auto form = formAsRowOwner();
    return form ? form->viewLinkName() : std::nullopt;
}

std::optional<std::string> SubFormReportPresenter::formUniqueID() const {
    auto form = formAsRowOwner();
    return form ? form->formUniqueID() : std::nullopt;
}

void SubFormReportPresenter::executeFormula(const rr::FieldAccessPath& path,
                                            const std::optional<std::string>& tagId) {
    if (auto form = formAsRowOwner()) form->executeFormula(path, tagId);
}

std::shared_ptr<const rr::ComponentProtocol> SubFormReportPresenter::formComponent() const {
    auto form = formAsRowOwner();
    return form ? form->formComponent() : nullptr;
}

std::optional<rr::FormAccessType> SubFormReportPresenter::formAccessType() const {
    auto form = formAsRowOwner();
    return form ? form->formAccessType() : std::nullopt;
}

rr::LookUpAPIConfiguration::FieldInfo SubFormReportPresenter::getFieldInfo(
    const rr::FieldAccessPath& path) const {
    auto form = formAsRowOwner();
    return form ? form->getFieldInfo(path) : rr::LookUpAPIConfiguration::FieldInfo{};
}

std::optional<rr::LookUpAPIConfiguration> SubFormReportPresenter::formLookUpAssitant() const {
    auto form = formAsRowOwner();
    return form ? form->formLookUpAssitant() : std::nullopt;
}

void SubFormReportPresenter::storeValue(const rr::InputValues& fieldValue, const rr::FieldAccessPath& path,
                                        bool shouldSetInitialValue) {
    if (!isInline() || !isListedRowPath(path)) return;
    const auto value = rr::InputValues::getFieldValue(fieldValue);
    if (!value) return;
    m_subFormViewModel.updateRecord(path, *value, shouldSetInitialValue);
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
}

void SubFormReportPresenter::clearError(const rr::FieldAccessPath& path) {
    m_subFormViewModel.setError(std::nullopt, path);
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
    if (auto form = formAsRowOwner()) form->clearError(path);
}

// An inline row is the form's own: its Submit stops at the refusal.
void SubFormReportPresenter::refusedText(const rr::FieldAccessPath& path, const std::string& message) {
    if (!isInline()) return;
    if (auto form = m_delegate.lock()) form->inlineRowRefused(path, message);
}

void SubFormReportPresenter::didBeginEditing(const FieldViewModel&,
                                             const std::shared_ptr<UIKit::UIView>& firstResponder) {
    if (auto screen = m_view.lock(); screen && firstResponder) screen->scroll(firstResponder, true);
}

void SubFormReportPresenter::didChange(const rr::InputValues& fieldValue, const rr::FieldAccessPath& path) {
    if (isInline()) {
        storeValue(fieldValue, path, false);
        if (auto form = m_delegate.lock()) form->didChange(fieldValue, path, m_subFormViewModel);
    }
    beginAndEndUpdates(true);
}

void SubFormReportPresenter::didEndEditing(const rr::InputValues& fieldValue, const rr::FieldAccessPath& path,
                                           bool shouldExecuteOnUserInput, bool shouldUpdateLocation) {
    storeValue(fieldValue, path, shouldExecuteOnUserInput);
    if (auto form = m_delegate.lock())
        form->didEndEditing(fieldValue, path, m_subFormViewModel, shouldExecuteOnUserInput,
                            shouldUpdateLocation);
    beginAndEndUpdates(true);
}

void SubFormReportPresenter::update(const rr::InputValues& fieldValue, const rr::FieldAccessPath& path,
                                    bool shouldExecuteOnUserInput, bool shouldUpdateLocation) {
    // The form's update starts the file's one upload, for both kinds of row.
    auto form = m_delegate.lock();
    storeValue(fieldValue, path, shouldExecuteOnUserInput);
    if (form)
        form->update(fieldValue, path, m_subFormViewModel, shouldExecuteOnUserInput, shouldUpdateLocation);
    beginAndEndUpdates(true);
}

void SubFormReportPresenter::executeOnUserInput(const rr::FieldAccessPath& path,
                                                const std::optional<std::string>& tagId) {
    if (auto form = m_delegate.lock()) form->executeOnUserInput(path, m_subFormViewModel, tagId);
}

void SubFormReportPresenter::submitted(const SubFormViewModel&, const SubFormRecordViewModel& record) {
    // Only a row the listing still holds; one a workflow removed meanwhile stays gone.
    const auto row = m_subFormViewModel.getRowNumber(record.entry.entryId);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= m_subFormViewModel.records.size()) return;
    m_subFormViewModel.replaceRecord(static_cast<std::size_t>(*row), record);
    if (auto screen = m_view.lock()) {
        screen->reloadLayoutChanges();
        screen->reloadSections({*row});
    }
    if (auto form = m_delegate.lock()) form->updateRecord(record, m_subFormViewModel);
}

void SubFormReportPresenter::addLookupChoice(const rr::Choice& choice,
                                             const rr::FieldAccessPath& fieldAccessPath) {
    if (auto form = formAsRowOwner()) form->addLookupChoice(choice, fieldAccessPath);
    m_subFormViewModel.addLookupChoice(choice, fieldAccessPath);
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
}

void SubFormReportPresenter::fetchChoices(const rr::FieldAccessPath& path, const std::string& searchString,
                                          int startIndex) {
    if (auto form = formAsRowOwner()) form->fetchChoices(path, searchString, startIndex);
}

void SubFormReportPresenter::fetchChoices(const rr::FieldAccessPath& path,
                                          const std::vector<rr::IntegrationSearchCriteria>& searchCriteria,
                                          int startIndex) {
    if (auto form = formAsRowOwner()) form->fetchChoices(path, searchCriteria, startIndex);
}

void SubFormReportPresenter::fetchCRMChoices(const rr::FieldAccessPath& path, const std::string& searchString,
                                             int startIndex) {
    if (auto form = formAsRowOwner()) form->fetchCRMChoices(path, searchString, startIndex);
}

void SubFormReportPresenter::fetchCRMChoice(const std::string& id, const rr::FieldAccessPath& path) {
    if (auto form = formAsRowOwner()) form->fetchCRMChoice(id, path);
}

void SubFormReportPresenter::initialCapturingPerformed(const SubFormViewModel& subForm,
                                                       const std::string& entryId) {
    if (!isListed(subForm)) return;
    m_subFormViewModel.recordsInitialCapturingInfo[entryId] = true;
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
    if (auto form = formAsRowOwner()) form->initialCapturingPerformed(m_subFormViewModel, entryId);
}

void SubFormReportPresenter::downloadUrlImage(const rr::FieldAccessPath& path, const std::string& urlString) {
    if (auto form = m_delegate.lock()) form->downloadUrlImage(path, urlString, m_subFormViewModel);
}

void SubFormReportPresenter::downloadData(const std::vector<rr::FieldAccessPath>& paths) {
    if (auto form = formAsRowOwner()) form->downloadData(paths);
}

void SubFormReportPresenter::downloadAnnotationInfo(const rr::FieldAccessPath& path) {
    if (auto form = formAsRowOwner()) form->downloadAnnotationInfo(path);
}

void SubFormReportPresenter::fetchLocation(const rr::FieldAccessPath& path,
                                           const std::optional<rr::AddressElements>& addressElements) {
    if (isInline()) return;
    if (auto form = m_delegate.lock()) form->fetchLocation(path, addressElements, m_subFormViewModel);
}

std::vector<std::string> SubFormReportPresenter::standardOCRFieldsTobeRemoved(
    const rr::FieldAccessPath& path) const {
    auto form = formAsRowOwner();
    return form ? form->standardOCRFieldsTobeRemoved(path) : std::vector<std::string>{};
}

void SubFormReportPresenter::fetchAdvancedLookupDisplayFields(const rr::FieldAccessPath& path) {
    if (auto form = formAsRowOwner()) form->fetchAdvancedLookupDisplayFields(path);
}

bool SubFormReportPresenter::shouldLocallySearch(const rr::FieldAccessPath& path) const {
    auto form = formAsRowOwner();
    return form && form->shouldLocallySearch(path);
}

void SubFormReportPresenter::fetchARSets(const rr::FieldAccessPath& path,
                                         ARCompletion<std::vector<rr::ARSet>> completion) {
    if (auto form = formAsRowOwner()) form->fetchARSets(path, std::move(completion));
}

void SubFormReportPresenter::downloadARMarkers(
    const rr::FieldAccessPath& path, ARCompletion<std::map<std::string, Foundation::Data>> completion) {
    if (auto form = formAsRowOwner()) form->downloadARMarkers(path, std::move(completion));
}

void SubFormReportPresenter::downloadARAsset(const rr::ARModel& model, const rr::FieldAccessPath& path,
                                             ARCompletion<Foundation::Data> completion) {
    if (auto form = formAsRowOwner()) form->downloadARAsset(model, path, std::move(completion));
}

void SubFormReportPresenter::downloadThumbnail(const rr::ARModel& model, const rr::FieldAccessPath& path,
                                               ARCompletion<Foundation::Data> completion) {
    if (auto form = formAsRowOwner()) form->downloadThumbnail(model, path, std::move(completion));
}

}  // namespace plexora
