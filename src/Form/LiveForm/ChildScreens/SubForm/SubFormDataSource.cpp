#include "Form/LiveForm/ChildScreens/SubForm/SubFormDataSource.h"

#include "Form/LiveForm/DataSource/ChoiceSelection.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FormDataSource+TextChanges.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

SubFormDataSourceDelegate::~SubFormDataSourceDelegate() = default;

SubFormDataSource::SubFormDataSource(std::optional<SubFormRecordViewModel> record,
                                     std::optional<SubFormViewModel> subFormViewModel,
                                     std::weak_ptr<SubFormDataSourceDelegate> delegate)
    : subFormViewModel(std::move(subFormViewModel)),
      record(std::move(record)),
      delegate(std::move(delegate)) {
    if (!this->subFormViewModel) {
        viewModelLibrary = FormViewModelLibrary(FormUIMode::normal);
        return;
    }
    const SubFormViewModel& subForm = *this->subFormViewModel;
    const FormViewModelLibrary library =
        this->record ? ViewModelConstructor::subFormViewModelLibrary(
                           subForm.fieldsViewModelLibrary, subForm.fieldsBaseIndicies, *this->record)
                     : subForm.fieldsViewModelLibrary;
    viewModelLibrary = library.update(subForm);
    indices = subForm.fieldsBaseIndicies;
    if (this->record) filterViewModel();
}

SubFormDataSource::~SubFormDataSource() = default;

void SubFormDataSource::reload(const SubFormRecordViewModel& newRecord, const SubFormViewModel& newSubForm,
                               std::weak_ptr<SubFormDataSourceDelegate> newDelegate) {
    delegate = std::move(newDelegate);
    subFormViewModel = newSubForm;
    record = newRecord;
    viewModelLibrary = ViewModelConstructor::subFormViewModelLibrary(newSubForm.fieldsViewModelLibrary,
                                                                     newSubForm.fieldsBaseIndicies, newRecord)
                           .update(newSubForm);
}

void SubFormDataSource::filterViewModel() {
    auto filtered = ViewModelConstructor::filterViewModelAndUpdateIndices(viewModelLibrary);
    viewModelLibrary = std::move(filtered.viewModelLibrary);
    indices = std::move(filtered.baseIndices);
}

FormViewMode SubFormDataSource::viewMode() const {
    auto owner = delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

// --- Table queries ----------------------------------------------------------------

double SubFormDataSource::estimatedHeightForHeader(int) const {
    return viewMode() == FormViewMode::regular ? 45 : 35;
}

bool SubFormDataSource::isSectionHeaderShown(int section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= viewModelLibrary.sections.size()) return false;
    const auto& shown = viewModelLibrary.sections[static_cast<std::size_t>(section)];
    if (shown.isFieldEnabled) return true;
    if (!shown.hasOnlySubForm) return false;
    return !delegate.expired() && viewMode() == FormViewMode::regular;
}

FieldViewModel SubFormDataSource::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    const auto* viewModel = viewModelLibrary.viewModel(
        ViewModelPosition::field(static_cast<int>(indexPath.section), static_cast<int>(indexPath.row)));
    return viewModel ? *viewModel : FieldViewModel();
}

const std::string& SubFormDataSource::lookupLinkName(const FieldAccessPath& path) const {
    return path.fieldLinkName();
}

const ViewModelPosition::Field* SubFormDataSource::fieldPosition(const std::string& linkName) const {
    const auto found = indices.find(linkName);
    if (found == indices.end()) return nullptr;
    const auto* field = found->second.asField();
    // A position the library does not hold counts as absent.
    return field && viewModelLibrary.viewModel(found->second) ? field : nullptr;
}

FieldViewModel SubFormDataSource::getViewModel(const FieldAccessPath& path) const {
    const auto found = indices.find(lookupLinkName(path));
    if (found == indices.end()) return {};
    if (const auto* viewModel = viewModelLibrary.viewModel(found->second)) return *viewModel;
    const int section = found->second.sectionIndex();
    if (found->second.asField() || section < 0 ||
        static_cast<std::size_t>(section) >= viewModelLibrary.sections.size())
        return {};
    return FieldViewModel(viewModelLibrary.sections[static_cast<std::size_t>(section)]);
}

