// Pages of a choice field's choices through the core, by the way the form
// was opened. Every request is answered: a load that cannot be made (no form
// or field, offline, a link name, record id or lookup configuration the way
// needs is missing) reports a failure, so the picker never waits for ever.
// A plain page is placed at its start index in the form, under the form
// queue's barrier, before the presenter hears of it. Searches by criteria
// run on the server, over the offline store, or over the device's copy of
// a lookup whose choices are all on the device; an integration field's
// always go to the server, and so does its text search once it has
// display fields.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

using ChoicePage = rr::KQFormAPIService::ChoicePage;

// Wider than isChoiceFieldKind: user and integration fields load pages by text too, while a search
// by criteria takes the four plain kinds and handles integration fields on a branch of its own.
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
    // With 50 choices held, a page at 50 is accepted and one at 100 is refused, since placing it
    // would leave 50 blank choices between. A start equal to the size is the normal append.
    if (start > choices.size()) return false;
    // The copy below overwrites existing elements, so room must be made first. With 50 held, a
    // page of 30 at 50 grows the list to 80; with 120 held, a page of 50 at 50 replaces places 50
    // to 99 and the rest stays.
    if (start + page.size() > choices.size()) choices.resize(start + page.size());
    std::copy(page.begin(), page.end(), choices.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

// The value of a choice field with the page placed, or none.
std::optional<rr::InputValues> placedChoiceValue(const rr::FieldProtocol& field, const ChoicePage& page,
                                                 std::size_t start) {
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(&field);
    if (!choiceField) return std::nullopt;
    // The flag goes along with the page in both branches below, so the stored value also tells
    // whether the field has all its choices on the device.
    const bool cleared = choiceField->lookupSettings().fetchedAllChoices;
    if (const auto* single = dynamic_cast<const rr::SingleSelectChoiceFieldProtocol*>(&field)) {
        auto value = single->choiceValue();
        // The page goes into a local copy of the value. If it is refused, that copy is dropped and
        // the field keeps what it had.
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
    // A choice field that is neither single nor multiple select has no value to place a page in.
    return std::nullopt;
}

// Tries one alternative of the stored value. False means either that the value is of the other
// kind or that the page was refused, so the caller can try both kinds in turn and give up when
// neither takes it.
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
    // A dynamic lookup's page goes into the row's value.
    if (const auto* inRow = path.asSubFormField()) {
        const auto rows = form.getField(inRow->subFormLinkName);
        const auto* subForm = dynamic_cast<const rr::SubFormField*>(rows.get());
        const auto inner = subForm ? subForm->getField(inRow->fieldLinkName) : nullptr;
        const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(inner.get());
        // Without a choice field at the path there is nothing to write, for a dynamic lookup or
        // otherwise.
        if (!choiceField) return;
        // A dynamic lookup keeps its choices per row, so its page must not reach the definition
        // the rows share. Other sub-form lookups fall through to replaceFieldDefinition below.
        if (choiceField->lookupSettings().isDynamicLookup) {
            const auto* row = subForm->getEntry(inRow->entryId);
            // The row may have been deleted while its page was on the way; the page is then
            // dropped.
            if (!row) return;
            auto stored = row->values.find(path);
            if (stored == row->values.end()) return;
            // Edited as a copy, so a refused page leaves the row and the sub-form untouched.
            rr::FieldValue value = stored->second;
            const bool cleared = choiceField->lookupSettings().fetchedAllChoices;
            // At most one of the two calls can match the value's kind. The second runs when the
            // first fails, and only when both fail is the page given up.
            if (!placeInRowValue<rr::SingleSelectChoiceFieldValue>(value, page, start, cleared) &&
                !placeInRowValue<rr::MultiSelectChoiceFieldValue>(value, page, start, cleared))
                return;
            auto copy = rr::mutableCopy(*subForm);
            copy->updateEntry(inRow->entryId, path, std::move(value));
            form.setField(copy);
            return;
        }
    }
    replaceFieldDefinition(form, path, [&](const rr::FieldProtocol& field) -> rr::FieldPtr {
        auto value = placedChoiceValue(field, page, start);
        // Null tells replaceFieldDefinition to leave the form as it is, which happens for a field
        // of another kind or a page past the end.
        return value ? field.setValueFor(*value) : nullptr;
    });
}

// Stores a lookup's display fields in its field: the form's, or the
// sub-form's definition of it (the rows are not touched).
void writeDisplayFields(rr::Form& form, const rr::FieldAccessPath& path,
                        const rr::KQFormAPIService::DisplayFields& fields) {
    replaceFieldDefinition(form, path, [&](const rr::FieldProtocol& field) -> rr::FieldPtr {
        if (!dynamic_cast<const rr::ChoiceFieldProtocol*>(&field)) return nullptr;
        auto copy = field.clone();
        // The cast to a reference relies on the clone having the same type as the field tested
        // above; on any other type it would throw.
        dynamic_cast<rr::ChoiceFieldProtocol&>(*copy).editLookupSettings().advancedLookupDisplayFields =
            fields;
        return copy;
    });
}

bool isChoiceFieldKind(rr::FieldType type) {
    return type == rr::FieldType::dropdown || type == rr::FieldType::radio ||
           type == rr::FieldType::multiselect || type == rr::FieldType::checkbox;
}

}  // namespace

