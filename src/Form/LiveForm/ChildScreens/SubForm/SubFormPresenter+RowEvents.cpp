// The banner while a row's other choice is typed, and the names, addresses
// and media dropped on a row's cells: each reaches the row first, then the
// owner. A box's editing cycle goes through the field editor.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/ContactElements.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include "UIKit/UITableView.h"

#include <algorithm>
#include <functional>

namespace plexora {

namespace rr = RIRavaRodidirov;

std::optional<rr::FieldAccessPath> SubFormPresenter::rowSubFieldPath(
    const SubFieldViewModelProtocol* subField, const FieldViewModel& viewModel) const {
    if (!subField || !viewModel) return std::nullopt;
    const auto field = rowFieldPath(*viewModel);
    if (!field) return std::nullopt;
    return rr::FieldAccessPath::subFormSubField(field->fieldLinkName(), field->subFormLinkName(),
                                                field->entryId(), subField->linkName);
}

void SubFormPresenter::clearRowError(const rr::FieldAccessPath& path, bool hidesBanner) {
    auto owner = m_delegate.lock();
    auto screen = m_view.lock();
    if (m_dataSource->clearError(path)) {
        beginUpdates();
        endUpdates();
        if (owner) owner->beginAndEndUpdates(true);
    }
    if (hidesBanner && screen) screen->hideDisabledBanner(true);
    if (owner) owner->clearError(path);
}

void SubFormPresenter::clearDropTarget(const rr::FieldAccessPath& path) {
    m_dataSource->clearError(path);
    if (auto screen = m_view.lock()) screen->hideDisabledBanner(true);
    if (auto owner = m_delegate.lock()) owner->clearError(path);
}

// --- Choices -------------------------------------------------------------------------------

void SubFormPresenter::didBeginEditingOtherChoice(FieldRef, const View&) {
    if (auto screen = m_view.lock()) screen->hideDisabledBanner(true);
}

// --- Locations ----------------------------------------------------------------------------------

void SubFormPresenter::reloadLocationInfo(const std::optional<Foundation::IndexPath>& place) {
    if (!place) return;
    if (auto screen = m_view.lock()) screen->reloadRows({*place}, false);
    if (auto owner = m_delegate.lock(); owner && isInlineSubForm()) owner->beginAndEndUpdates(false);
}

void SubFormPresenter::changeLocationLoader(const rr::FieldAccessPath& path, bool isLoading) {
    // Another row's look-up must not show in this one: the entry id counts too.
    if (isForOpenRow(path)) reloadLocationInfo(m_dataSource->updateLocationLoading(isLoading, path));
}

void SubFormPresenter::locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                       LocationState, const rr::FieldAccessPath& path) {
    // The owner found these coordinates and holds them already.
    if (isForOpenRow(path)) reloadLocationInfo(m_dataSource->forceUpdateLocation(latitude, longitude, path));
}

void SubFormPresenter::storeLocation(const AddressViewModel& address, double latitude, double longitude) {
    const auto path = rowFieldPath(address);
    if (!path) return;
    // Unchanged coordinates: nothing to refresh or send.
    const auto place = m_dataSource->updateLocation(latitude, longitude, *path);
    if (!place) return;
    reloadLocationInfo(place);
    auto owner = m_delegate.lock();
    if (!owner) return;
    rr::CompositeInputValue value;
    value.subFieldValues.emplace_back(address.latitudeLinkName,
                                      rr::TextFieldValue{storedCoordinateText(latitude)});
    value.subFieldValues.emplace_back(address.longitudeLinkName,
                                      rr::TextFieldValue{storedCoordinateText(longitude)});
    owner->update(value, *path, RowEditFollowUp::runOnUserInput, RowEditFollowUp::keepLocation);
}

// --- Dropped names, addresses and e-mails --------------------------------------------------------

void SubFormPresenter::dropAddress(const rr::AddressElements& address, const AddressViewModel& viewModel) {
    dropComposite(
        viewModel,
        [&](const rr::FieldAccessPath& path) { return m_dataSource->updateCompositeChanges(path, address); },
        [&](const SubFieldViewModel& subField) -> std::optional<rr::FieldValue> {
            if (const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&subField)) {
                if (choice->type != SubFieldViewType::country) return std::nullopt;
                // The owner takes the country as written; the row looks it up.
                const auto country = address.country.empty()
                                         ? std::nullopt
                                         : std::optional(rr::Choice{address.country, address.country});
                return rr::SingleSelectChoiceFieldValue{choice->fieldValue.choices, country, {}, false};
            }
            const std::string* text = elementText(std::get<TextSubFieldViewModel>(subField).type, address);
            if (!text) return std::nullopt;
            return rr::TextFieldValue{*text};
        });
}

void SubFormPresenter::dropName(const NameElements& name, const NameViewModel& viewModel) {
    dropComposite(
        viewModel,
        [&](const rr::FieldAccessPath& path) { return m_dataSource->updateCompositeChanges(path, name); },
        [&](const SubFieldViewModel& subField) -> std::optional<rr::FieldValue> {
            if (const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&subField)) {
                const rr::Choice prefix{name.prefix, name.prefix};
                const auto& offered = choice->fieldValue.choices;
                // A prefix the field does not offer is left out: the owner keeps its own.
                if (choice->type != SubFieldViewType::prefix || name.prefix.empty() ||
                    std::find(offered.begin(), offered.end(), prefix) == offered.end())
                    return std::nullopt;
                return rr::SingleSelectChoiceFieldValue{offered, prefix, {}, false};
            }
            const std::string* text = elementText(std::get<TextSubFieldViewModel>(subField).type, name);
            if (!text) return std::nullopt;
            return rr::TextFieldValue{*text};
        });
}

void SubFormPresenter::dropComposite(
    const CompositeFieldViewProtocol& viewModel,
    const std::function<std::optional<Foundation::IndexPath>(const rr::FieldAccessPath&)>& fill,
    const std::function<std::optional<rr::FieldValue>(const SubFieldViewModel&)>& entry) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    clearDropTarget(*path);
    if (const auto place = fill(*path)) reloadView({*place}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    // Every sub-field's value reaches the owner at once, in display order.
    rr::CompositeInputValue value;
    for (const SubFieldViewModel& subField : viewModel.subFieldViewModels()) {
        const std::string& linkName =
            std::visit([](const auto& sub) -> const std::string& { return sub.linkName; }, subField);
        auto taken = entry(subField);
        if (!taken) continue;
        const auto same = std::find_if(value.subFieldValues.begin(), value.subFieldValues.end(),
                                       [&](const auto& held) { return held.first == linkName; });
        if (same != value.subFieldValues.end())
            same->second = std::move(*taken);
        else
            value.subFieldValues.emplace_back(linkName, std::move(*taken));
    }
    owner->update(value, *path, RowEditFollowUp::runOnUserInput, RowEditFollowUp::updateLocation);
    if (m_dataSource->canFetchLocation(*path))
        owner->fetchLocation(*path, m_dataSource->getAddressElements(*path));
}

void SubFormPresenter::dropEmail(const std::string& email, const SingleLineViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    clearDropTarget(*path);
    // A dropped address is taken as it is, unvalidated.
    const auto change = m_dataSource->updateTextChanges(*path, email, {.makeOnUserInputChanges = true});
    if (change.indexPath) reloadView({*change.indexPath}, true);
    if (auto owner = m_delegate.lock())
        owner->update(rr::TextFieldValue{email}, *path, change.shouldExecuteOnUserInput,
                      RowEditFollowUp::updateLocation);
}

}  // namespace plexora
