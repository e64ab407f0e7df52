// The local backend's edits of report records: delete, duplicate, the
// values of one record for its edit form, and bulk updates. Each call is one
// transaction of the record store, so a failure leaves every row as it was.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/Form/URLUtil.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/ExportConfiguration.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportExport.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SearchableColumn.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/Data.h"

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

// T is deduced from both arguments, and a bare makeUnexpected is no Result, so callers wrap their
// errors as R(...) before passing them in.
template <class T>
void answerRecordEdit(CompletionHandler<T>& completion, Result<T> result) {
    completion(std::move(result));
}

// The report a record edit names, with its application: only while online.
struct RecordEditTarget {
    // The owner and application under which the store keeps the records.
    Reports::ReportRecordStore::Scope scope;
    // The report's definition. Its formLinkName, not the report's own link name, is what the calls
    // that read or change records pass to the store.
    Reports::ReportDefinition definition;
};

// Answers once the report's records are seeded: the seed is waited for on
// its queue, not on the caller's thread.
void withRecordEditTarget(LocalBackend& backend, const Reports::ReportInfo& report,
                          Base::UniqueFunction<void(Result<RecordEditTarget>)> then) {
    // Offline is answered at once on the caller's thread, before any seeding. Whichever way this
    // goes, the continuation is called once, with either a target or an error.
    if (!isNetworkAvailable()) return then(Base::makeUnexpected(localbackend::offlineError()));
    Reports::ReportRecordStore::Scope scope{report.appOwner.value_or(""), report.appLinkName.value_or("")};
    // The scope is copied into the callback, not moved, because its owner and app are read as
    // arguments of the same call. Inside the callback it is no longer shared and can be moved.
    backend.withSeededReport(
        scope.owner, scope.app, report.linkName,
        [scope, then = std::move(then)](Result<Reports::ReportDefinition> definition) mutable {
            if (!definition) return then(Base::makeUnexpected(definition.error()));
            then(RecordEditTarget{std::move(scope), std::move(*definition)});
        });
}

// Turns an optional write key into what the store expects. A missing key and an empty key both
// give no keyed write. Otherwise the key is paired with the kind of edit, such as "delete" or
// "bulk edit", so the store gets both.
std::optional<Reports::ReportRecordStore::KeyedWrite> keyedAs(const std::optional<std::string>& writeKey,
                                                              const char* kind) {
    if (!writeKey || writeKey->empty()) return std::nullopt;
    return Reports::ReportRecordStore::KeyedWrite{*writeKey, kind};
}

}  // namespace

// Removes the rows first and their comments second. If the store refuses the removal, the method
// answers before any comment is touched.
void LocalBackend::deleteRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                                 CompletionHandler<Reports::DeleteResponse> completion,
                                 const std::optional<std::string>& writeKey) {
    // The IDs are captured by value, because the answer may come after the caller's vector is
    // gone. The callback also holds a bare pointer to this backend, which therefore has to outlive
    // the pending call.
    withRecordEditTarget(
        *this, report,
        [this, recordIDs, keyed = keyedAs(writeKey, "delete"),
         completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
            using R = Result<Reports::DeleteResponse>;
            if (!target) return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
            auto removed =
                recordStore()->remove(target->scope, target->definition.formLinkName, recordIDs, keyed);
            if (!removed) return answerRecordEdit(completion, R(Base::makeUnexpected(removed.error())));
            // The records are gone and their IDs are never handed out again, so a
            // comment left by a failure here reaches no record: said, not undone.
            if (auto comments = deleteRecordComments(target->scope.owner, target->scope.app, recordIDs);
                !comments)
                printOnDebug("LocalBackend: comments of deleted records kept: " +
                             comments.error()->localizedDescription());
            // The answer is built from the IDs asked for, in their order: three IDs give three
            // results.
            Reports::DeleteResponse response;
            for (const auto& recordID : recordIDs) response.results.push_back({recordID, std::nullopt, {}});
            answerRecordEdit(completion, R(std::move(response)));
        });
}

