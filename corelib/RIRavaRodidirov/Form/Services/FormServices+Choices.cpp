// The default answers of the paged choice fetches: a lookup pages the
// records of the form it looks up through the local backend; any other
// choice field pages its own choices. Offline, or for a field that offers no
// choices, the fetch fails; every answer comes once, on the main queue.

#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/StringUtils.h"

#include <algorithm>
#include <limits>

namespace RIRavaRodidirov {

namespace {

using ChoicePage = KQFormAPIService::ChoicePage;
using PlexoraError::CommonError;

// Used for every refusal that is not about being offline: a bad start index, a path with no
// fitting field, or no backend. The message is what tells them apart.
Base::Error choiceFetchFault(const std::string& message) {
    return Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail, message);
}

// The pointer refers to the list the field itself holds, so the caller has to keep the field alive
// while reading it. Null means the field is of neither kind, which is different from an empty
// list.
const std::vector<Choice>* ownChoices(const FieldProtocol& field) {
    if (const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field))
        return &single->choiceValue().choices.list();
    if (const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field))
        return &multi->choiceValue().choices.list();
    return nullptr;
}

// A lookup's page is read of `backend`, on the store roads' queue.
Result<ChoicePage> choicePage(const std::string& search, const FieldAccessPath& path, const Form& form,
                              int fromIndex, LocalBackend* backend) {
    // The network is tested before anything else, so an offline call reports being offline even
    // when its index or path is also wrong.
    if (!isNetworkAvailable())
        return Base::makeUnexpected(Base::makeError<CommonError>(CommonError::Case::connection,
                                                                 CommonError::notConnectedDetail,
                                                                 std::string("The device is offline.")));
    if (fromIndex < 0)
        return Base::makeUnexpected(choiceFetchFault("A page of choices starts at 0 or later."));
    const auto field = form.getField(path);
    // The cast gives null both for a path with no field and for a field without choices, so one
    // test covers the two.
    const auto* choiceField = dynamic_cast<const ChoiceFieldProtocol*>(field.get());
    if (!choiceField) return Base::makeUnexpected(choiceFetchFault("No choice field is at that path."));
    const int limit = CoreConstants::choiceFetchLimit;
    // A lookup's choices are records rather than a list in the form, so searching and paging are
    // both left to the backend. A null backend matters only on this branch; a field with its own
    // choices is answered without one.
    if (choiceField->lookupSettings().isLookupField) {
        if (!backend) return Base::makeUnexpected(choiceFetchFault("No form service is configured."));
        return backend->lookupChoices(form.appOwnerName, choiceField->lookupSettings(), search, fromIndex,
                                      limit);
    }
    ChoicePage page;
    const auto* all = ownChoices(*field);
    // A choice field that is neither single nor multi select succeeds with an empty page instead
    // of failing.
    if (!all) return page;
    int skipped = 0;
    for (const Choice& choice : *all) {
        // The search filter runs before the counter below, so `fromIndex` counts matching choices
        // and not positions in the full list. An empty search lets each choice through.
        if (!search.empty() && !Foundation::Strings::localizedStandardContains(choice.value, search))
            continue;
        // With `fromIndex` 2 and matches A, B, C, D, the counter reads 0 and 1 for A and B, which
        // are passed over, and 2 for C, which opens the page. To go on, a caller asks again with
        // the number of matches it has already received.
        if (skipped++ < fromIndex) continue;
        page.push_back(choice);
        // Tested after the push, so the page stops exactly at the limit and the rest of the list
        // is not searched.
        if (static_cast<int>(page.size()) == limit) break;
    }
    return page;
}

// Queues the completion even when the caller is already on the main queue, so it does not run
// inside the fetch call itself. Code after the fetch can therefore finish its own set-up before
// the answer arrives.
void answerChoicePage(CompletionHandler<ChoicePage> completion, Result<ChoicePage> result) {
    // The lambda owns both the completion and the result, since the caller's frame is gone by the
    // time it runs. It must be mutable, because moving the result out changes the captured copy.
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
}