std::optional<Foundation::IndexPath> SubFormDataSource::indexPath(const std::string& linkName) const {
    const auto* field = fieldPosition(linkName);
    if (!field) return std::nullopt;
    return IndexPath::forRow(field->no, field->section);
}

std::optional<Foundation::IndexPath> SubFormDataSource::indexPath(const FieldAccessPath& path) const {
    return indexPath(lookupLinkName(path));
}

std::vector<rr::FieldAccessPath> SubFormDataSource::downloadInfo() const {
    std::vector<FieldAccessPath> paths;
    if (!subFormViewModel || !record) return paths;
    for (const auto& section : viewModelLibrary.sections)
        for (const FieldViewModel& viewModel : section.fieldsInSection)
            if (const auto* media = viewModel.as<MediaFieldViewModelProtocol>();
                media && media->dataState == MediaDataState::fetching)
                paths.push_back(rowPath(subFormViewModel->fieldBase.linkName, record->entry.entryId,
                                        viewModel->linkName()));
    return paths;
}

bool SubFormDataSource::canFetchLocation(const FieldAccessPath& path) const {
    return getViewModel(path).as<AddressViewModel>() != nullptr;
}

std::optional<rr::AddressElements> SubFormDataSource::getAddressElements(const FieldAccessPath& path) const {
    const FieldViewModel viewModel = getViewModel(path);
    const auto* address = viewModel.as<AddressViewModel>();
    return address ? addressElements(address->subFieldViewModels()) : std::nullopt;
}

// --- Write-back -------------------------------------------------------------------

void SubFormDataSource::setViewModel(const FieldAccessPath& path, const FieldViewModel& viewModel) {
    const auto found = indices.find(lookupLinkName(path));
    if (found == indices.end()) return;
    if (const auto* field = found->second.asField()) {
        setViewModel(field->section, field->no, viewModel);
        return;
    }
    const int section = found->second.sectionIndex();
    const auto* sectionViewModel = viewModel.as<SectionFieldViewModel>();
    if (sectionViewModel && section >= 0 &&
        static_cast<std::size_t>(section) < viewModelLibrary.sections.size())
        viewModelLibrary.sections[static_cast<std::size_t>(section)] = *sectionViewModel;
}

bool SubFormDataSource::setViewModel(int sectionIndex, int viewModelIndex, const FieldViewModel& viewModel) {
    return viewModelLibrary.setViewModel(ViewModelPosition::field(sectionIndex, viewModelIndex), viewModel);
}

// --- Loaders, progress, errors ----------------------------------------------------

std::vector<Foundation::IndexPath> SubFormDataSource::reloadIndexPathsAfterChangingLoader(
    const FieldAccessPath& path, const std::optional<std::string>& tagId, bool isLoading) {
    const auto found = indices.find(lookupLinkName(path));
    if (found == indices.end()) return {};
    if (record) record->loadingInfo[path] = SubFormRecordProperties::LoadingInfo{isLoading, tagId};
    const auto* field = found->second.asField();
    const FieldViewModel* current = field ? viewModelLibrary.viewModel(found->second) : nullptr;
    if (!current) return {};
    FieldViewModel changed = *current;
    if (auto* choice = changed.mutateAs<ChoiceViewModelProtocol>()) choice->setLoading(isLoading, tagId);
    changed.mutate().fieldBase.isLoading = isLoading;
    setViewModel(field->section, field->no, changed);
    return {IndexPath::forRow(field->no, field->section)};
}

std::vector<Foundation::IndexPath> SubFormDataSource::reloadIndexPathsAfterUpdatingProgress(
    float progress, const FieldAccessPath& path) {
    const auto found = indices.find(lookupLinkName(path));
    if (found == indices.end()) return {};
    if (record) record->progressInfo[path] = progress;
    const auto* field = found->second.asField();
    const FieldViewModel* current = field ? viewModelLibrary.viewModel(found->second) : nullptr;
    if (!current) return {};
    if (current->as<MediaFieldViewModelProtocol>()) {
        FieldViewModel changed = *current;
        changed.mutateAs<MediaFieldViewModelProtocol>()->progress = progress;
        setViewModel(field->section, field->no, changed);
    }
    return {IndexPath::forRow(field->no, field->section)};
}