// A failed copy and an incomplete one are told apart: the first answers with an error, the second
// with a successful result holding false.
void LocalBackend::duplicateRecords(const std::vector<std::string>& recordIDs,
                                    const Reports::ReportInfo& report, CompletionHandler<bool> completion,
                                    const std::optional<std::string>& writeKey) {
    withRecordEditTarget(*this, report,
                         [this, recordIDs, keyed = keyedAs(writeKey, "duplicate"),
                          completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
                             using R = Result<bool>;
                             if (!target)
                                 return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
                             auto copies = recordStore()->duplicate(
                                 target->scope, target->definition.formLinkName, recordIDs, keyed);
                             if (!copies)
                                 return answerRecordEdit(completion, R(Base::makeUnexpected(copies.error())));
                             // True only when the store made one copy for each ID asked for. With
                             // three IDs and two copies the answer is false.
                             answerRecordEdit(completion, R(copies->size() == recordIDs.size()));
                         });
}

// Looks the action up in the report's definition and answers with a message, changing no record.
// The write key is left unnamed because there is no write to attach it to.
void LocalBackend::performCustomAction(const std::string& workFlowLinkName,
                                       const std::vector<std::string>& recordIDs,
                                       const Reports::ReportInfo& report,
                                       CompletionHandler<Reports::CustomActionResponse> completion,
                                       const std::optional<std::string>&) {
    withRecordEditTarget(
        *this, report,
        [workFlowLinkName, recordIDs,
         completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
            using R = Result<Reports::CustomActionResponse>;
            if (!target) return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
            const auto& actions = target->definition.customActions;
            auto found = std::find_if(actions.begin(), actions.end(), [&](const Reports::CustomAction& one) {
                return one.linkName == workFlowLinkName;
            });
            // Points into the definition held by the target, so it is valid only within this
            // callback.
            const Reports::CustomAction* action = found == actions.end() ? nullptr : &*found;
            if (!action) {
                return answerRecordEdit(
                    completion, R(Base::makeUnexpected(Base::makeError<Base::GenericError>(
                                    "The report has no custom action \"" + workFlowLinkName + "\"."))));
            }
            // The sample backend runs no workflow: it tells what ran on how many.
            Reports::CustomActionResponse response;
            // The message joins the action's display name and the count. An action shown as
            // "Approve" gives "Approve: 1 record." for one ID and "Approve: 3 records." for three.
            // No IDs gives "0 records."
            response.tasks.push_back(Reports::CustomActionResponse::Message{
                action->displayName + ": " + std::to_string(recordIDs.size()) +
                (recordIDs.size() == 1 ? " record." : " records.")});
            answerRecordEdit(completion, R(std::move(response)));
        });
}

namespace {

// A page of a related-records block's view: the view's records whose link
// field holds the record's ID, compared as a bound value like any search.
// The view's records are seeded first (the seed waited for on its queue).
void answerRelatedRecordsPage(LocalBackend& backend, std::shared_ptr<Reports::ReportRecordStore> records,
                              const std::string& recordID, const Reports::ReportInfo& base,
                              const Reports::DataBlock& block, int startIndex,
                              CompletionHandler<ListReport> completion) {
    using R = Result<ListReport>;
    if (!isNetworkAvailable()) return completion(R(Base::makeUnexpected(localbackend::offlineError())));
    // The view name and the link field are optionals that are dereferenced further down, so both
    // must be present before going on.
    if (!block.isRelatedBlock || !block.relatedViewLinkName || !block.linkFieldName) {
        return completion(R(Base::makeUnexpected(
            Base::makeError<Base::GenericError>(std::string("The data block lists no related records.")))));
    }
    // A block may show a view of another application of the same owner. With a block application
    // "stock" and a base application "sales" the scope uses "stock"; with none on the block it
    // uses "sales". The owner comes from the base report either way.
    Reports::ReportRecordStore::Scope scope{base.appOwner.value_or(""), block.appLinkName.empty()
                                                                            ? base.appLinkName.value_or("")
                                                                            : block.appLinkName};
    // The base report and the block are references that may be gone when the seed is done, so the
    // callback takes its own copies of the scope, the record ID and the link field. The scope is
    // copied, not moved, since its parts are arguments here too.
    backend.withSeededReport(
        scope.owner, scope.app, *block.relatedViewLinkName,
        [records = std::move(records), scope, recordID, linkField = *block.linkFieldName, startIndex,
         completion = std::move(completion)](Result<Reports::ReportDefinition> definition) mutable {
            if (!definition) return completion(R(Base::makeUnexpected(definition.error())));
            // The link field has to be a column of the view itself, since the search is built from
            // that column's names and type. If it is not, the answer is an error and not an
            // unfiltered page.
            const auto* linkColumn = definition->column(linkField);
            if (!linkColumn) {
                return completion(R(Base::makeUnexpected(Base::makeError<Base::GenericError>(
                    "The report \"" + definition->displayName + "\" has no column \"" + linkField + "\"."))));
            }
            // One search on the link column, with the record's ID as its single condition value.
            SearchableColumn searched(
                linkColumn->linkName, linkColumn->displayName, {}, linkColumn->type, {},
                SearchCondition(*searchOperatorFromRaw(18), {ConditionValue(recordID, recordID)},
                                SearchCondition::ValueType::applied),
                std::nullopt, ColumnAccessType::standard);
            ReportAPIConfiguration configuration;
            // The query items are an optional and must be created before a member can be set. The
            // search is the only thing put in them.
            configuration.queryItems.emplace();
            configuration.queryItems->searchedColumns = std::vector<SearchableColumn>{std::move(searched)};
            // The page begins at startIndex, which counts from 1, and is at most
            // relatedRecordsPageSize records long.
            completion(records->fetch(scope, *definition, configuration, startIndex,
                                      LocalBackend::relatedRecordsPageSize, false));
        });
}

}  // namespace