// Numbers a search so that late answers to older ones can be told apart. Text and criteria
// searches on a path share one entry, so either kind supersedes the other.
std::uint64_t FormInteractor::takeSearchTurn(const FieldAccessPath& path, bool searching) {
    // A plain page gets 0 and leaves the entry alone, so scrolling on does not cancel a search
    // that is still running.
    if (!searching) return 0;
    // One counter serves all paths, so turns on a path rise but need not be consecutive. If the
    // counter stands at 4, typing "a" takes turn 5 and "ab" takes 6; the answer for 5 is then
    // ignored.
    return m_latestSearches[path] = ++m_searchCount;
}

bool FormInteractor::isLatestSearch(const FieldAccessPath& path, std::uint64_t turn) const {
    // Plain pages are never outdated: each has its own start index and is placed there whatever
    // the order of arrival.
    if (turn == 0) return true;
    const auto latest = m_latestSearches.find(path);
    return latest != m_latestSearches.end() && latest->second == turn;
}

// Common end of text and criteria loads. Search is either kind, both having empty(), and an empty
// one marks a plain page that belongs in the form. It goes back to the presenter unchanged, so the
// picker can match the answer to its question.
template <class Search>
void FormInteractor::choicePageArrived(const FieldAccessPath& path, const Search& search, std::uint64_t turn,
                                       int start, rr::Result<ChoicePage> result) {
    // Tested before the result is looked at, so an outdated search reports neither its choices nor
    // its failure.
    if (!isLatestSearch(path, turn)) return;
    auto output = presenter.lock();
    if (!result) {
        if (output) output->failedToLoadChoicesFor(path, search, result.error());
        return;
    }
    // Search results are never kept in the form.
    if (search.empty()) {
        // Done even when the presenter is gone, so the form still gains the page. The start index
        // was raised to at least 0 by the callers, so the cast to an unsigned type cannot wrap.
        writeForm([&](std::optional<Form>& form) {
            if (form) writeChoicePage(*form, path, *result, static_cast<std::size_t>(start));
        });
    }
    // Comes after the write, so a presenter that reads the form finds the page there. It is also
    // told of a page the form refused.
    if (output) output->choicesFor(path, *result, search, start);
}