// The same hand-over as answerChoicePage for any kind of result. Its argument is worked out before
// the call, so the computing happens on the caller's thread and only the answer is queued.
template <class Value>
void answerOnMain(CompletionHandler<Value> completion, Result<Value> result) {
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
}

Base::Error offlineFault() {
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::notConnectedDetail,
                                        std::string("The device is offline."));
}

// Null covers three cases: no field at the path, a field without choices, and a choice field that
// is not a lookup. The local handle to the field ends with this function, so the returned pointer
// relies on `form` keeping the field alive and must not be used after the form is gone.
const LookupSettings* lookupAt(const FieldAccessPath& path, const Form& form) {
    const auto field = form.getField(path);
    const auto* choiceField = dynamic_cast<const ChoiceFieldProtocol*>(field.get());
    if (!choiceField || !choiceField->lookupSettings().isLookupField) return nullptr;
    return &choiceField->lookupSettings();
}

// A lookup's page waits for the sample records of the form it looks up (a
// large seed of them runs on its own queue) and is read off the main thread,
// as every road to the store is; any other page answers from the form, and
// one asked offline of the server fails at once.
template <class Page>
void answerAfterLookupSeed(CompletionHandler<ChoicePage> completion, const FieldAccessPath& path,
                           const Form& form, Page page, bool asksServer = true) {
    // This decides only which road the page takes. The page function looks the field up again and
    // makes its own checks, so each error text comes from one place.
    const auto* lookup = lookupAt(path, form);
    auto backend = ServiceLocator::defaultBackend();
    // On this road `page` runs at once on the caller's thread. Without a lookup it reads the form
    // or reports the wrong field, without a backend it receives null and reports that, and offline
    // it fails on its own network test. With `asksServer` false, being offline does not keep a
    // lookup from the backend.
    if (!lookup || !backend || (asksServer && !isNetworkAvailable()))
        return answerChoicePage(std::move(completion), page(backend.get()));
    // Here `page` runs later, after the fetch method has returned, which is why the callers'
    // lambdas capture the form, path and criteria by value. The completion goes to the backend
    // along with it and is not answered from this function.
    backend->fetchLookupPage(
        form.appOwnerName, *lookup, [page = std::move(page)](LocalBackend& asked) { return page(&asked); },
        std::move(completion));
}

// The looked-up form's display field is the one field its search offers.
Result<KQFormAPIService::DisplayFields> displayFields(const FieldAccessPath& path, const Form& form) {
    const auto* lookup = lookupAt(path, form);
    if (!lookup) return Base::makeUnexpected(choiceFetchFault("No lookup field is at that path."));
    // Without a display field there would be nothing to search on, so this is an error rather than
    // an empty list.
    if (lookup->displayField.empty())
        return Base::makeUnexpected(choiceFetchFault("The lookup names no display field."));
    AdvancedLookupDisplayField field;
    // The link name doubles as the visible name, as the lookup settings used here give no separate
    // label. criteriaMatches later compares this same link name with the criteria, so the two must
    // stay equal to the lookup's display field.
    field.linkName = lookup->displayField;
    field.displayName = lookup->displayField;
    field.fieldType = FieldType::singleLine;
    using Operator = AdvancedLookupDisplayField::OperatorType;
    // These are the operators offered to the caller. The matching in this file reads only a
    // criterion's label and value and tests for containment.
    field.fieldOperators = {Operator::contains, Operator::is, Operator::startsWith, Operator::endsWith};
    return KQFormAPIService::DisplayFields{std::move(field)};
}