// The first page, so it starts at index 1. The caller's report configuration is not used; the link
// search is the whole query.
void LocalBackend::fetchRelatedReport(const std::string& recordID, const Reports::ReportInfo& base,
                                      const Reports::DataBlock& block, const ReportAPIConfiguration&,
                                      CompletionHandler<ListReport> completion) {
    answerRelatedRecordsPage(*this, recordStore(), recordID, base, block, 1, std::move(completion));
}

// Fetches the page that follows what is already loaded and answers with that page alone, so
// joining the two is left to the caller.
void LocalBackend::loadMoreRecordsInRelatedReport(const ListReport& loaded, const std::string& recordID,
                                                  const Reports::ReportInfo& base,
                                                  const Reports::DataBlock& block,
                                                  const ReportAPIConfiguration&,
                                                  CompletionHandler<ListReport> completion) {
    // The next index follows from the number of records loaded: with 50 loaded the page starts at
    // 51, and with none it starts at 1, as the first fetch does. This holds only while the loaded
    // list has every earlier page in it.
    answerRelatedRecordsPage(*this, recordStore(), recordID, base, block, int(loaded.records.size()) + 1,
                             std::move(completion));
}

// Gives one of two formats. With an audit action the record goes through exportReport as a PDF,
// and without one a small HTML page is built here from the record's values.
void LocalBackend::exportCustomRecordSummary(const std::string& recordID, const Reports::ReportInfo& report,
                                             std::optional<bool>,
                                             std::optional<Reports::AuditActionType> actionType,
                                             CompletionHandler<Foundation::Data> completion) {
    withRecordEditTarget(
        *this, report,
        [this, recordID, report, actionType,
         completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
            using R = Result<Foundation::Data>;
            if (!target) return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
            if (actionType) {
                // Printed or saved: the record's page as a PDF.
                Reports::ExportActionType one = Reports::ExportActionType::records({recordID});
                // The completion is handed over, so exportReport now owes the answer and nothing
                // here may call it afterwards. exportReport resolves the report again by itself,
                // including the check for being online.
                return exportReport(
                    report, one, {},
                    Reports::ExportConfiguration::config(Reports::ExportFileType::pdf, recordID),
                    std::move(completion));
            }
            auto values = recordStore()->values(target->scope, target->definition.formLinkName, recordID);
            if (!values) return answerRecordEdit(completion, R(Base::makeUnexpected(values.error())));
            // The title, the column names and the values each pass through URLUtil::escaped before
            // they are joined to the markup. A new piece of text added here needs the same step.
            std::string html =
                "<html><body><h1>" + URLUtil::escaped(target->definition.displayName) + "</h1><dl>";
            // Follows the definition's column order, not the order in which the store returns the
            // values. A column for which the record has no value still gets its name, with an
            // empty entry beside it.
            for (const auto& column : target->definition.columns) {
                const auto value = std::find_if(values->begin(), values->end(), [&](const auto& pair) {
                    return pair.first == column.linkName;
                });
                html += "<dt>" + URLUtil::escaped(column.displayName) + "</dt><dd>" +
                        (value == values->end() ? std::string() : URLUtil::escaped(value->second)) + "</dd>";
            }
            html += "</dl></body></html>";
            answerRecordEdit(completion, R(Foundation::Data::fromString(html)));
        });
}