// Loads a page by text. The checks run from the cheapest to the way-specific ones, and each ends
// in failed() or in one request, so the presenter gets one answer unless a newer search replaces
// this one.
void FormInteractor::loadMoreChoice(const FieldAccessPath& fieldAccessPath, const std::string& searchString,
                                    std::optional<int> startIndex) {
    // Taken before the checks, so even a search that cannot be made outdates the ones before it.
    const auto turn = takeSearchTurn(fieldAccessPath, !searchString.empty());
    // The lambda borrows the arguments and is used only during this call, while the posted
    // callback takes its own copies. That callback holds the engine weakly, so a pending failure
    // does not keep it alive.
    auto failed = [this, &fieldAccessPath, &searchString, turn] {
        // Answered later, as a load would be, so callers see one order.
        Dispatch::DispatchQueue::main().async(Base::weakCallback(
            weak_from_this(), [path = fieldAccessPath, searchString, turn](FormInteractor& self) {
                // Asked again on delivery, since a newer search may have started after this
                // failure was posted.
                if (!self.isLatestSearch(path, turn)) return;
                if (auto output = self.presenter.lock())
                    output->failedToLoadChoicesFor(path, searchString, nullptr);
            }));
    };
    const auto current = readForm();
    const auto field = current ? current->getField(fieldAccessPath) : nullptr;
    if (!field || !loadsChoicePages(field->fieldType())) return failed();
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(field.get());
    if (!choiceField) return failed();
    // A missing or negative start index means the first page.
    const int start = std::max(0, startIndex.value_or(0));
    // Given a name and a full type because requestIntegrationPage takes it by reference and moves
    // from it only when it makes the request.
    rr::CompletionHandler<ChoicePage> completion = [self = shared_from_this(), path = fieldAccessPath,
                                                    searchString, turn,
                                                    start](rr::Result<ChoicePage> result) {
        self->choicePageArrived(path, searchString, turn, start, std::move(result));
    };
    // An integration field with display fields is searched by its first
    // one, by criteria, online or not; the answer still comes by text.
    const auto* integration = dynamic_cast<const rr::IntegrationField*>(field.get());
    if (integration && !integration->displayFields.empty()) {
        SearchCriteria criteria;
        // Text "ab" on a field whose first display field is Name becomes the single criterion Name
        // with "ab". Empty text adds no criterion, so a plain page is asked for.
        if (!searchString.empty())
            criteria.push_back({integration->displayFields.front().linkName, searchString});
        if (!requestIntegrationPage(*current, criteria, fieldAccessPath, start, completion)) failed();
        return;
    }
    // Placed after the integration branch, which does without this check. An integration field
    // without display fields comes through here and does need the network.
    if (!rr::isNetworkAvailable()) return failed();
    auto& service = rr::KQFormAPIService::shared();
    // Each way takes its own core call, and the identifiers are tested just before they are
    // dereferenced.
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

// --- Searches by criteria and the display fields they search by ------------------------------

void FormInteractor::loadMoreChoice(const FieldAccessPath& fieldAccessPath,
                                    const SearchCriteria& searchCriteria, int startIndex) {
    const int start = std::max(0, startIndex);
    const auto turn = takeSearchTurn(fieldAccessPath, !searchCriteria.empty());
    // What cannot be asked, or would only repeat a page already given, is
    // answered later as a load would be, so callers see one order.
    auto answer = [&](std::optional<ChoicePage> page) {
        // A page given here is reported as choices, even an empty one, and no page is reported as
        // a failure. A picker can thus tell the end of a list from a load that went wrong.
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(weak_from_this(), [path = fieldAccessPath, criteria = searchCriteria,
                                                  page = std::move(page), turn, start](FormInteractor& self) {
                if (!self.isLatestSearch(path, turn)) return;
                auto output = self.presenter.lock();
                if (!output) return;
                if (page)
                    output->choicesFor(path, *page, criteria, start);
                else
                    output->failedToLoadChoicesFor(path, criteria, nullptr);
            }));
    };
    const auto current = readForm();
    const auto field = current ? current->getField(fieldAccessPath) : nullptr;
    // Handled before the display-field and network checks below, which do not apply to integration
    // fields; the criteria go to the core as they are.
    if (field && field->fieldType() == rr::FieldType::integration) {
        if (!dynamic_cast<const rr::IntegrationField*>(field.get())) return answer(std::nullopt);
        rr::CompletionHandler<ChoicePage> completion = [self = shared_from_this(), path = fieldAccessPath,
                                                        criteria = searchCriteria, turn,
                                                        start](rr::Result<ChoicePage> result) {
            self->choicePageArrived(path, criteria, turn, start, std::move(result));
        };
        // False means the completion was not used, so this method must answer itself; otherwise
        // the core's answer comes through choicePageArrived.
        if (!requestIntegrationPage(*current, searchCriteria, fieldAccessPath, start, completion))
            answer(std::nullopt);
        return;
    }
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(field.get());
    // The cast above gives null for a missing field too, so both cases end here along with user
    // fields, which are not searched by criteria.
    if (!field || !choiceField || !isChoiceFieldKind(field->fieldType())) return answer(std::nullopt);
    const auto& displayFields = choiceField->lookupSettings().advancedLookupDisplayFields;
    // displayFieldsArrived stores these in the form. Until there are some, a search by criteria
    // has nothing to search by and is answered with a failure.
    if (displayFields.empty()) return answer(std::nullopt);
    const auto accessType = current->accessType;
    // Checked once for the online and on-device routes alike, so the calls further down can
    // dereference the identifiers without testing them. An unspecified way matches no line and is
    // refused.
    const bool complete =
        (accessType == rr::FormAccessType::newRecord) ||
        ((accessType == rr::FormAccessType::reportAddRecord || accessType == rr::FormAccessType::bulkEdit) &&
         viewLinkName) ||
        (accessType == rr::FormAccessType::editRecord && viewLinkName && recordLinkId) ||
        (accessType == rr::FormAccessType::lookupAddForm && lookUpAssitant);
    if (!complete) return answer(std::nullopt);
    auto completion = [self = shared_from_this(), path = fieldAccessPath, criteria = searchCriteria, turn,
                       start](rr::Result<ChoicePage> result) {
        self->choicePageArrived(path, criteria, turn, start, std::move(result));
    };
    auto& service = rr::KQFormAPIService::shared();
    const bool online = rr::isNetworkAvailable();
    // Being offline is tested first below, so without a network the offline store is searched even
    // when the lookup's choices are all on the device.
    if (!online || choiceField->lookupSettings().fetchedAllChoices) {
        // These searches hold every match in their one answer: a later page is empty.
        if (start > 0) return answer(ChoicePage{});
        if (!online)
            return service.offlineAdvanceLookupSearch(*current, fieldAccessPath, searchCriteria,
                                                      displayFields, std::move(completion));
        return service.localSearchChoice(*current, fieldAccessPath, searchCriteria, displayFields,
                                         current->getUniqueID(), std::move(completion));
    }
    // The remaining case is an online search of a lookup not fully on the device, and here the
    // start index does go to the server.
    switch (accessType) {
        case rr::FormAccessType::newRecord:
            return service.fetchChoicesForAdvancedSearch(searchCriteria, fieldAccessPath, *current, start,
                                                         displayFields, std::move(completion));
        case rr::FormAccessType::reportAddRecord:
        case rr::FormAccessType::bulkEdit:
            return service.fetchChoicesForAdvancedSearchForReportLinkName(
                searchCriteria, *viewLinkName, fieldAccessPath, *current, start, displayFields,
                std::move(completion));
        case rr::FormAccessType::editRecord:
            return service.fetchChoicesForAdvancedSearchWithRecordID(
                searchCriteria, *viewLinkName, *recordLinkId, fieldAccessPath, *current, start, displayFields,
                std::move(completion));
        case rr::FormAccessType::lookupAddForm:
            return service.fetchChoicesForAdvancedSearch(searchCriteria, fieldAccessPath, *current, start,
                                                         displayFields, *lookUpAssitant,
                                                         std::move(completion));
        case rr::FormAccessType::unspecified:
            return answer(std::nullopt);
    }
}