// Every record of the lookup whose display text holds each criterion's
// value; a criterion on a field the search does not offer matches nothing.
Result<ChoicePage> criteriaMatches(const KQFormAPIService::Criteria& criteria, const FieldAccessPath& path,
                                   const Form& form, const KQFormAPIService::DisplayFields& displayCriteria,
                                   LocalBackend* backend) {
    const auto* lookup = lookupAt(path, form);
    if (!lookup) return Base::makeUnexpected(choiceFetchFault("No lookup field is at that path."));
    // A criterion has to name a field that is in the caller's `displayCriteria` and is also the
    // lookup's display field. One that fails either test empties the whole result, because the
    // criteria are joined by "and". This is an empty success, and it is settled before the backend
    // is needed.
    for (const auto& criterion : criteria) {
        const bool offered =
            std::any_of(displayCriteria.begin(), displayCriteria.end(), [&](const auto& field) {
                return field.linkName == criterion.labelName && field.linkName == lookup->displayField;
            });
        if (!offered) return ChoicePage{};
    }
    if (!backend) return Base::makeUnexpected(choiceFetchFault("No form service is configured."));
    // The backend takes one search text, so the first criterion narrows the records there and the
    // others are applied below. No criteria means an empty search text.
    const std::string first = criteria.empty() ? std::string() : criteria.front().searchValue;
    // Starts at 0 with the largest int as the limit, because paging must wait until all criteria
    // are applied. Cutting a page here would count records that the later criteria remove.
    auto all = backend->lookupChoices(form.appOwnerName, *lookup, first, 0, std::numeric_limits<int>::max());
    if (!all) return all;
    // Drops a choice as soon as one criterion's value is not in its text. With the values "an" and
    // "berg", the backend is asked for "an", and of its answers those without "berg" go. The order
    // of the remaining choices is kept.
    std::erase_if(*all, [&](const Choice& choice) {
        return std::any_of(criteria.begin(), criteria.end(), [&](const auto& criterion) {
            return !Foundation::Strings::localizedStandardContains(choice.value, criterion.searchValue);
        });
    });
    return all;
}

// One page cut from the full set of matches. The whole set is built again for each page, so pages
// fit together only while the records stay the same between calls.
Result<ChoicePage> criteriaPage(const KQFormAPIService::Criteria& criteria, const FieldAccessPath& path,
                                const Form& form, int fromIndex,
                                const KQFormAPIService::DisplayFields& displayCriteria,
                                LocalBackend* backend) {
    // Tested again although answerAfterLookupSeed has already looked: on the backend road this
    // runs later, and the connection may have dropped since.
    if (!isNetworkAvailable()) return Base::makeUnexpected(offlineFault());
    // Must come before the cast to an unsigned size below, where a negative index would become a
    // huge number.
    if (fromIndex < 0)
        return Base::makeUnexpected(choiceFetchFault("A page of choices starts at 0 or later."));
    auto all = criteriaMatches(criteria, path, form, displayCriteria, backend);
    if (!all) return all;
    // Both ends are held to the size, so a start past the last match gives an empty page and not
    // an error. With 12 matches and `fromIndex` 20, start and end are both 12.
    const auto start = std::min(all->size(), static_cast<std::size_t>(fromIndex));
    const auto end = std::min(all->size(), start + static_cast<std::size_t>(CoreConstants::choiceFetchLimit));
    return ChoicePage(all->begin() + static_cast<std::ptrdiff_t>(start),
                      all->begin() + static_cast<std::ptrdiff_t>(end));
}

// An integration field's own choices that hold every criterion's value, one
// page from the start index.
Result<ChoicePage> integrationPage(const KQFormAPIService::Criteria& criteria, const FieldAccessPath& path,
                                   const Form& form, int fromIndex) {
    if (!isNetworkAvailable()) return Base::makeUnexpected(offlineFault());
    if (fromIndex < 0)
        return Base::makeUnexpected(choiceFetchFault("A page of choices starts at 0 or later."));
    const auto field = form.getField(path);
    // Only an IntegrationField is accepted here; any other choice field is refused, even if it has
    // a list of its own.
    const auto* integration = dynamic_cast<const IntegrationField*>(field.get());
    if (!integration) return Base::makeUnexpected(choiceFetchFault("No integration field is at that path."));
    ChoicePage page;
    int skipped = 0;
    for (const Choice& choice : integration->value.choices.list()) {
        const bool matches = std::all_of(criteria.begin(), criteria.end(), [&](const auto& criterion) {
            // An empty value sets no condition, so a search form left blank lists all the choices.
            // The same holds for no criteria at all, since all_of is true for an empty range.
            return criterion.searchValue.empty() ||
                   Foundation::Strings::localizedStandardContains(choice.value, criterion.searchValue);
        });
        // The order of the two tests matters: a choice that does not match ends the condition
        // early and leaves the counter alone, so `fromIndex` counts matches only.
        if (!matches || skipped++ < fromIndex) continue;
        page.push_back(choice);
        if (static_cast<int>(page.size()) == CoreConstants::choiceFetchLimit) break;
    }
    return page;
}

}  // namespace

