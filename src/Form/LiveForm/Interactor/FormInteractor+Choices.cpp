// Pages of a choice field's choices through the core, by the way the form
// was opened. Every request is answered: a load that cannot be made (no form
// or field, offline, a link name, record id or lookup configuration the way
// needs is missing) reports a failure, so the picker never waits for ever.
// A plain page is placed at its start index in the form, under the form
// queue's barrier, before the presenter hears of it.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

using ChoicePage = rr::KQFormAPIService::ChoicePage;

bool loadsChoicePages(rr::FieldType type) {
    switch (type) {
        case rr::FieldType::dropdown:
        case rr::FieldType::radio:
        case rr::FieldType::multiselect:
        case rr::FieldType::checkbox:
        case rr::FieldType::usersSingleSelect:
        case rr::FieldType::integration:
        case rr::FieldType::usersMultiSelect:
            return true;
        default:
            return false;
    }
}

// A page goes at its start index: what is held there is replaced, so a page
// delivered twice is held once. A page past the end (one before it is
// missing) is not placed.
bool placeChoicePage(std::vector<rr::Choice>& choices, const ChoicePage& page, std::size_t start) {
    if (start > choices.size()) return false;
    if (start + page.size() > choices.size()) choices.resize(start + page.size());
    std::copy(page.begin(), page.end(), choices.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

// The value of a choice field with the page placed, or none.
std::optional<rr::InputValues> placedChoiceValue(const rr::FieldProtocol& field, const ChoicePage& page,
                                                 std::size_t start) {
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(&field);
    if (!choiceField) return std::nullopt;
    const bool cleared = choiceField->lookupSettings().fetchedAllChoices;
    if (const auto* single = dynamic_cast<const rr::SingleSelectChoiceFieldProtocol*>(&field)) {
        auto value = single->choiceValue();
        if (!placeChoicePage(value.choices.edit(), page, start)) return std::nullopt;
        value.existingChoicesCleared = cleared;
        return rr::InputValues(std::move(value));
    }
    if (const auto* multi = dynamic_cast<const rr::MultiSelectChoiceFieldProtocol*>(&field)) {
        auto value = multi->choiceValue();
        if (!placeChoicePage(value.choices.edit(), page, start)) return std::nullopt;
        value.existingChoicesCleared = cleared;
        return rr::InputValues(std::move(value));
    }
    return std::nullopt;
}

template <class Value>
bool placeInRowValue(rr::FieldValue& stored, const ChoicePage& page, std::size_t start, bool cleared) {
    auto* value = std::get_if<Value>(&stored);
    if (!value || !placeChoicePage(value->choices.edit(), page, start)) return false;
    value->existingChoicesCleared = cleared;
    return true;
}

// Writes a plain page into the form: the field of the form, the sub-form's
// field definition, or for a dynamic lookup the row's own value.
void writeChoicePage(rr::Form& form, const rr::FieldAccessPath& path, const ChoicePage& page,
                     std::size_t start) {
    if (const auto* top = path.asField()) {
        const auto index = form.getIndex(top->linkName);
        if (!index) return;
        const auto& field = form.fields()[*index];
        if (auto value = placedChoiceValue(*field, page, start))
            form.setField(field->setValueFor(*value), *index);
        return;
    }
    const auto* inRow = path.asSubFormField();
    if (!inRow) return;
    const auto index = form.getIndex(inRow->subFormLinkName);
    const auto* subForm =
        index ? dynamic_cast<const rr::SubFormField*>(form.fields()[*index].get()) : nullptr;
    if (!subForm) return;
    const auto inner = subForm->getField(inRow->fieldLinkName);
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(inner.get());
    if (!choiceField) return;
    auto copy = rr::mutableCopy(*subForm);
    if (choiceField->lookupSettings().isDynamicLookup) {
        const auto* row = subForm->getEntry(inRow->entryId);
        if (!row) return;
        auto stored = row->values.find(path);
        if (stored == row->values.end()) return;
        rr::FieldValue value = stored->second;
        const bool cleared = choiceField->lookupSettings().fetchedAllChoices;
        if (!placeInRowValue<rr::SingleSelectChoiceFieldValue>(value, page, start, cleared) &&
            !placeInRowValue<rr::MultiSelectChoiceFieldValue>(value, page, start, cleared))
            return;
        copy->updateEntry(inRow->entryId, path, std::move(value));
    } else {
        auto value = placedChoiceValue(*inner, page, start);
        if (!value) return;
        copy->replaceField(inner->setValueFor(*value));
    }
    form.setField(copy, *index);
}

}  // namespace

void FormInteractor::loadMoreChoice(const FieldAccessPath& fieldAccessPath, const std::string& searchString,
                                    std::optional<int> startIndex) {
    auto failed = [this, &fieldAccessPath, &searchString] {
        // Answered later, as a load would be, so callers see one order.
        Dispatch::DispatchQueue::main().async(
            [weak = weak_from_this(), path = fieldAccessPath, searchString] {
                auto self = weak.lock();
                if (auto output = self ? self->presenter.lock() : nullptr)
                    output->failedToLoadChoicesFor(path, searchString);
            });
    };
    const auto current = readForm();
    const auto field = current ? current->getField(fieldAccessPath) : nullptr;
    if (!field || !loadsChoicePages(field->fieldType())) return failed();
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(field.get());
    if (!choiceField) return failed();
    if (!rr::isNetworkAvailable()) return failed();
    const int start = std::max(0, startIndex.value_or(0));
    auto completion = [self = shared_from_this(), path = fieldAccessPath, searchString,
                       start](rr::Result<ChoicePage> result) {
        self->choicePageArrived(path, searchString, start, std::move(result));
    };
    auto& service = rr::KQFormAPIService::shared();
    switch (current->accessType) {
        case rr::FormAccessType::newRecord:
            return service.fetchChoices(searchString, fieldAccessPath, *current, start,
                                        std::move(completion));
        case rr::FormAccessType::reportAddRecord:
        case rr::FormAccessType::bulkEdit:
            if (!viewLinkName) return failed();
            return service.fetchChoicesForReportLinkName(*viewLinkName, searchString, fieldAccessPath,
                                                         *current, start, std::move(completion));
        case rr::FormAccessType::editRecord:
            if (!viewLinkName || !recordLinkId) return failed();
            return service.fetchChoicesWithRecordID(*recordLinkId, *viewLinkName, searchString,
                                                    fieldAccessPath, *current, start, std::move(completion));
        case rr::FormAccessType::lookupAddForm:
            if (!lookUpAssitant) return failed();
            return service.fetchChoices(searchString, fieldAccessPath, *current, start, *lookUpAssitant,
                                        std::move(completion));
        case rr::FormAccessType::unspecified:
            return failed();
    }
}

void FormInteractor::choicePageArrived(const FieldAccessPath& path, const std::string& searchString,
                                       int start, rr::Result<ChoicePage> result) {
    auto output = presenter.lock();
    if (!result) {
        if (output) output->failedToLoadChoicesFor(path, searchString);
        return;
    }
    // Search results are never kept in the form.
    if (searchString.empty()) {
        writeForm([&](std::optional<Form>& form) {
            if (form) writeChoicePage(*form, path, *result, static_cast<std::size_t>(start));
        });
    }
    if (output) output->choicesFor(path, *result, searchString, start);
}

}  // namespace plexora