// Builds a table in three steps, first the columns, then the record IDs, then one row per ID, and
// leaves the file format to exportFile. An error at any step ends the export, so no partial file
// is answered.
void LocalBackend::exportReport(const Reports::ReportInfo& report, const Reports::ExportActionType& option,
                                const ReportAPIConfiguration& reportConfig,
                                const Reports::ExportConfiguration& exportConfig,
                                CompletionHandler<Foundation::Data> completion) {
    withRecordEditTarget(
        *this, report,
        [this, option, reportConfig, exportConfig,
         completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
            using R = Result<Foundation::Data>;
            if (!target) return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
            // A reference into the target, which lives as long as this callback runs. The target
            // must not be moved from while it is in use.
            const auto& definition = target->definition;

            Reports::ExportTable table;
            table.title = definition.displayName;
            const auto addColumn = [&](const Column& column) {
                table.columns.push_back({column.linkName, column.displayName, isNumberField(column.type)});
            };
            // No chosen columns means all of the definition's, in its order. Chosen ones keep the
            // order of the choice, and a name the report lacks is skipped. Choosing "Total",
            // "Gone" and "Name" where "Gone" is no column gives Total, then Name.
            if (exportConfig.columns.empty()) {
                for (const auto& column : definition.columns) addColumn(column);
            } else {
                for (const auto& linkName : exportConfig.columns)
                    if (const auto* column = definition.column(linkName)) addColumn(*column);
            }
            // Reached when no chosen name matched, or when the definition has no columns of its
            // own.
            if (table.columns.empty()) {
                return answerRecordEdit(completion,
                                        R(Base::makeUnexpected(Base::makeError<Base::GenericError>(
                                            std::string("None of the chosen columns is in the report.")))));
            }

            std::vector<std::string> recordIDs;
            // An explicit list of IDs is exported as given, in its order, and the report's query
            // is not consulted.
            if (option.recordIDs) {
                recordIDs = *option.recordIDs;
            } else {
                // Every record the report's query matches, in its order.
                auto counted = recordStore()->count(target->scope, definition, reportConfig);
                if (!counted) return answerRecordEdit(completion, R(Base::makeUnexpected(counted.error())));
                // With no matches the fetch is skipped and the ID list stays empty, so the export
                // still goes on with a table that has columns but no rows.
                if (*counted > 0) {
                    auto all =
                        recordStore()->fetch(target->scope, definition, reportConfig, 1, *counted, false);
                    if (!all) return answerRecordEdit(completion, R(Base::makeUnexpected(all.error())));
                    recordIDs.reserve(all->records.size());
                    for (const auto& record : all->records) recordIDs.push_back(record.recordID);
                }
            }
            for (const auto& recordID : recordIDs) {
                // The values are read again for each record, by ID, so both ways of choosing
                // records build their rows alike. One record that cannot be read fails the whole
                // export.
                auto values = recordStore()->values(target->scope, definition.formLinkName, recordID);
                if (!values) return answerRecordEdit(completion, R(Base::makeUnexpected(values.error())));
                Reports::ExportTable::Row row{recordID, {}};
                row.values.reserve(table.columns.size());
                for (const auto& column : table.columns) {
                    const auto value = std::find_if(values->begin(), values->end(), [&](const auto& pair) {
                        return pair.first == column.linkName;
                    });
                    // Every row gets exactly one cell per table column, so cells and columns line
                    // up by position. With columns Name and Total, a record holding only a Total
                    // of 7 gives an empty cell and then "7".
                    row.values.push_back(value == values->end() ? std::string() : value->second);
                }
                table.rows.push_back(std::move(row));
            }
            answerRecordEdit(completion, Reports::exportFile(table, exportConfig));
        });
}

// Only counts the entry. The action, the records and the configuration are left unnamed and are
// not kept, but the report must still resolve before the count goes up.
void LocalBackend::auditLog(Reports::AuditActionType, const Reports::ReportInfo& report,
                            const std::vector<Reports::Record>&, const ReportAPIConfiguration&,
                            CompletionHandler<bool> completion) {
    withRecordEditTarget(
        *this, report, [this, completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
            using R = Result<bool>;
            if (!target) return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
            ++m_auditEntries;
            answerRecordEdit(completion, R(true));
        });
}

