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

namespace RIRavaRodidirov {

namespace {

using ChoicePage = KQFormAPIService::ChoicePage;
using PlexoraError::CommonError;

Base::Error choiceFetchFault(const std::string& message) {
    return Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail, message);
}

const std::vector<Choice>* ownChoices(const FieldProtocol& field) {
    if (const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field))
        return &single->choiceValue().choices.list();
    if (const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field))
        return &multi->choiceValue().choices.list();
    return nullptr;
}

Result<ChoicePage> choicePage(const std::string& search, const FieldAccessPath& path, const Form& form,
                              int fromIndex) {
    if (!isNetworkAvailable())
        return Base::makeUnexpected(Base::makeError<CommonError>(CommonError::Case::connection,
                                                                 CommonError::notConnectedDetail,
                                                                 std::string("The device is offline.")));
    if (fromIndex < 0)
        return Base::makeUnexpected(choiceFetchFault("A page of choices starts at 0 or later."));
    const auto field = form.getField(path);
    const auto* choiceField = dynamic_cast<const ChoiceFieldProtocol*>(field.get());
    if (!choiceField) return Base::makeUnexpected(choiceFetchFault("No choice field is at that path."));
    const int limit = CoreConstants::choiceFetchLimit;
    if (choiceField->lookupSettings().isLookupField) {
        auto backend = ServiceLocator::defaultBackend();
        if (!backend) return Base::makeUnexpected(choiceFetchFault("No form service is configured."));
        return backend->lookupChoices(form.appOwnerName, choiceField->lookupSettings(), search, fromIndex,
                                      limit);
    }
    ChoicePage page;
    const auto* all = ownChoices(*field);
    if (!all) return page;
    int skipped = 0;
    for (const Choice& choice : *all) {
        if (!search.empty() && !Foundation::Strings::localizedStandardContains(choice.value, search))
            continue;
        if (skipped++ < fromIndex) continue;
        page.push_back(choice);
        if (static_cast<int>(page.size()) == limit) break;
    }
    return page;
}

void answerChoicePage(CompletionHandler<ChoicePage> completion, Result<ChoicePage> result) {
    Dispatch::DispatchQueue::main().async(
        [completion = std::move(completion), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
}

}  // namespace

void KQFormAPIService::fetchChoices(const std::string& searchString, const FieldAccessPath& path,
                                    const Form& form, int fromIndex,
                                    CompletionHandler<ChoicePage> completionHandler) {
    answerChoicePage(std::move(completionHandler), choicePage(searchString, path, form, fromIndex));
}

void KQFormAPIService::fetchChoicesForReportLinkName(const std::string&, const std::string& searchString,
                                                     const FieldAccessPath& path, const Form& form,
                                                     int fromIndex,
                                                     CompletionHandler<ChoicePage> completionHandler) {
    answerChoicePage(std::move(completionHandler), choicePage(searchString, path, form, fromIndex));
}

void KQFormAPIService::fetchChoicesWithRecordID(const std::string&, const std::string&,
                                                const std::string& searchString, const FieldAccessPath& path,
                                                const Form& form, int fromIndex,
                                                CompletionHandler<ChoicePage> completionHandler) {
    answerChoicePage(std::move(completionHandler), choicePage(searchString, path, form, fromIndex));
}

void KQFormAPIService::fetchChoices(const std::string& searchString, const FieldAccessPath& path,
                                    const Form& form, int fromIndex, const LookUpAPIConfiguration&,
                                    CompletionHandler<ChoicePage> completionHandler) {
    answerChoicePage(std::move(completionHandler), choicePage(searchString, path, form, fromIndex));
}

}  // namespace RIRavaRodidirov