// The display fields are read from the form alone, with no network test and no backend, so this
// and its variants below give the same answer online and offline.
void KQFormAPIService::fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                        CompletionHandler<DisplayFields> completionHandler) {
    answerOnMain(std::move(completionHandler), displayFields(path, form));
}

// The report link name has no part in the answer; it is left unnamed, and the path and form decide
// the result.
void KQFormAPIService::fetchAdvancedLookupDisplayFieldsForReportLinkName(
    const std::string&, const FieldAccessPath& path, const Form& form,
    CompletionHandler<DisplayFields> completionHandler) {
    answerOnMain(std::move(completionHandler), displayFields(path, form));
}

void KQFormAPIService::fetchAdvancedLookupDisplayFieldsWithRecordID(
    const std::string&, const std::string&, const FieldAccessPath& path, const Form& form,
    CompletionHandler<DisplayFields> completionHandler) {
    answerOnMain(std::move(completionHandler), displayFields(path, form));
}

// The API configuration is ignored, so this overload gives the same answer as the one without it.
void KQFormAPIService::fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                        const LookUpAPIConfiguration&,
                                                        CompletionHandler<DisplayFields> completionHandler) {
    answerOnMain(std::move(completionHandler), displayFields(path, form));
}

// Needs no special offline handling, as displayFields does not ask for a connection.
void KQFormAPIService::offlineAdvanceLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                         CompletionHandler<DisplayFields> completionHandler) {
    answerOnMain(std::move(completionHandler), displayFields(path, form));
}

// Pages the matches of an advanced search. The lambda holds copies of all its inputs because it
// may run on the backend's side after this call has returned. The variants below for a report, a
// record or an API configuration drop their extra arguments and run the same criteriaPage.
void KQFormAPIService::fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                                     const Form& form, int fromIndex,
                                                     const DisplayFields& displayCriteria,
                                                     CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [criteria, path, form, fromIndex, displayCriteria](LocalBackend* backend) {
                              return criteriaPage(criteria, path, form, fromIndex, displayCriteria, backend);
                          });
}

void KQFormAPIService::fetchChoicesForAdvancedSearchForReportLinkName(
    const Criteria& criteria, const std::string&, const FieldAccessPath& path, const Form& form,
    int fromIndex, const DisplayFields& displayCriteria, CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [criteria, path, form, fromIndex, displayCriteria](LocalBackend* backend) {
                              return criteriaPage(criteria, path, form, fromIndex, displayCriteria, backend);
                          });
}

// Neither identifier reaches the search, so two records with the same form, path and criteria get
// the same page.
void KQFormAPIService::fetchChoicesForAdvancedSearchWithRecordID(
    const Criteria& criteria, const std::string&, const std::string&, const FieldAccessPath& path,
    const Form& form, int fromIndex, const DisplayFields& displayCriteria,
    CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [criteria, path, form, fromIndex, displayCriteria](LocalBackend* backend) {
                              return criteriaPage(criteria, path, form, fromIndex, displayCriteria, backend);
                          });
}

void KQFormAPIService::fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                                     const Form& form, int fromIndex,
                                                     const DisplayFields& displayCriteria,
                                                     const LookUpAPIConfiguration&,
                                                     CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [criteria, path, form, fromIndex, displayCriteria](LocalBackend* backend) {
                              return criteriaPage(criteria, path, form, fromIndex, displayCriteria, backend);
                          });
}