std::optional<Foundation::IndexPath> SubFormDataSource::clearError(const FieldAccessPath& path) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel || !viewModel->fieldBase.error) return std::nullopt;
    viewModel.mutate().fieldBase.error.reset();
    if (record) record->errors.erase(path);
    setViewModel(path, viewModel);
    return indexPath(path);
}

// --- Values -------------------------------------------------------------------------

bool SubFormDataSource::update(const std::optional<rr::FieldValue>& value, const FieldAccessPath& path,
                               bool shouldMakeOnUserInputChanges) {
    if (!subFormViewModel) return false;
    if (!record) return false;
    record->update(value, path, viewModelLibrary, indices, subFormViewModel->fieldBase.linkName, false);
    if (!shouldMakeOnUserInputChanges || !record->shouldExecuteTextOnUserInput(path)) return false;
    if (value)
        record->initialValues[path] = *value;
    else
        record->initialValues.erase(path);
    return true;
}

void SubFormDataSource::update(const std::optional<rr::FieldValue>& value, const FieldAccessPath& path) {
    if (!subFormViewModel || !record) return;
    record->update(value, path, viewModelLibrary, indices, subFormViewModel->fieldBase.linkName, true);
}

SubFormDataSource::TextChange SubFormDataSource::updateTextChanges(
    const FieldAccessPath& path, const std::optional<std::string>& fieldValue, TextOptions options) {
    const FieldViewModel viewModel = getViewModel(path);
    if (!viewModel) return {};
    const std::string text = fieldValue.value_or("");
    std::string recordValue = text;
    if (const auto* phone = viewModel.as<PhoneNumberViewModel>();
        phone && viewModel->fieldType() == rr::FieldType::phoneNumber) {
        const auto& selected = phone->countryCode().fieldValue.selectedChoice;
        recordValue = text.empty() ? std::string() : (selected ? selected->value : std::string()) + text;
    }
    TextChange change;
    change.shouldExecuteOnUserInput =
        update(rr::FieldValue(rr::TextFieldValue{recordValue}), path, options.makeOnUserInputChanges);
    const FieldViewModel changed = textChanges(viewModel, text, options.makeErrorChanges);
    if (!changed) return change;
    setViewModel(path, changed);
    change.indexPath = indexPath(path);
    return change;
}

std::optional<Foundation::IndexPath> SubFormDataSource::updateDecisionChanges(const FieldAccessPath& path,
                                                                              bool fieldValue) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel) return std::nullopt;
    if (const auto* decision = viewModel.as<DecisionBoxViewModel>();
        decision && decision->fieldValue != fieldValue) {
        viewModel.mutateAs<DecisionBoxViewModel>()->fieldValue = fieldValue;
        setViewModel(path, viewModel);
        update(rr::FieldValue(rr::DecisionFieldValue{fieldValue}), path);
    }
    return indexPath(path);
}

SubFormDataSource::TextChange SubFormDataSource::updatePhoneNumberChanges(const FieldAccessPath& path,
                                                                          const rr::Choice& countryCode,
                                                                          bool shouldMakeOnUserInputChanges) {
    FieldViewModel viewModel = getViewModel(path);
    if (!viewModel.as<PhoneNumberViewModel>()) return {};
    auto* phone = viewModel.mutateAs<PhoneNumberViewModel>();
    TextChange change;
    const auto pick = pickCallingCode(*phone, countryCode, shouldMakeOnUserInputChanges);
    change.shouldExecuteOnUserInput = pick.runsOnUserInput;
    if (!pick.changed && !pick.runsOnUserInput) return change;
    setViewModel(path, viewModel);
    // The row keeps the number with its code in front, as typing stores it.
    const std::string& number = phone->fieldValue();
    update(rr::FieldValue(rr::TextFieldValue{number.empty() ? std::string() : countryCode.value + number}),
           path, false);
    change.indexPath = indexPath(path);
    return change;
}

}  // namespace plexora
