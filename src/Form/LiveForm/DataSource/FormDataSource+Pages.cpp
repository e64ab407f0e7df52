#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// Only the page's own size tells whether more remain.
LoadMore loadMoreAfterPage(std::size_t pageSize) {
    return pageSize < static_cast<std::size_t>(rr::CoreConstants::choiceFetchLimit) ? LoadMore::loaded
                                                                                      : LoadMore::canLoad;
}

// Appends a page to a row's own choice list; false when the row holds no
// choice value for the path.
template <typename Value>
bool appendToRowValue(rr::FieldValue& stored, const ChoiceModels& page, ChoiceViewModelProtocol& vm) {
    auto* value = std::get_if<Value>(&stored);
    if (!value) return false;
    for (const ChoiceModel& model : page) value->choices.push_back(coreChoice(model));
    vm.setChoiceModels(makeChoiceModels(value->choices, {.allowsDeselection = true}));
    return true;
}

// A page after the held choices joins them with only its own flags set: the
// held ones already agree with the selection. A long paging then copies the
// held texts once a page (the list is shared with the picker's copy) instead
// of listing, rebuilding and re-marking every held choice.
void appendChoicePage(ChoiceModelManager& manager, const ChoiceModels& page) {
    const ChoiceModelSet selected(manager.selectedModels);
    for (const ChoiceModel& model : page) {
        manager.models.push_back(model);
        manager.models.setSelected(manager.models.size() - 1, selected.contains(model));
    }
}

}  // namespace

FormDataSource::PageChange FormDataSource::updateChoiceChanges(const rr::FieldAccessPath& path,
                                                               const ChoiceModels& addChoices,
                                                               std::optional<std::size_t> startIndex) {
    FieldViewModel vm = getViewModel(path);
    if (!vm.as<ChoiceViewModelProtocol>()) return {};
    auto* choice = vm.mutateAs<ChoiceViewModelProtocol>();
    bool inRow = false;
    // A dynamic lookup in a row keeps its loaded choices in that row.
    if (path.kind() == rr::FieldAccessPath::Kind::subFormField && choice->isDynamicLookup) {
        auto own = rr::FieldAccessPath::field(path.subFormLinkName());
        FieldViewModel subForm = getSubFormViewModel(own);
        auto* sub = subForm ? subForm.mutateAs<SubFormViewModel>() : nullptr;
        auto row = sub ? sub->getRowNumber(path.entryId()) : std::nullopt;
        if (row && *row >= 0 && static_cast<std::size_t>(*row) < sub->records.size()) {
            inRow = true;
            const auto& values = sub->records[static_cast<std::size_t>(*row)].entry.values;
            if (auto stored = values.find(path); stored != values.end()) {
                rr::FieldValue value = stored->second;
                if (appendToRowValue<rr::SingleSelectChoiceFieldValue>(value, addChoices, *choice) ||
                    appendToRowValue<rr::MultiSelectChoiceFieldValue>(value, addChoices, *choice))
                    sub->updateRecord(static_cast<std::size_t>(*row), path, value, false);
            }
            setViewModel(own, subForm);
        }
    }
    const std::size_t held = choice->choiceModels().size();
    // An inline field's laid-out rows hold every choice: it takes the whole list again.
    if (!inRow && startIndex.value_or(held) >= held && choice->manager.cachedStacks.empty()) {
        appendChoicePage(choice->manager, addChoices);
    } else if (!inRow) {
        ChoiceModels all = choice->choiceModels();
        const std::size_t at = std::min(startIndex.value_or(all.size()), all.size());
        if (at + addChoices.size() > all.size()) all.resize(at + addChoices.size());
        std::copy(addChoices.begin(), addChoices.end(), all.begin() + static_cast<std::ptrdiff_t>(at));
        choice->setChoiceModels(std::move(all));
    }
    choice->loadMore = loadMoreAfterPage(addChoices.size());
    setViewModel(path, vm);
    return {shownPosition(path), vm};
}

FormDataSource::PageChange FormDataSource::updateCrmChanges(const rr::FieldAccessPath& path,
                                                            const std::vector<CRMRecordViewModel>& addChoices,
                                                            std::optional<std::size_t> startIndex) {
    FieldViewModel vm = getViewModel(path);
    if (!vm.as<CRMViewModel>()) return {};
    auto* crm = vm.mutateAs<CRMViewModel>();
    // As choice pages: a page delivered twice takes its own place once.
    auto& records = crm->records;
    const std::size_t at = std::min(startIndex.value_or(records.size()), records.size());
    const std::size_t kept = std::min(records.size() - at, addChoices.size());
    std::copy_n(addChoices.begin(), kept, records.begin() + static_cast<std::ptrdiff_t>(at));
    records.insert(records.end(), addChoices.begin() + static_cast<std::ptrdiff_t>(kept), addChoices.end());
    auto limit = static_cast<std::size_t>(rr::CoreConstants::crmChoiceFetchLimit);
    bool fullPages = crm->records.size() % limit == 0;
    crm->loadMore = fullPages && !addChoices.empty() ? LoadMore::canLoad : LoadMore::loaded;
    setViewModel(path, vm);
    return {shownPosition(path), vm};
}

FormDataSource::PageChange FormDataSource::updateChoiceChanges(const rr::FieldAccessPath& path,
                                                               const ChoiceModel& lookUpAddChoice) {
    FieldViewModel vm = getViewModel(path);
    auto current = vm.as<ChoiceViewModelProtocol>();
    // While pages remain, the new record arrives with them.
    if (!current || current->loadMore != LoadMore::loaded) return {};
    auto* choice = vm.mutateAs<ChoiceViewModelProtocol>();
    ChoiceModels all = choice->choiceModels();
    all.push_back(lookUpAddChoice);
    choice->setChoiceModels(std::move(all));
    setViewModel(path, vm);
    return {shownPosition(path), vm};
}

}  // namespace plexora