// Tells whether a request was made. On false the completion has not been moved from, so the caller
// can give the one answer itself.
bool FormInteractor::requestIntegrationPage(const Form& form, const SearchCriteria& criteria,
                                            const FieldAccessPath& path, int start,
                                            rr::CompletionHandler<ChoicePage>& completion) {
    // No online check: offline, the core's failure comes back as the answer.
    auto& service = rr::KQFormAPIService::shared();
    switch (form.accessType) {
        // A form opened from a lookup takes the same call as a new record, so lookUpAssitant is
        // not needed here, unlike for the other choice loads.
        case rr::FormAccessType::newRecord:
        case rr::FormAccessType::lookupAddForm:
            service.fetchChoicesforIntegrationField(criteria, path, form, start, std::move(completion));
            return true;
        case rr::FormAccessType::reportAddRecord:
        case rr::FormAccessType::bulkEdit:
            if (!viewLinkName) return false;
            service.fetchChoicesforIntegrationFieldForReportLinkName(*viewLinkName, criteria, path, form,
                                                                     start, std::move(completion));
            return true;
        case rr::FormAccessType::editRecord:
            if (!viewLinkName || !recordLinkId) return false;
            service.fetchChoicesforIntegrationFieldWithRecordID(*recordLinkId, *viewLinkName, criteria, path,
                                                                form, start, std::move(completion));
            return true;
        case rr::FormAccessType::unspecified:
            return false;
    }
    // Reached only by a value outside the enumerators, and counted as a request not made.
    return false;
}