// Goes straight to criteriaMatches, which has no network test and no page limit, so the completion
// receives all the matches in one answer.
void KQFormAPIService::offlineAdvanceLookupSearch(const Form& form, const FieldAccessPath& path,
                                                  const Criteria& criteria,
                                                  const DisplayFields& displayCriteria,
                                                  CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(
        std::move(completionHandler), path, form,
        [criteria, path, form, displayCriteria](LocalBackend* backend) {
            return criteriaMatches(criteria, path, form, displayCriteria, backend);
        },
        false);
}

// Works as offlineAdvanceLookupSearch does, with `component` as the form that holds the lookup;
// the unnamed string is ignored.
void KQFormAPIService::localSearchChoice(const Form& component, const FieldAccessPath& path,
                                         const Criteria& criteria, const DisplayFields& displayCriteria,
                                         const std::string&,
                                         CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(
        std::move(completionHandler), path, component,
        [criteria, path, component, displayCriteria](LocalBackend* backend) {
            return criteriaMatches(criteria, path, component, displayCriteria, backend);
        },
        false);
}

// A plain search by one text. A lookup is paged by the backend and any other choice field from its
// own list, both inside choicePage, so the caller need not know which kind of field it has. The
// report, record and configuration variants below differ only in arguments that they ignore.
void KQFormAPIService::fetchChoices(const std::string& searchString, const FieldAccessPath& path,
                                    const Form& form, int fromIndex,
                                    CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [searchString, path, form, fromIndex](LocalBackend* backend) {
                              return choicePage(searchString, path, form, fromIndex, backend);
                          });
}

void KQFormAPIService::fetchChoicesForReportLinkName(const std::string&, const std::string& searchString,
                                                     const FieldAccessPath& path, const Form& form,
                                                     int fromIndex,
                                                     CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [searchString, path, form, fromIndex](LocalBackend* backend) {
                              return choicePage(searchString, path, form, fromIndex, backend);
                          });
}

// The two leading strings are ignored, while the third is the search text. All three have the same
// type, so swapping them at a call site would still compile.
void KQFormAPIService::fetchChoicesWithRecordID(const std::string&, const std::string&,
                                                const std::string& searchString, const FieldAccessPath& path,
                                                const Form& form, int fromIndex,
                                                CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [searchString, path, form, fromIndex](LocalBackend* backend) {
                              return choicePage(searchString, path, form, fromIndex, backend);
                          });
}

void KQFormAPIService::fetchChoices(const std::string& searchString, const FieldAccessPath& path,
                                    const Form& form, int fromIndex, const LookUpAPIConfiguration&,
                                    CompletionHandler<ChoicePage> completionHandler) {
    answerAfterLookupSeed(std::move(completionHandler), path, form,
                          [searchString, path, form, fromIndex](LocalBackend* backend) {
                              return choicePage(searchString, path, form, fromIndex, backend);
                          });
}

// Integration choices are already in the form, so there is no seed to wait for. The page is
// filtered on the caller's thread, and nothing has to be copied for later except the result.
void KQFormAPIService::fetchChoicesforIntegrationField(const Criteria& searchCriteria,
                                                       const FieldAccessPath& path, const Form& form,
                                                       int fromIndex,
                                                       CompletionHandler<ChoicePage> completionHandler) {
    answerOnMain(std::move(completionHandler), integrationPage(searchCriteria, path, form, fromIndex));
}

void KQFormAPIService::fetchChoicesforIntegrationFieldForReportLinkName(
    const std::string&, const Criteria& searchCriteria, const FieldAccessPath& path, const Form& form,
    int fromIndex, CompletionHandler<ChoicePage> completionHandler) {
    answerOnMain(std::move(completionHandler), integrationPage(searchCriteria, path, form, fromIndex));
}

// The two leading strings are ignored here as well; the criteria, path, form and start index alone
// decide the page.
void KQFormAPIService::fetchChoicesforIntegrationFieldWithRecordID(
    const std::string&, const std::string&, const Criteria& searchCriteria, const FieldAccessPath& path,
    const Form& form, int fromIndex, CompletionHandler<ChoicePage> completionHandler) {
    answerOnMain(std::move(completionHandler), integrationPage(searchCriteria, path, form, fromIndex));
}

}  // namespace RIRavaRodidirov