// Stores the choice for the report and answers true once it is stored, whether notifications were
// turned on or off. The answer means success, not the new state.
void LocalBackend::pushNotification(bool shouldEnable, const Reports::ReportInfo& report,
                                    CompletionHandler<bool> completion) {
    withRecordEditTarget(*this, report,
                         [this, shouldEnable, linkName = report.linkName,
                          completion = std::move(completion)](Result<RecordEditTarget>&& target) mutable {
                             using R = Result<bool>;
                             if (!target)
                                 return answerRecordEdit(completion, R(Base::makeUnexpected(target.error())));
                             // The setting belongs to the report, so the report's link name is
                             // passed here and not the form's, as the record calls do.
                             auto stored =
                                 recordStore()->setNotificationEnabled(target->scope, linkName, shouldEnable);
                             if (!stored)
                                 return answerRecordEdit(completion, R(Base::makeUnexpected(stored.error())));
                             answerRecordEdit(completion, R(true));
                         });
}

// Returns its result directly instead of through a completion handler, so the caller's thread does
// the work. The report is needed only to find the form that holds the record.
Result<std::vector<std::pair<std::string, std::string>>> LocalBackend::recordValues(
    const std::string& owner, const std::string& appLinkName, const std::string& reportLinkName,
    const std::string& recordID) {
    auto definition = reportDefinition(owner, appLinkName, reportLinkName);
    if (!definition) return Base::makeUnexpected(definition.error());
    return recordStore()->values({owner, appLinkName}, definition->formLinkName, recordID);
}

// Works on the calling thread and returns the store's result directly. The same values are written
// to all the records listed.
Result<Base::Unit> LocalBackend::updateRecords(const std::string& owner, const std::string& appLinkName,
                                               const std::string& reportLinkName,
                                               const std::vector<std::string>& recordIDs,
                                               const std::vector<std::pair<std::string, std::string>>& values,
                                               const std::optional<std::string>& writeKey) {
    if (!isNetworkAvailable()) return Base::makeUnexpected(localbackend::offlineError());
    auto definition = reportDefinition(owner, appLinkName, reportLinkName);
    if (!definition) return Base::makeUnexpected(definition.error());
    // The columns chosen are set; the other parts of their fields stay.
    Reports::RecordEditOptions options;
    // Ordering applies only to a write with a non-empty key, the same condition under which
    // keyedAs makes a keyed write. The two tests should be kept in step.
    options.ordered = writeKey && !writeKey->empty();
    // The attempt's place in the order is taken from the key itself, and a write without a key
    // gets 0.
    options.attemptOrder = writeKey ? turnOfWriteKey(*writeKey) : 0;
    options.columns = Reports::RecordEditOptions::Columns::mergedIn;
    return recordStore()->update({owner, appLinkName}, definition->formLinkName, recordIDs, values,
                                 keyedAs(writeKey, "bulk edit"), options);
}

// An image is fetched like any other media file, by the address in its file value. A value that
// holds no file passes an empty address on, and the answer is then whatever downloadMedia gives
// for it.
void LocalBackend::downloadImage(const Reports::RecordValue& value, const std::string&,
                                 CompletionHandler<Foundation::Data> completion) {
    const auto* file = value.value.get<Reports::FileValue>();
    downloadMedia(file ? file->url : std::string(), std::nullopt, std::move(completion));
}

// Reads the bytes from the backend's own uploaded files, so the service properties are not used.
// It still answers with an error while offline.
void LocalBackend::downloadMedia(const std::string& url,
                                 const std::optional<Reports::FileDownloadAPIServiceProperties>&,
                                 CompletionHandler<Foundation::Data> completion) {
    using R = Result<Foundation::Data>;
    if (!isNetworkAvailable()) return completion(R(Base::makeUnexpected(localbackend::offlineError())));
    // An image's address may carry its segment in front of the stored path.
    const auto at = url.find("/uploads/");
    // Cuts off whatever stands before the first "/uploads/". An address "seg/uploads/a.png" is
    // found at 3 and becomes "/uploads/a.png", while an address without that part is looked up
    // unchanged.
    auto bytes = uploadedFile(at == std::string::npos ? url : url.substr(at));
    if (!bytes) return completion(R(Base::makeUnexpected(bytes.error())));
    completion(R(Foundation::Data(std::move(*bytes))));
}

}  // namespace RIRavaRodidirov