// Fetches the fields that searches by criteria depend on. It takes no search turn, so repeated
// calls are each answered, and it does not check beforehand that the path names a choice field.
void FormInteractor::loadAdvancedLookupDisplayFields(const FieldAccessPath& fieldAccessPath) {
    auto failed = [&] {
        // Posted like the other failures, so the presenter is not called back while it is still
        // inside its own request.
        Dispatch::DispatchQueue::main().async([weak = weak_from_this(), path = fieldAccessPath] {
            auto self = weak.lock();
            if (auto output = self ? self->presenter.lock() : nullptr)
                output->failedToloadAdvancedDisplayFields(path);
        });
    };
    const auto current = readForm();
    if (!current) return failed();
    auto completion = [self = shared_from_this(),
                       path = fieldAccessPath](rr::Result<rr::KQFormAPIService::DisplayFields> result) {
        self->displayFieldsArrived(path, std::move(result));
    };
    auto& service = rr::KQFormAPIService::shared();
    // Comes before the checks on link names and record id, so the offline store is asked whichever
    // way the form was opened.
    if (!rr::isNetworkAvailable())
        return service.offlineAdvanceLookupDisplayFields(fieldAccessPath, *current, std::move(completion));
    switch (current->accessType) {
        case rr::FormAccessType::newRecord:
            return service.fetchAdvancedLookupDisplayFields(fieldAccessPath, *current, std::move(completion));
        case rr::FormAccessType::reportAddRecord:
        case rr::FormAccessType::bulkEdit:
            if (!viewLinkName) return failed();
            return service.fetchAdvancedLookupDisplayFieldsForReportLinkName(*viewLinkName, fieldAccessPath,
                                                                             *current, std::move(completion));
        case rr::FormAccessType::editRecord:
            if (!recordLinkId || !viewLinkName) return failed();
            return service.fetchAdvancedLookupDisplayFieldsWithRecordID(
                *recordLinkId, *viewLinkName, fieldAccessPath, *current, std::move(completion));
        case rr::FormAccessType::lookupAddForm:
            if (!lookUpAssitant) return failed();
            return service.fetchAdvancedLookupDisplayFields(fieldAccessPath, *current, *lookUpAssitant,
                                                            std::move(completion));
        case rr::FormAccessType::unspecified:
            return failed();
    }
}

// A failure leaves display fields already stored in the form as they were.
void FormInteractor::displayFieldsArrived(const FieldAccessPath& path,
                                          rr::Result<rr::KQFormAPIService::DisplayFields> result) {
    auto output = presenter.lock();
    if (!result) {
        if (output) output->failedToloadAdvancedDisplayFields(path);
        return;
    }
    // The form must hold the fields before the presenter hears of them: a search by criteria
    // started from that call reads them from the form and would fail on an empty list.
    writeForm([&](std::optional<Form>& form) {
        if (form) writeDisplayFields(*form, path, *result);
    });
    if (output) output->loadedAdvancedDisplayFields(path, *result);
}

// Reads the same flag that sends a criteria search to the device's copy, but does not look at the
// network, which that search tests first. No form, no field or a field of another kind gives
// false.
bool FormInteractor::shouldLocallySearch(const FieldAccessPath& fieldAccessPath) const {
    const auto current = readForm();
    const auto field = current ? current->getField(fieldAccessPath) : nullptr;
    const auto* choiceField = dynamic_cast<const rr::ChoiceFieldProtocol*>(field.get());
    return choiceField && choiceField->lookupSettings().fetchedAllChoices;
}

}  // namespace plexora
