// The local backend's edits of report records: delete, duplicate, the
// values of one record for its edit form, and bulk updates. Each call is one
// transaction of the record store, so a failure leaves every row as it was.

#include "RIRavaRodidirov/LocalBackend.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

Base::Error recordEditsOfflineError() {
    using PlexoraError::CommonError;
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::notConnectedDetail,
                                        std::string("The Internet connection appears to be offline."));
}

template <class T>
void answerRecordEdit(CompletionHandler<T>& completion, Result<T> result) {
    completion(std::move(result));
}

}  // namespace

void LocalBackend::deleteRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                                 CompletionHandler<Reports::DeleteResponse> completion) {
    using R = Result<Reports::DeleteResponse>;
    if (!isNetworkAvailable())
        return answerRecordEdit(completion, R(Base::makeUnexpected(recordEditsOfflineError())));
    const std::string owner = report.appOwner.value_or("");
    const std::string app = report.appLinkName.value_or("");
    auto definition = reportDefinition(owner, app, report.linkName);
    if (!definition) return answerRecordEdit(completion, R(Base::makeUnexpected(definition.error())));
    auto removed = m_records->remove({owner, app}, definition->formLinkName, recordIDs);
    if (!removed) return answerRecordEdit(completion, R(Base::makeUnexpected(removed.error())));
    Reports::DeleteResponse response;
    for (const auto& recordID : recordIDs) response.results.push_back({recordID, std::nullopt, {}});
    answerRecordEdit(completion, R(std::move(response)));
}

void LocalBackend::duplicateRecords(const std::vector<std::string>& recordIDs,
                                    const Reports::ReportInfo& report, CompletionHandler<bool> completion) {
    using R = Result<bool>;
    if (!isNetworkAvailable())
        return answerRecordEdit(completion, R(Base::makeUnexpected(recordEditsOfflineError())));
    const std::string owner = report.appOwner.value_or("");
    const std::string app = report.appLinkName.value_or("");
    auto definition = reportDefinition(owner, app, report.linkName);
    if (!definition) return answerRecordEdit(completion, R(Base::makeUnexpected(definition.error())));
    auto copies = m_records->duplicate({owner, app}, definition->formLinkName, recordIDs);
    if (!copies) return answerRecordEdit(completion, R(Base::makeUnexpected(copies.error())));
    answerRecordEdit(completion, R(copies->size() == recordIDs.size()));
}

void LocalBackend::performCustomAction(const std::string& workFlowLinkName,
                                       const std::vector<std::string>& recordIDs,
                                       const Reports::ReportInfo& report,
                                       CompletionHandler<Reports::CustomActionResponse> completion) {
    using R = Result<Reports::CustomActionResponse>;
    if (!isNetworkAvailable())
        return answerRecordEdit(completion, R(Base::makeUnexpected(recordEditsOfflineError())));
    const std::string owner = report.appOwner.value_or("");
    const std::string app = report.appLinkName.value_or("");
    auto definition = reportDefinition(owner, app, report.linkName);
    if (!definition) return answerRecordEdit(completion, R(Base::makeUnexpected(definition.error())));
    const auto& actions = definition->customActions;
    auto found = std::find_if(actions.begin(), actions.end(), [&](const Reports::CustomAction& one) {
        return one.linkName == workFlowLinkName;
    });
    const Reports::CustomAction* action = found == actions.end() ? nullptr : &*found;
    if (!action) {
        return answerRecordEdit(completion,
                                R(Base::makeUnexpected(Base::makeError<Base::GenericError>(
                                    "The report has no custom action \"" + workFlowLinkName + "\"."))));
    }
    // The sample backend runs no workflow: it tells what ran on how many.
    Reports::CustomActionResponse response;
    response.tasks.push_back(
        Reports::CustomActionResponse::Message{action->displayName + ": " + std::to_string(recordIDs.size()) +
                                               (recordIDs.size() == 1 ? " record." : " records.")});
    answerRecordEdit(completion, R(std::move(response)));
}

Result<std::vector<std::pair<std::string, std::string>>> LocalBackend::recordValues(
    const std::string& owner, const std::string& appLinkName, const std::string& reportLinkName,
    const std::string& recordID) {
    auto definition = reportDefinition(owner, appLinkName, reportLinkName);
    if (!definition) return Base::makeUnexpected(definition.error());
    return m_records->values({owner, appLinkName}, definition->formLinkName, recordID);
}

Result<Base::Unit> LocalBackend::updateRecords(
    const std::string& owner, const std::string& appLinkName, const std::string& reportLinkName,
    const std::vector<std::string>& recordIDs,
    const std::vector<std::pair<std::string, std::string>>& values) {
    if (!isNetworkAvailable()) return Base::makeUnexpected(recordEditsOfflineError());
    auto definition = reportDefinition(owner, appLinkName, reportLinkName);
    if (!definition) return Base::makeUnexpected(definition.error());
    return m_records->update({owner, appLinkName}, definition->formLinkName, recordIDs, values);
}

}  // namespace RIRavaRodidirov
