#include "support/FaultyCore.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/OfflineEntries.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Promise/Promise.h"

#include <map>

namespace faults {

using namespace RIRavaRodidirov;
using namespace RIRavaRodidirov::PlexoraError;

struct FaultyCore::State {
    struct Plan {
        Fault fault = Fault::none;
        std::optional<Base::Error> error;
        std::any garbage;
    };
    std::map<std::string, Plan> plans;
    std::map<std::string, int> counts;
    std::vector<Base::UniqueFunction<void()>> late;
    // Answers never given: kept so that nothing answers for them either.
    std::vector<std::shared_ptr<void>> stalled;
    std::shared_ptr<KQFormAPIService> formService;
    std::shared_ptr<OfflineServices> offlineServices;
    std::shared_ptr<KQReportService> reportService;
};

namespace {

using State = FaultyCore::State;

Base::Error unreadableAnswer() {
    return Base::makeError<ResponseError>(ResponseError::Case::decodingFailed,
                                          std::string("The server's answer could not be read."));
}

// One call with a completion handler, as its plan says.
template <class T, class Forward>
void route(const std::shared_ptr<State>& state, const std::string& name, CompletionHandler<T> handler,
           Forward&& forward) {
    ++state->counts[name];
    const auto plan = state->plans[name];
    switch (plan.fault) {
        case Fault::none:
            forward(std::move(handler));
            return;
        case Fault::fail:
            handler(Base::makeUnexpected(plan.error.value_or(unreadableAnswer())));
            return;
        case Fault::stall:
            state->stalled.push_back(std::make_shared<CompletionHandler<T>>(std::move(handler)));
            return;
        case Fault::twice: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>([shared](Result<T> result) {
                Result<T> again = result;
                (*shared)(std::move(result));
                (*shared)(std::move(again));
            }));
            return;
        }
        case Fault::late: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>(
                Base::weakCallback(std::weak_ptr<State>(state), [shared](State& held, Result<T> result) {
                    held.late.push_back(
                        [shared, result = std::move(result)]() mutable { (*shared)(std::move(result)); });
                })));
            return;
        }
        case Fault::garbage:
            if (const auto* given = std::any_cast<Result<T>>(&plan.garbage)) {
                handler(*given);
            } else {
                handler(Base::makeUnexpected(unreadableAnswer()));
            }
            return;
        case Fault::slow: {
            auto shared = std::make_shared<CompletionHandler<T>>(std::move(handler));
            forward(CompletionHandler<T>([weak = std::weak_ptr<State>(state), shared](Result<T> result) {
                Dispatch::DispatchQueue::main().asyncAfter(
                    slowAnswerAfter,
                    Base::weakCallback(weak, [shared, result = std::move(result)](State&) mutable {
                        (*shared)(std::move(result));
                    }));
            }));
            return;
        }
    }
}

// One call answered by a promise, as its plan says (a promise settles once,
// so "twice" passes it through; so does "slow", which only uploads take).
template <class T, class Call>
Promises::Promise<T> routePromise(const std::shared_ptr<State>& state, const std::string& name, Call&& call) {
    ++state->counts[name];
    const auto plan = state->plans[name];
    switch (plan.fault) {
        case Fault::none:
        case Fault::twice:
        case Fault::slow:
            return call();
        case Fault::fail:
            return Promises::Promise<T>::error(plan.error.value_or(unreadableAnswer()));
        case Fault::stall: {
            auto pending = Promises::Promise<T>::pending();
            state->stalled.push_back(std::make_shared<Promises::Resolver<T>>(pending.resolver));
            return pending.promise;
        }
        case Fault::late: {
            auto pending = Promises::Promise<T>::pending();
            call().tap(
                Base::weakCallback(std::weak_ptr<State>(state),
                                   [resolver = pending.resolver](State& held, const Result<T>& result) {
                                       held.late.push_back([resolver, result] { resolver.resolve(result); });
                                   }));
            return pending.promise;
        }
        case Fault::garbage: {
            auto pending = Promises::Promise<T>::pending();
            const auto* given = std::any_cast<Result<T>>(&plan.garbage);
            pending.resolver.resolve(given ? *given : Result<T>(Base::makeUnexpected(unreadableAnswer())));
            return pending.promise;
        }
    }
    return call();
}

class FaultyFormService final : public KQFormAPIService {
public:
    FaultyFormService(std::shared_ptr<KQFormAPIService> inner, std::shared_ptr<State> state)
        : m_inner(std::move(inner)), m_state(std::move(state)) {}
    void fetch(const FormInfo& formInfo, FormResponseDelegate delegate,
               CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void fetchForReportLinkName(const std::string& reportLinkName, const FormInfo& formInfo,
                                FormResponseDelegate delegate,
                                CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void fetchForRecordID(const std::string& recordID, const std::string& reportLinkName,
                          const FormInfo& formInfo, FormResponseDelegate delegate,
                          CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void fetchForBulkEditingRecordsIn(const Reports::ReportInfo& report, const std::string& formLinkName,
                                      CompletionHandler<Form> completionHandler) override;
    void fetch(const LookUpAPIConfiguration& configuration, FormResponseDelegate delegate,
               CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeFormula(const FieldAccessPath& path, FormResponseDelegate delegate,
                        const Form& form) override;
    void executeFormulaForReportLinkName(const std::string& reportLinkName, const FieldAccessPath& path,
                                         FormResponseDelegate delegate, const Form& form) override;
    void executeFormulaForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                   const FieldAccessPath& path, FormResponseDelegate delegate,
                                   const Form& form) override;
    void executeFormula(const FieldAccessPath& path, const LookUpAPIConfiguration& lookupAssistant,
                        FormResponseDelegate delegate, const Form& form) override;
    void computeLumoWithOnUserInput(const KelvoProperties& kelvoProperties, const FieldAccessPath& path,
                                    FormResponseDelegate delegate) override;
    void executeDynamicPickList(const FieldAccessPath& path, const Form& form,
                                FormResponseDelegate delegate) override;
    void fetchDetailsForCRMField(ModuleType module, const std::string& crmId,
                                 CompletionHandler<CRMFieldValue> completionHandler) override;
    void fetchChoicesFromCRMForm(const std::string& searchString, const std::string& componentId,
                                 int fromIndex, const FormInfo& formInfo, ModuleType moduleType,
                                 CompletionHandler<CRMRecords> completionHandler) override;
    void fetchDetailsForCRMField(const std::string& componentId, const FormInfo& formInfo,
                                 ModuleType moduleType, const std::string& crmId,
                                 CompletionHandler<CRMRecords> completionHandler) override;
    void fetchAddress(const AddressElements& addressElements, const std::string& apiKey,
                      CompletionHandler<AddressMapInfo> completionHandler) override;
    void fetchAddressForLatitude(double latitude, double longitude, const std::string& apiKey,
                                 CompletionHandler<AddressMapInfo> completionHandler) override;
    void fetchAddresses(const std::string& searchString, const std::string& limit,
                        const std::optional<std::string>& countryCode,
                        CompletionHandler<std::vector<AddressMapInfo>> completionHandler) override;
    void fetchARSets(const Form& form, const FieldAccessPath& path,
                     CompletionHandler<ARSets> completion) override;
    void fetchARSetsForReportLinkName(const std::string& reportLinkName, const FieldAccessPath& path,
                                      const Form& form, CompletionHandler<ARSets> completion) override;
    void fetchARSetsForRecordID(const std::string& reportLinkName, const std::string& recordId,
                                const FieldAccessPath& path, const Form& form,
                                CompletionHandler<ARSets> completion) override;
    void fetchARSets(const Form& form, const FieldAccessPath& path,
                     const LookUpAPIConfiguration& lookupAssistant,
                     CompletionHandler<ARSets> completion) override;
    void downloadARModelAsset(const ARModel& model, const FieldAccessPath& path, const Form& form,
                              std::shared_ptr<ARCacherDelegate> cacherDelegate,
                              CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelAssetForReportLinkName(
        const ARModel& model, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, std::shared_ptr<ARCacherDelegate> cacherDelegate,
        CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelAssetForRecordID(const ARModel& model, const std::string& reportLinkName,
                                         const std::string& recordId, const FieldAccessPath& path,
                                         const Form& form, std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                         CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelAsset(const ARModel& model, const FieldAccessPath& path, const Form& form,
                              const LookUpAPIConfiguration& lookupAssistant,
                              std::shared_ptr<ARCacherDelegate> cacherDelegate,
                              CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelThumbnail(const std::string& filePath, const FieldAccessPath& path, const Form& form,
                                  CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelThumbnailForReportLinkName(
        const std::string& filePath, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelThumbnailForRecordID(const std::string& filePath, const std::string& reportLinkName,
                                             const std::string& recordId, const FieldAccessPath& path,
                                             const Form& form,
                                             CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARModelThumbnail(const std::string& filePath, const FieldAccessPath& path, const Form& form,
                                  const LookUpAPIConfiguration& lookupAssistant,
                                  CompletionHandler<Foundation::Data> completionHandler) override;
    void downloadARMarkers(const FieldAccessPath& path, const Form& form,
                           std::shared_ptr<ARCacherDelegate> cacherDelegate,
                           CompletionHandler<ARMarkers> completionHandler) override;
    void downloadARMarkersForReportLinkName(const std::string& reportLinkName, const FieldAccessPath& path,
                                            const Form& form,
                                            std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                            CompletionHandler<ARMarkers> completionHandler) override;
    void downloadARMarkersForRecordID(const std::string& reportLinkName, const std::string& recordId,
                                      const FieldAccessPath& path, const Form& form,
                                      std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                      CompletionHandler<ARMarkers> completionHandler) override;
    void downloadARMarkers(const FieldAccessPath& path, const Form& form,
                           const LookUpAPIConfiguration& lookupAssistant,
                           std::shared_ptr<ARCacherDelegate> cacherDelegate,
                           CompletionHandler<ARMarkers> completionHandler) override;
    void submit(const Form& form, CompletionHandler<SubmitResponse> completionHandler) override;
    void submitForReportLinkName(const std::string& reportLinkName, const Form& form,
                                 CompletionHandler<SubmitResponse> completionHandler) override;
    void updateRecord(const std::string& recordID, const std::string& reportLinkName, const Form& form,
                      CompletionHandler<SubmitResponse> completionHandler) override;
    void updateRecords(const std::vector<std::string>& recordIDs, const std::string& reportLinkName,
                       const Form& form, CompletionHandler<SubmitResponse> completionHandler) override;
    void submit(const LookUpAPIConfiguration& lookupAssistant, const Form& form,
                CompletionHandler<SubmitResponse> completionHandler) override;
    void executeOnClick(const Button& button, const Form& form,
                        CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnAddRow(const FieldProtocol& subFormField, const Form& form, FormResponseDelegate delegate,
                         CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnAddRowForReportLinkName(const std::string& reportLinkName,
                                          const FieldProtocol& subFormField, const Form& form,
                                          FormResponseDelegate delegate,
                                          CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnAddRowForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                    const FieldProtocol& subFormField, const Form& form,
                                    FormResponseDelegate delegate,
                                    CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnAddRow(const FieldProtocol& subFormField, const Form& form,
                         const LookUpAPIConfiguration& lookupAssistant, FormResponseDelegate delegate,
                         CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnDeleteRow(int rowNumber, const FieldProtocol& subFormField, const Form& form,
                            FormResponseDelegate delegate,
                            CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnDeleteRowForReportLinkName(const std::string& reportLinkName, int rowNumber,
                                             const FieldProtocol& subFormField, const Form& form,
                                             FormResponseDelegate delegate,
                                             CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnDeleteRowForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                       int rowNumber, const FieldProtocol& subFormField, const Form& form,
                                       FormResponseDelegate delegate,
                                       CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void executeOnDeleteRow(int rowNumber, const FieldProtocol& subFormField, const Form& form,
                            const LookUpAPIConfiguration& lookupAssistant, FormResponseDelegate delegate,
                            CompletionHandler<WorkFlowChangeSet> completionHandler) override;
    void upload(const FormUploadRequest& request, std::weak_ptr<FormUploadResponseProtocol> delegate,
                CompletionHandler<FileUploadResponse> completionHandler) override;
    void download(const std::string& reportLinkName, const std::string& recordId, const FieldAccessPath& path,
                  const Form& form, CompletionHandler<Bytes> completion) override;
    void downloadAnnotatedImage(const std::string& reportLinkName, const std::string& recordId,
                                const FieldAccessPath& path, const Form& form,
                                CompletionHandler<AnnotatedResponse> completion) override;
    void downloadImage(const std::string& urlString, const std::string& appOwnerName,
                       const std::string& appLinkName, CompletionHandler<Bytes> completion) override;
    void saveInDrafts(const Form& form, CompletionHandler<SaveDraftResponse> completion) override;
    void fetchDraft(int draftId, const Form& form, CompletionHandler<WorkFlowChangeSet> completion) override;
    void deleteDraft(int draftId, const Form& form,
                     CompletionHandler<SingleDraftDeletionResponse> completion) override;
    void fetchSavedDrafts(const Form& form, CompletionHandler<DraftPreview> completion) override;
    void fetchChoices(const std::string& searchString, const FieldAccessPath& path, const Form& form,
                      int fromIndex, CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesForReportLinkName(const std::string& reportLinkName, const std::string& searchString,
                                       const FieldAccessPath& path, const Form& form, int fromIndex,
                                       CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesWithRecordID(const std::string& recordID, const std::string& reportLinkName,
                                  const std::string& searchString, const FieldAccessPath& path,
                                  const Form& form, int fromIndex,
                                  CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoices(const std::string& searchString, const FieldAccessPath& path, const Form& form,
                      int fromIndex, const LookUpAPIConfiguration& lookupAssitant,
                      CompletionHandler<ChoicePage> completionHandler) override;
    void fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                          CompletionHandler<DisplayFields> completionHandler) override;
    void fetchAdvancedLookupDisplayFieldsForReportLinkName(
        const std::string& reportLinkName, const FieldAccessPath& path, const Form& form,
        CompletionHandler<DisplayFields> completionHandler) override;
    void fetchAdvancedLookupDisplayFieldsWithRecordID(
        const std::string& recordID, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, CompletionHandler<DisplayFields> completionHandler) override;
    void fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                          const LookUpAPIConfiguration& lookupAssistant,
                                          CompletionHandler<DisplayFields> completionHandler) override;
    void offlineAdvanceLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                           CompletionHandler<DisplayFields> completionHandler) override;
    void fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                       const Form& form, int fromIndex, const DisplayFields& displayCriteria,
                                       CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesForAdvancedSearchForReportLinkName(
        const Criteria& criteria, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, int fromIndex, const DisplayFields& displayCriteria,
        CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesForAdvancedSearchWithRecordID(const Criteria& criteria,
                                                   const std::string& reportLinkName,
                                                   const std::string& recordID, const FieldAccessPath& path,
                                                   const Form& form, int fromIndex,
                                                   const DisplayFields& displayCriteria,
                                                   CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                       const Form& form, int fromIndex, const DisplayFields& displayCriteria,
                                       const LookUpAPIConfiguration& lookupAssistant,
                                       CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesforIntegrationField(const Criteria& searchCriteria, const FieldAccessPath& path,
                                         const Form& form, int fromIndex,
                                         CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesforIntegrationFieldForReportLinkName(
        const std::string& reportLinkName, const Criteria& searchCriteria, const FieldAccessPath& path,
        const Form& form, int fromIndex, CompletionHandler<ChoicePage> completionHandler) override;
    void fetchChoicesforIntegrationFieldWithRecordID(
        const std::string& recordID, const std::string& reportLinkName, const Criteria& searchCriteria,
        const FieldAccessPath& path, const Form& form, int fromIndex,
        CompletionHandler<ChoicePage> completionHandler) override;
    void offlineAdvanceLookupSearch(const Form& form, const FieldAccessPath& path, const Criteria& criteria,
                                    const DisplayFields& displayCriteria,
                                    CompletionHandler<ChoicePage> completionHandler) override;
    void localSearchChoice(const Form& component, const FieldAccessPath& path, const Criteria& criteria,
                           const DisplayFields& displayCriteria, const std::string& formUniqueIdentifier,
                           CompletionHandler<ChoicePage> completionHandler) override;
    void deleteAdvancedLookupLocalSearchDB(const FieldAccessPath& path, const Form& form,
                                           CompletionHandler<bool> completionHandler) override;

private:
    std::shared_ptr<KQFormAPIService> m_inner;
    std::shared_ptr<State> m_state;
};

class FaultyReportService final : public KQReportService {
public:
    FaultyReportService(std::shared_ptr<KQReportService> inner, std::shared_ptr<State> state)
        : m_inner(std::move(inner)), m_state(std::move(state)) {}
    void fetchListReport(const Reports::ReportInfo& report, const ListReportAPIConfiguration& configuration,
                         CompletionHandler<ListReport> completion, bool shouldCacheResponse) override;
    void fetchTotalRecordsCount(const Reports::ReportInfo& report,
                                const ReportAPIConfiguration& configuration,
                                CompletionHandler<int> completion) override;
    void fetchCalendarReport(const Reports::ReportInfo& report,
                             const Reports::CalendarReportAPIConfiguration& configuration,
                             CompletionHandler<Reports::ChildReport> completion) override;
    void fetchMapReport(const Reports::ReportInfo& report,
                        const Reports::MapReportAPIConfiguration& configuration,
                        CompletionHandler<Reports::ChildReport> completion) override;
    void fetchKanbanReport(const Reports::ReportInfo& report,
                           const Reports::KanbanReportAPIConfiguration& configuration,
                           CompletionHandler<Reports::KanbanReport> completion) override;
    void updateKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                            const std::string& groupingFieldLinkName, const std::string& categoryKey,
                            CompletionHandler<bool> completion) override;
    void exportReport(const Reports::ReportInfo& report, const Reports::ExportActionType& option,
                      const ReportAPIConfiguration& reportConfig,
                      const Reports::ExportConfiguration& exportConfig,
                      CompletionHandler<Foundation::Data> completion) override;
    void fetchLocations(const std::string& searchText, int limit,
                        CompletionHandler<std::vector<Reports::LocationInfo>> completion) override;
    void fetchAggregateSummaryInfo(
        const ComponentProtocol& component, const ReportAPIConfiguration& configuration,
        CompletionHandler<std::vector<Reports::AggregateSummaryInfo>> completion) override;
    void fetchFilterOptions(const Reports::ReportInfo& report,
                            const std::optional<std::string>& fieldLinkName, std::optional<int> from,
                            const std::optional<std::string>& optionDigest, bool isForAllOption,
                            CompletionHandler<std::vector<Reports::Filter>> completion) override;
    void fetchBlueprintInfo(const Reports::BaseReport& report, const Reports::Record& record,
                            CompletionHandler<Reports::BlueprintInfo> completion) override;
    void executeTransition(const Reports::Transition& transition, const Reports::BlueprintInfo& blueprint,
                           const Reports::Record& record, const Reports::BaseReport& report,
                           CompletionHandler<Reports::CustomActionResponse> completion) override;
    void performCustomAction(const std::string& workFlowLinkName, const std::vector<std::string>& recordIDs,
                             const Reports::ReportInfo& report,
                             CompletionHandler<Reports::CustomActionResponse> completion) override;
    void auditLog(Reports::AuditActionType action, const Reports::ReportInfo& report,
                  const std::vector<Reports::Record>& records, const ReportAPIConfiguration& configuration,
                  CompletionHandler<bool> completion) override;
    void exportCustomRecordSummary(const std::string& recordID, const Reports::ReportInfo& report,
                                   std::optional<bool> hasPrintTemplate,
                                   std::optional<Reports::AuditActionType> actionType,
                                   CompletionHandler<Foundation::Data> completion) override;
    void pushNotification(bool shouldEnable, const Reports::ReportInfo& report,
                          CompletionHandler<bool> completion) override;
    void downloadImage(const Reports::RecordValue& value, const std::string& recordId,
                       CompletionHandler<Foundation::Data> completion) override;
    void downloadMedia(const std::string& url,
                       const std::optional<Reports::FileDownloadAPIServiceProperties>& properties,
                       CompletionHandler<Foundation::Data> completion) override;
    void downloadSubFormImage(const std::string& url,
                              CompletionHandler<Foundation::Data> completion) override;
    void downloadARThumbnail(const Reports::ARData& arData,
                             CompletionHandler<Foundation::Data> completion) override;
    void downloadARModel(const Reports::ARData& arData, std::shared_ptr<ARCacherDelegate> cacher,
                         CompletionHandler<Foundation::Data> completion) override;
    void fetchARDetails(const Reports::ARData& arData,
                        CompletionHandler<Reports::ARDetails> completion) override;
    void deleteRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                       CompletionHandler<Reports::DeleteResponse> completion) override;
    void duplicateRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                          CompletionHandler<bool> completion) override;
    void decryptValue(const Reports::RecordValue& value, const Reports::Record& record,
                      const ComponentProtocol& report,
                      CompletionHandler<Reports::RecordValue> completion) override;
    void fetchRelatedReport(const std::string& recordID, const Reports::ReportInfo& base,
                            const Reports::DataBlock& block, const ReportAPIConfiguration& configuration,
                            CompletionHandler<ListReport> completion) override;
    void loadMoreRecordsInRelatedReport(const ListReport& loaded, const std::string& recordID,
                                        const Reports::ReportInfo& base, const Reports::DataBlock& block,
                                        const ReportAPIConfiguration& configuration,
                                        CompletionHandler<ListReport> completion) override;
    void fetchView(const Reports::ReportInfo& report, CompletionHandler<ComponentData> completion) override;
    void fetchPivotUrl(const Reports::ReportInfo& report, CompletionHandler<std::string> completion) override;

private:
    std::shared_ptr<KQReportService> m_inner;
    std::shared_ptr<State> m_state;
};

class FaultyOfflineServices final : public OfflineServices {
public:
    FaultyOfflineServices(std::shared_ptr<OfflineServices> inner, std::shared_ptr<State> state)
        : m_inner(std::move(inner)), m_state(std::move(state)) {}
    Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(
        const Application& application) override;
    bool isOfflineEnabled(const ComponentProtocol& component) override;
    Promises::Promise<Reports::ChildReport> fetchListReportFromOffline(
        const ComponentProtocol& component, const std::optional<OfflineReportQueryItem>& queryItems) override;
    Promises::Promise<SubmitResponse> submitForm(const Form& form) override;
    Promises::Promise<SubmitResponse> submitFailedEntry(const OfflineRecord& offlineRecord,
                                                        const Form& form) override;
    Promises::Promise<SubmitResponse> updateForm(const Form& form,
                                                 const OfflineRecord& offlineRecord) override;
    Promises::Promise<std::optional<AppList>> applicationsAvailableInOffline() override;
    Promises::Promise<int> fetchOfflineEntriesCount(const Application& application) override;
    Promises::Promise<std::vector<std::pair<FormInfo, int>>> fetchAvailableOfflineForms(
        const Application& application) override;
    Promises::Promise<OfflineReport> fetchOfflineReport(const FormInfo& formInfo) override;
    Promises::Promise<bool> deleteOfflinRecord(const OfflineRecord& record,
                                               const OfflineReport& report) override;

private:
    std::shared_ptr<OfflineServices> m_inner;
    std::shared_ptr<State> m_state;
};

void FaultyFormService::fetch(const FormInfo& formInfo, FormResponseDelegate delegate,
                              CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(m_state, "fetchForm", std::move(completionHandler),
                             [&](CompletionHandler<WorkFlowChangeSet> answer) {
                                 m_inner->fetch(formInfo, std::move(delegate), std::move(answer));
                             });
}

void FaultyFormService::fetchForReportLinkName(const std::string& reportLinkName, const FormInfo& formInfo,
                                               FormResponseDelegate delegate,
                                               CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(
        m_state, "fetchForm", std::move(completionHandler), [&](CompletionHandler<WorkFlowChangeSet> answer) {
            m_inner->fetchForReportLinkName(reportLinkName, formInfo, std::move(delegate), std::move(answer));
        });
}

void FaultyFormService::fetchForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                         const FormInfo& formInfo, FormResponseDelegate delegate,
                                         CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(m_state, "fetchForm", std::move(completionHandler),
                             [&](CompletionHandler<WorkFlowChangeSet> answer) {
                                 m_inner->fetchForRecordID(recordID, reportLinkName, formInfo,
                                                           std::move(delegate), std::move(answer));
                             });
}

void FaultyFormService::fetchForBulkEditingRecordsIn(const Reports::ReportInfo& report,
                                                     const std::string& formLinkName,
                                                     CompletionHandler<Form> completionHandler) {
    m_inner->fetchForBulkEditingRecordsIn(report, formLinkName, std::move(completionHandler));
}

void FaultyFormService::fetch(const LookUpAPIConfiguration& configuration, FormResponseDelegate delegate,
                              CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(m_state, "fetchForm", std::move(completionHandler),
                             [&](CompletionHandler<WorkFlowChangeSet> answer) {
                                 m_inner->fetch(configuration, std::move(delegate), std::move(answer));
                             });
}

void FaultyFormService::executeFormula(const FieldAccessPath& path, FormResponseDelegate delegate,
                                       const Form& form) {
    m_inner->executeFormula(path, std::move(delegate), form);
}

void FaultyFormService::executeFormulaForReportLinkName(const std::string& reportLinkName,
                                                        const FieldAccessPath& path,
                                                        FormResponseDelegate delegate, const Form& form) {
    m_inner->executeFormulaForReportLinkName(reportLinkName, path, std::move(delegate), form);
}

void FaultyFormService::executeFormulaForRecordID(const std::string& recordID,
                                                  const std::string& reportLinkName,
                                                  const FieldAccessPath& path, FormResponseDelegate delegate,
                                                  const Form& form) {
    m_inner->executeFormulaForRecordID(recordID, reportLinkName, path, std::move(delegate), form);
}

void FaultyFormService::executeFormula(const FieldAccessPath& path,
                                       const LookUpAPIConfiguration& lookupAssistant,
                                       FormResponseDelegate delegate, const Form& form) {
    m_inner->executeFormula(path, lookupAssistant, std::move(delegate), form);
}

void FaultyFormService::computeLumoWithOnUserInput(const KelvoProperties& kelvoProperties,
                                                   const FieldAccessPath& path,
                                                   FormResponseDelegate delegate) {
    m_inner->computeLumoWithOnUserInput(kelvoProperties, path, std::move(delegate));
}

void FaultyFormService::executeDynamicPickList(const FieldAccessPath& path, const Form& form,
                                               FormResponseDelegate delegate) {
    m_inner->executeDynamicPickList(path, form, std::move(delegate));
}

void FaultyFormService::fetchDetailsForCRMField(ModuleType module, const std::string& crmId,
                                                CompletionHandler<CRMFieldValue> completionHandler) {
    m_inner->fetchDetailsForCRMField(module, crmId, std::move(completionHandler));
}

void FaultyFormService::fetchChoicesFromCRMForm(const std::string& searchString,
                                                const std::string& componentId, int fromIndex,
                                                const FormInfo& formInfo, ModuleType moduleType,
                                                CompletionHandler<CRMRecords> completionHandler) {
    m_inner->fetchChoicesFromCRMForm(searchString, componentId, fromIndex, formInfo, moduleType,
                                     std::move(completionHandler));
}

void FaultyFormService::fetchDetailsForCRMField(const std::string& componentId, const FormInfo& formInfo,
                                                ModuleType moduleType, const std::string& crmId,
                                                CompletionHandler<CRMRecords> completionHandler) {
    m_inner->fetchDetailsForCRMField(componentId, formInfo, moduleType, crmId, std::move(completionHandler));
}

void FaultyFormService::fetchAddress(const AddressElements& addressElements, const std::string& apiKey,
                                     CompletionHandler<AddressMapInfo> completionHandler) {
    m_inner->fetchAddress(addressElements, apiKey, std::move(completionHandler));
}

void FaultyFormService::fetchAddressForLatitude(double latitude, double longitude, const std::string& apiKey,
                                                CompletionHandler<AddressMapInfo> completionHandler) {
    m_inner->fetchAddressForLatitude(latitude, longitude, apiKey, std::move(completionHandler));
}

void FaultyFormService::fetchAddresses(const std::string& searchString, const std::string& limit,
                                       const std::optional<std::string>& countryCode,
                                       CompletionHandler<std::vector<AddressMapInfo>> completionHandler) {
    m_inner->fetchAddresses(searchString, limit, countryCode, std::move(completionHandler));
}

void FaultyFormService::fetchARSets(const Form& form, const FieldAccessPath& path,
                                    CompletionHandler<ARSets> completion) {
    m_inner->fetchARSets(form, path, std::move(completion));
}

void FaultyFormService::fetchARSetsForReportLinkName(const std::string& reportLinkName,
                                                     const FieldAccessPath& path, const Form& form,
                                                     CompletionHandler<ARSets> completion) {
    m_inner->fetchARSetsForReportLinkName(reportLinkName, path, form, std::move(completion));
}

void FaultyFormService::fetchARSetsForRecordID(const std::string& reportLinkName, const std::string& recordId,
                                               const FieldAccessPath& path, const Form& form,
                                               CompletionHandler<ARSets> completion) {
    m_inner->fetchARSetsForRecordID(reportLinkName, recordId, path, form, std::move(completion));
}

void FaultyFormService::fetchARSets(const Form& form, const FieldAccessPath& path,
                                    const LookUpAPIConfiguration& lookupAssistant,
                                    CompletionHandler<ARSets> completion) {
    m_inner->fetchARSets(form, path, lookupAssistant, std::move(completion));
}

void FaultyFormService::downloadARModelAsset(const ARModel& model, const FieldAccessPath& path,
                                             const Form& form,
                                             std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                             CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelAsset(model, path, form, std::move(cacherDelegate), std::move(completionHandler));
}

void FaultyFormService::downloadARModelAssetForReportLinkName(
    const ARModel& model, const std::string& reportLinkName, const FieldAccessPath& path, const Form& form,
    std::shared_ptr<ARCacherDelegate> cacherDelegate, CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelAssetForReportLinkName(model, reportLinkName, path, form,
                                                   std::move(cacherDelegate), std::move(completionHandler));
}

void FaultyFormService::downloadARModelAssetForRecordID(
    const ARModel& model, const std::string& reportLinkName, const std::string& recordId,
    const FieldAccessPath& path, const Form& form, std::shared_ptr<ARCacherDelegate> cacherDelegate,
    CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelAssetForRecordID(model, reportLinkName, recordId, path, form,
                                             std::move(cacherDelegate), std::move(completionHandler));
}

void FaultyFormService::downloadARModelAsset(const ARModel& model, const FieldAccessPath& path,
                                             const Form& form, const LookUpAPIConfiguration& lookupAssistant,
                                             std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                             CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelAsset(model, path, form, lookupAssistant, std::move(cacherDelegate),
                                  std::move(completionHandler));
}

void FaultyFormService::downloadARModelThumbnail(const std::string& filePath, const FieldAccessPath& path,
                                                 const Form& form,
                                                 CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelThumbnail(filePath, path, form, std::move(completionHandler));
}

void FaultyFormService::downloadARModelThumbnailForReportLinkName(
    const std::string& filePath, const std::string& reportLinkName, const FieldAccessPath& path,
    const Form& form, CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelThumbnailForReportLinkName(filePath, reportLinkName, path, form,
                                                       std::move(completionHandler));
}

void FaultyFormService::downloadARModelThumbnailForRecordID(
    const std::string& filePath, const std::string& reportLinkName, const std::string& recordId,
    const FieldAccessPath& path, const Form& form, CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelThumbnailForRecordID(filePath, reportLinkName, recordId, path, form,
                                                 std::move(completionHandler));
}

void FaultyFormService::downloadARModelThumbnail(const std::string& filePath, const FieldAccessPath& path,
                                                 const Form& form,
                                                 const LookUpAPIConfiguration& lookupAssistant,
                                                 CompletionHandler<Foundation::Data> completionHandler) {
    m_inner->downloadARModelThumbnail(filePath, path, form, lookupAssistant, std::move(completionHandler));
}

void FaultyFormService::downloadARMarkers(const FieldAccessPath& path, const Form& form,
                                          std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                          CompletionHandler<ARMarkers> completionHandler) {
    m_inner->downloadARMarkers(path, form, std::move(cacherDelegate), std::move(completionHandler));
}

void FaultyFormService::downloadARMarkersForReportLinkName(const std::string& reportLinkName,
                                                           const FieldAccessPath& path, const Form& form,
                                                           std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                                           CompletionHandler<ARMarkers> completionHandler) {
    m_inner->downloadARMarkersForReportLinkName(reportLinkName, path, form, std::move(cacherDelegate),
                                                std::move(completionHandler));
}

void FaultyFormService::downloadARMarkersForRecordID(const std::string& reportLinkName,
                                                     const std::string& recordId, const FieldAccessPath& path,
                                                     const Form& form,
                                                     std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                                     CompletionHandler<ARMarkers> completionHandler) {
    m_inner->downloadARMarkersForRecordID(reportLinkName, recordId, path, form, std::move(cacherDelegate),
                                          std::move(completionHandler));
}

void FaultyFormService::downloadARMarkers(const FieldAccessPath& path, const Form& form,
                                          const LookUpAPIConfiguration& lookupAssistant,
                                          std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                          CompletionHandler<ARMarkers> completionHandler) {
    m_inner->downloadARMarkers(path, form, lookupAssistant, std::move(cacherDelegate),
                               std::move(completionHandler));
}

void FaultyFormService::submit(const Form& form, CompletionHandler<SubmitResponse> completionHandler) {
    route<SubmitResponse>(
        m_state, "submit", std::move(completionHandler),
        [&](CompletionHandler<SubmitResponse> answer) { m_inner->submit(form, std::move(answer)); });
}

void FaultyFormService::submitForReportLinkName(const std::string& reportLinkName, const Form& form,
                                                CompletionHandler<SubmitResponse> completionHandler) {
    route<SubmitResponse>(m_state, "submit", std::move(completionHandler),
                          [&](CompletionHandler<SubmitResponse> answer) {
                              m_inner->submitForReportLinkName(reportLinkName, form, std::move(answer));
                          });
}

void FaultyFormService::updateRecord(const std::string& recordID, const std::string& reportLinkName,
                                     const Form& form, CompletionHandler<SubmitResponse> completionHandler) {
    route<SubmitResponse>(m_state, "submit", std::move(completionHandler),
                          [&](CompletionHandler<SubmitResponse> answer) {
                              m_inner->updateRecord(recordID, reportLinkName, form, std::move(answer));
                          });
}

void FaultyFormService::updateRecords(const std::vector<std::string>& recordIDs,
                                      const std::string& reportLinkName, const Form& form,
                                      CompletionHandler<SubmitResponse> completionHandler) {
    route<SubmitResponse>(m_state, "submit", std::move(completionHandler),
                          [&](CompletionHandler<SubmitResponse> answer) {
                              m_inner->updateRecords(recordIDs, reportLinkName, form, std::move(answer));
                          });
}

void FaultyFormService::submit(const LookUpAPIConfiguration& lookupAssistant, const Form& form,
                               CompletionHandler<SubmitResponse> completionHandler) {
    route<SubmitResponse>(m_state, "submit", std::move(completionHandler),
                          [&](CompletionHandler<SubmitResponse> answer) {
                              m_inner->submit(lookupAssistant, form, std::move(answer));
                          });
}

void FaultyFormService::executeOnClick(const Button& button, const Form& form,
                                       CompletionHandler<WorkFlowChangeSet> completionHandler) {
    m_inner->executeOnClick(button, form, std::move(completionHandler));
}

void FaultyFormService::executeOnAddRow(const FieldProtocol& subFormField, const Form& form,
                                        FormResponseDelegate delegate,
                                        CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(
        m_state, "addRow", std::move(completionHandler), [&](CompletionHandler<WorkFlowChangeSet> answer) {
            m_inner->executeOnAddRow(subFormField, form, std::move(delegate), std::move(answer));
        });
}

void FaultyFormService::executeOnAddRowForReportLinkName(
    const std::string& reportLinkName, const FieldProtocol& subFormField, const Form& form,
    FormResponseDelegate delegate, CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(
        m_state, "addRow", std::move(completionHandler), [&](CompletionHandler<WorkFlowChangeSet> answer) {
            m_inner->executeOnAddRowForReportLinkName(reportLinkName, subFormField, form, std::move(delegate),
                                                      std::move(answer));
        });
}

void FaultyFormService::executeOnAddRowForRecordID(const std::string& recordID,
                                                   const std::string& reportLinkName,
                                                   const FieldProtocol& subFormField, const Form& form,
                                                   FormResponseDelegate delegate,
                                                   CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(
        m_state, "addRow", std::move(completionHandler), [&](CompletionHandler<WorkFlowChangeSet> answer) {
            m_inner->executeOnAddRowForRecordID(recordID, reportLinkName, subFormField, form,
                                                std::move(delegate), std::move(answer));
        });
}

void FaultyFormService::executeOnAddRow(const FieldProtocol& subFormField, const Form& form,
                                        const LookUpAPIConfiguration& lookupAssistant,
                                        FormResponseDelegate delegate,
                                        CompletionHandler<WorkFlowChangeSet> completionHandler) {
    route<WorkFlowChangeSet>(m_state, "addRow", std::move(completionHandler),
                             [&](CompletionHandler<WorkFlowChangeSet> answer) {
                                 m_inner->executeOnAddRow(subFormField, form, lookupAssistant,
                                                          std::move(delegate), std::move(answer));
                             });
}

void FaultyFormService::executeOnDeleteRow(int rowNumber, const FieldProtocol& subFormField, const Form& form,
                                           FormResponseDelegate delegate,
                                           CompletionHandler<WorkFlowChangeSet> completionHandler) {
    m_inner->executeOnDeleteRow(rowNumber, subFormField, form, std::move(delegate),
                                std::move(completionHandler));
}

void FaultyFormService::executeOnDeleteRowForReportLinkName(
    const std::string& reportLinkName, int rowNumber, const FieldProtocol& subFormField, const Form& form,
    FormResponseDelegate delegate, CompletionHandler<WorkFlowChangeSet> completionHandler) {
    m_inner->executeOnDeleteRowForReportLinkName(reportLinkName, rowNumber, subFormField, form,
                                                 std::move(delegate), std::move(completionHandler));
}

void FaultyFormService::executeOnDeleteRowForRecordID(
    const std::string& recordID, const std::string& reportLinkName, int rowNumber,
    const FieldProtocol& subFormField, const Form& form, FormResponseDelegate delegate,
    CompletionHandler<WorkFlowChangeSet> completionHandler) {
    m_inner->executeOnDeleteRowForRecordID(recordID, reportLinkName, rowNumber, subFormField, form,
                                           std::move(delegate), std::move(completionHandler));
}

void FaultyFormService::executeOnDeleteRow(int rowNumber, const FieldProtocol& subFormField, const Form& form,
                                           const LookUpAPIConfiguration& lookupAssistant,
                                           FormResponseDelegate delegate,
                                           CompletionHandler<WorkFlowChangeSet> completionHandler) {
    m_inner->executeOnDeleteRow(rowNumber, subFormField, form, lookupAssistant, std::move(delegate),
                                std::move(completionHandler));
}

void FaultyFormService::upload(const FormUploadRequest& request,
                               std::weak_ptr<FormUploadResponseProtocol> delegate,
                               CompletionHandler<FileUploadResponse> completionHandler) {
    if (m_state->plans["upload"].fault == Fault::slow) {
        // The file moves a little at a time; the store's own report of the
        // whole file at once is not passed on.
        auto task = std::make_shared<UploadTask>();
        for (double at = slowProgressEvery; at < slowAnswerAfter; at += slowProgressEvery) {
            Dispatch::DispatchQueue::main().asyncAfter(
                at, Base::weakCallback(std::weak_ptr<State>(m_state), [request, delegate, task, at](State&) {
                    auto listener = delegate.lock();
                    if (listener && !task->isCancelled())
                        listener->percentageUploaded(request, float(100 * at / slowAnswerAfter), task);
                }));
        }
        delegate.reset();
    }
    route<FileUploadResponse>(m_state, "upload", std::move(completionHandler),
                              [&](CompletionHandler<FileUploadResponse> answer) {
                                  m_inner->upload(request, std::move(delegate), std::move(answer));
                              });
}

void FaultyFormService::download(const std::string& reportLinkName, const std::string& recordId,
                                 const FieldAccessPath& path, const Form& form,
                                 CompletionHandler<Bytes> completion) {
    m_inner->download(reportLinkName, recordId, path, form, std::move(completion));
}

void FaultyFormService::downloadAnnotatedImage(const std::string& reportLinkName, const std::string& recordId,
                                               const FieldAccessPath& path, const Form& form,
                                               CompletionHandler<AnnotatedResponse> completion) {
    m_inner->downloadAnnotatedImage(reportLinkName, recordId, path, form, std::move(completion));
}

void FaultyFormService::downloadImage(const std::string& urlString, const std::string& appOwnerName,
                                      const std::string& appLinkName, CompletionHandler<Bytes> completion) {
    m_inner->downloadImage(urlString, appOwnerName, appLinkName, std::move(completion));
}

void FaultyFormService::saveInDrafts(const Form& form, CompletionHandler<SaveDraftResponse> completion) {
    route<SaveDraftResponse>(
        m_state, "saveDraft", std::move(completion),
        [&](CompletionHandler<SaveDraftResponse> answer) { m_inner->saveInDrafts(form, std::move(answer)); });
}

void FaultyFormService::fetchDraft(int draftId, const Form& form,
                                   CompletionHandler<WorkFlowChangeSet> completion) {
    m_inner->fetchDraft(draftId, form, std::move(completion));
}

void FaultyFormService::deleteDraft(int draftId, const Form& form,
                                    CompletionHandler<SingleDraftDeletionResponse> completion) {
    m_inner->deleteDraft(draftId, form, std::move(completion));
}

void FaultyFormService::fetchSavedDrafts(const Form& form, CompletionHandler<DraftPreview> completion) {
    m_inner->fetchSavedDrafts(form, std::move(completion));
}

void FaultyFormService::fetchChoices(const std::string& searchString, const FieldAccessPath& path,
                                     const Form& form, int fromIndex,
                                     CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoices(searchString, path, form, fromIndex, std::move(completionHandler));
}

void FaultyFormService::fetchChoicesForReportLinkName(const std::string& reportLinkName,
                                                      const std::string& searchString,
                                                      const FieldAccessPath& path, const Form& form,
                                                      int fromIndex,
                                                      CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesForReportLinkName(reportLinkName, searchString, path, form, fromIndex,
                                           std::move(completionHandler));
}

void FaultyFormService::fetchChoicesWithRecordID(const std::string& recordID,
                                                 const std::string& reportLinkName,
                                                 const std::string& searchString, const FieldAccessPath& path,
                                                 const Form& form, int fromIndex,
                                                 CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesWithRecordID(recordID, reportLinkName, searchString, path, form, fromIndex,
                                      std::move(completionHandler));
}

void FaultyFormService::fetchChoices(const std::string& searchString, const FieldAccessPath& path,
                                     const Form& form, int fromIndex,
                                     const LookUpAPIConfiguration& lookupAssitant,
                                     CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoices(searchString, path, form, fromIndex, lookupAssitant, std::move(completionHandler));
}

void FaultyFormService::fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                         CompletionHandler<DisplayFields> completionHandler) {
    m_inner->fetchAdvancedLookupDisplayFields(path, form, std::move(completionHandler));
}

void FaultyFormService::fetchAdvancedLookupDisplayFieldsForReportLinkName(
    const std::string& reportLinkName, const FieldAccessPath& path, const Form& form,
    CompletionHandler<DisplayFields> completionHandler) {
    m_inner->fetchAdvancedLookupDisplayFieldsForReportLinkName(reportLinkName, path, form,
                                                               std::move(completionHandler));
}

void FaultyFormService::fetchAdvancedLookupDisplayFieldsWithRecordID(
    const std::string& recordID, const std::string& reportLinkName, const FieldAccessPath& path,
    const Form& form, CompletionHandler<DisplayFields> completionHandler) {
    m_inner->fetchAdvancedLookupDisplayFieldsWithRecordID(recordID, reportLinkName, path, form,
                                                          std::move(completionHandler));
}

void FaultyFormService::fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                         const LookUpAPIConfiguration& lookupAssistant,
                                                         CompletionHandler<DisplayFields> completionHandler) {
    m_inner->fetchAdvancedLookupDisplayFields(path, form, lookupAssistant, std::move(completionHandler));
}

void FaultyFormService::offlineAdvanceLookupDisplayFields(
    const FieldAccessPath& path, const Form& form, CompletionHandler<DisplayFields> completionHandler) {
    m_inner->offlineAdvanceLookupDisplayFields(path, form, std::move(completionHandler));
}

void FaultyFormService::fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                                      const Form& form, int fromIndex,
                                                      const DisplayFields& displayCriteria,
                                                      CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesForAdvancedSearch(criteria, path, form, fromIndex, displayCriteria,
                                           std::move(completionHandler));
}

void FaultyFormService::fetchChoicesForAdvancedSearchForReportLinkName(
    const Criteria& criteria, const std::string& reportLinkName, const FieldAccessPath& path,
    const Form& form, int fromIndex, const DisplayFields& displayCriteria,
    CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesForAdvancedSearchForReportLinkName(criteria, reportLinkName, path, form, fromIndex,
                                                            displayCriteria, std::move(completionHandler));
}

void FaultyFormService::fetchChoicesForAdvancedSearchWithRecordID(
    const Criteria& criteria, const std::string& reportLinkName, const std::string& recordID,
    const FieldAccessPath& path, const Form& form, int fromIndex, const DisplayFields& displayCriteria,
    CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesForAdvancedSearchWithRecordID(criteria, reportLinkName, recordID, path, form,
                                                       fromIndex, displayCriteria,
                                                       std::move(completionHandler));
}

void FaultyFormService::fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                                      const Form& form, int fromIndex,
                                                      const DisplayFields& displayCriteria,
                                                      const LookUpAPIConfiguration& lookupAssistant,
                                                      CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesForAdvancedSearch(criteria, path, form, fromIndex, displayCriteria, lookupAssistant,
                                           std::move(completionHandler));
}

void FaultyFormService::fetchChoicesforIntegrationField(const Criteria& searchCriteria,
                                                        const FieldAccessPath& path, const Form& form,
                                                        int fromIndex,
                                                        CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesforIntegrationField(searchCriteria, path, form, fromIndex,
                                             std::move(completionHandler));
}

void FaultyFormService::fetchChoicesforIntegrationFieldForReportLinkName(
    const std::string& reportLinkName, const Criteria& searchCriteria, const FieldAccessPath& path,
    const Form& form, int fromIndex, CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesforIntegrationFieldForReportLinkName(reportLinkName, searchCriteria, path, form,
                                                              fromIndex, std::move(completionHandler));
}

void FaultyFormService::fetchChoicesforIntegrationFieldWithRecordID(
    const std::string& recordID, const std::string& reportLinkName, const Criteria& searchCriteria,
    const FieldAccessPath& path, const Form& form, int fromIndex,
    CompletionHandler<ChoicePage> completionHandler) {
    m_inner->fetchChoicesforIntegrationFieldWithRecordID(recordID, reportLinkName, searchCriteria, path, form,
                                                         fromIndex, std::move(completionHandler));
}

void FaultyFormService::offlineAdvanceLookupSearch(const Form& form, const FieldAccessPath& path,
                                                   const Criteria& criteria,
                                                   const DisplayFields& displayCriteria,
                                                   CompletionHandler<ChoicePage> completionHandler) {
    m_inner->offlineAdvanceLookupSearch(form, path, criteria, displayCriteria, std::move(completionHandler));
}

void FaultyFormService::localSearchChoice(const Form& component, const FieldAccessPath& path,
                                          const Criteria& criteria, const DisplayFields& displayCriteria,
                                          const std::string& formUniqueIdentifier,
                                          CompletionHandler<ChoicePage> completionHandler) {
    m_inner->localSearchChoice(component, path, criteria, displayCriteria, formUniqueIdentifier,
                               std::move(completionHandler));
}

void FaultyFormService::deleteAdvancedLookupLocalSearchDB(const FieldAccessPath& path, const Form& form,
                                                          CompletionHandler<bool> completionHandler) {
    m_inner->deleteAdvancedLookupLocalSearchDB(path, form, std::move(completionHandler));
}

void FaultyReportService::fetchListReport(const Reports::ReportInfo& report,
                                          const ListReportAPIConfiguration& configuration,
                                          CompletionHandler<ListReport> completion,
                                          bool shouldCacheResponse) {
    route<ListReport>(
        m_state, "listReport", std::move(completion), [&](CompletionHandler<ListReport> answer) {
            m_inner->fetchListReport(report, configuration, std::move(answer), shouldCacheResponse);
        });
}

void FaultyReportService::fetchTotalRecordsCount(const Reports::ReportInfo& report,
                                                 const ReportAPIConfiguration& configuration,
                                                 CompletionHandler<int> completion) {
    route<int>(m_state, "count", std::move(completion), [&](CompletionHandler<int> answer) {
        m_inner->fetchTotalRecordsCount(report, configuration, std::move(answer));
    });
}

void FaultyReportService::fetchCalendarReport(const Reports::ReportInfo& report,
                                              const Reports::CalendarReportAPIConfiguration& configuration,
                                              CompletionHandler<Reports::ChildReport> completion) {
    m_inner->fetchCalendarReport(report, configuration, std::move(completion));
}

void FaultyReportService::fetchMapReport(const Reports::ReportInfo& report,
                                         const Reports::MapReportAPIConfiguration& configuration,
                                         CompletionHandler<Reports::ChildReport> completion) {
    m_inner->fetchMapReport(report, configuration, std::move(completion));
}

void FaultyReportService::fetchKanbanReport(const Reports::ReportInfo& report,
                                            const Reports::KanbanReportAPIConfiguration& configuration,
                                            CompletionHandler<Reports::KanbanReport> completion) {
    route<Reports::KanbanReport>(m_state, "kanbanReport", std::move(completion),
                                 [&](CompletionHandler<Reports::KanbanReport> answer) {
                                     m_inner->fetchKanbanReport(report, configuration, std::move(answer));
                                 });
}

void FaultyReportService::updateKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                                             const std::string& groupingFieldLinkName,
                                             const std::string& categoryKey,
                                             CompletionHandler<bool> completion) {
    m_inner->updateKanbanRecord(report, recordID, groupingFieldLinkName, categoryKey, std::move(completion));
}

void FaultyReportService::exportReport(const Reports::ReportInfo& report,
                                       const Reports::ExportActionType& option,
                                       const ReportAPIConfiguration& reportConfig,
                                       const Reports::ExportConfiguration& exportConfig,
                                       CompletionHandler<Foundation::Data> completion) {
    m_inner->exportReport(report, option, reportConfig, exportConfig, std::move(completion));
}

void FaultyReportService::fetchLocations(const std::string& searchText, int limit,
                                         CompletionHandler<std::vector<Reports::LocationInfo>> completion) {
    m_inner->fetchLocations(searchText, limit, std::move(completion));
}

void FaultyReportService::fetchAggregateSummaryInfo(
    const ComponentProtocol& component, const ReportAPIConfiguration& configuration,
    CompletionHandler<std::vector<Reports::AggregateSummaryInfo>> completion) {
    m_inner->fetchAggregateSummaryInfo(component, configuration, std::move(completion));
}

void FaultyReportService::fetchFilterOptions(const Reports::ReportInfo& report,
                                             const std::optional<std::string>& fieldLinkName,
                                             std::optional<int> from,
                                             const std::optional<std::string>& optionDigest,
                                             bool isForAllOption,
                                             CompletionHandler<std::vector<Reports::Filter>> completion) {
    route<std::vector<Reports::Filter>>(m_state, "filterOptions", std::move(completion),
                                        [&](CompletionHandler<std::vector<Reports::Filter>> answer) {
                                            m_inner->fetchFilterOptions(report, fieldLinkName, from,
                                                                        optionDigest, isForAllOption,
                                                                        std::move(answer));
                                        });
}

void FaultyReportService::fetchBlueprintInfo(const Reports::BaseReport& report, const Reports::Record& record,
                                             CompletionHandler<Reports::BlueprintInfo> completion) {
    m_inner->fetchBlueprintInfo(report, record, std::move(completion));
}

void FaultyReportService::executeTransition(const Reports::Transition& transition,
                                            const Reports::BlueprintInfo& blueprint,
                                            const Reports::Record& record, const Reports::BaseReport& report,
                                            CompletionHandler<Reports::CustomActionResponse> completion) {
    m_inner->executeTransition(transition, blueprint, record, report, std::move(completion));
}

void FaultyReportService::performCustomAction(const std::string& workFlowLinkName,
                                              const std::vector<std::string>& recordIDs,
                                              const Reports::ReportInfo& report,
                                              CompletionHandler<Reports::CustomActionResponse> completion) {
    route<Reports::CustomActionResponse>(m_state, "customAction", std::move(completion),
                                         [&](CompletionHandler<Reports::CustomActionResponse> answer) {
                                             m_inner->performCustomAction(workFlowLinkName, recordIDs, report,
                                                                          std::move(answer));
                                         });
}

void FaultyReportService::auditLog(Reports::AuditActionType action, const Reports::ReportInfo& report,
                                   const std::vector<Reports::Record>& records,
                                   const ReportAPIConfiguration& configuration,
                                   CompletionHandler<bool> completion) {
    m_inner->auditLog(action, report, records, configuration, std::move(completion));
}

void FaultyReportService::exportCustomRecordSummary(const std::string& recordID,
                                                    const Reports::ReportInfo& report,
                                                    std::optional<bool> hasPrintTemplate,
                                                    std::optional<Reports::AuditActionType> actionType,
                                                    CompletionHandler<Foundation::Data> completion) {
    m_inner->exportCustomRecordSummary(recordID, report, hasPrintTemplate, actionType, std::move(completion));
}

void FaultyReportService::pushNotification(bool shouldEnable, const Reports::ReportInfo& report,
                                           CompletionHandler<bool> completion) {
    m_inner->pushNotification(shouldEnable, report, std::move(completion));
}

void FaultyReportService::downloadImage(const Reports::RecordValue& value, const std::string& recordId,
                                        CompletionHandler<Foundation::Data> completion) {
    m_inner->downloadImage(value, recordId, std::move(completion));
}

void FaultyReportService::downloadMedia(
    const std::string& url, const std::optional<Reports::FileDownloadAPIServiceProperties>& properties,
    CompletionHandler<Foundation::Data> completion) {
    m_inner->downloadMedia(url, properties, std::move(completion));
}

void FaultyReportService::downloadSubFormImage(const std::string& url,
                                               CompletionHandler<Foundation::Data> completion) {
    m_inner->downloadSubFormImage(url, std::move(completion));
}

void FaultyReportService::downloadARThumbnail(const Reports::ARData& arData,
                                              CompletionHandler<Foundation::Data> completion) {
    m_inner->downloadARThumbnail(arData, std::move(completion));
}

void FaultyReportService::downloadARModel(const Reports::ARData& arData,
                                          std::shared_ptr<ARCacherDelegate> cacher,
                                          CompletionHandler<Foundation::Data> completion) {
    m_inner->downloadARModel(arData, std::move(cacher), std::move(completion));
}

void FaultyReportService::fetchARDetails(const Reports::ARData& arData,
                                         CompletionHandler<Reports::ARDetails> completion) {
    m_inner->fetchARDetails(arData, std::move(completion));
}

void FaultyReportService::deleteRecords(const std::vector<std::string>& recordIDs,
                                        const Reports::ReportInfo& report,
                                        CompletionHandler<Reports::DeleteResponse> completion) {
    route<Reports::DeleteResponse>(m_state, "delete", std::move(completion),
                                   [&](CompletionHandler<Reports::DeleteResponse> answer) {
                                       m_inner->deleteRecords(recordIDs, report, std::move(answer));
                                   });
}

void FaultyReportService::duplicateRecords(const std::vector<std::string>& recordIDs,
                                           const Reports::ReportInfo& report,
                                           CompletionHandler<bool> completion) {
    route<bool>(m_state, "duplicate", std::move(completion), [&](CompletionHandler<bool> answer) {
        m_inner->duplicateRecords(recordIDs, report, std::move(answer));
    });
}

void FaultyReportService::decryptValue(const Reports::RecordValue& value, const Reports::Record& record,
                                       const ComponentProtocol& report,
                                       CompletionHandler<Reports::RecordValue> completion) {
    m_inner->decryptValue(value, record, report, std::move(completion));
}

void FaultyReportService::fetchRelatedReport(const std::string& recordID, const Reports::ReportInfo& base,
                                             const Reports::DataBlock& block,
                                             const ReportAPIConfiguration& configuration,
                                             CompletionHandler<ListReport> completion) {
    m_inner->fetchRelatedReport(recordID, base, block, configuration, std::move(completion));
}

void FaultyReportService::loadMoreRecordsInRelatedReport(const ListReport& loaded,
                                                         const std::string& recordID,
                                                         const Reports::ReportInfo& base,
                                                         const Reports::DataBlock& block,
                                                         const ReportAPIConfiguration& configuration,
                                                         CompletionHandler<ListReport> completion) {
    m_inner->loadMoreRecordsInRelatedReport(loaded, recordID, base, block, configuration,
                                            std::move(completion));
}

void FaultyReportService::fetchView(const Reports::ReportInfo& report,
                                    CompletionHandler<ComponentData> completion) {
    m_inner->fetchView(report, std::move(completion));
}

void FaultyReportService::fetchPivotUrl(const Reports::ReportInfo& report,
                                        CompletionHandler<std::string> completion) {
    m_inner->fetchPivotUrl(report, std::move(completion));
}

Promises::Promise<std::optional<SectionList>> FaultyOfflineServices::sectionListAvailableInOffline(
    const Application& application) {
    return m_inner->sectionListAvailableInOffline(application);
}

bool FaultyOfflineServices::isOfflineEnabled(const ComponentProtocol& component) {
    return m_inner->isOfflineEnabled(component);
}

Promises::Promise<Reports::ChildReport> FaultyOfflineServices::fetchListReportFromOffline(
    const ComponentProtocol& component, const std::optional<OfflineReportQueryItem>& queryItems) {
    return m_inner->fetchListReportFromOffline(component, queryItems);
}

Promises::Promise<SubmitResponse> FaultyOfflineServices::submitForm(const Form& form) {
    return routePromise<SubmitResponse>(m_state, "offlineSubmit", [&] { return m_inner->submitForm(form); });
}

Promises::Promise<SubmitResponse> FaultyOfflineServices::submitFailedEntry(const OfflineRecord& offlineRecord,
                                                                           const Form& form) {
    return m_inner->submitFailedEntry(offlineRecord, form);
}

Promises::Promise<SubmitResponse> FaultyOfflineServices::updateForm(const Form& form,
                                                                    const OfflineRecord& offlineRecord) {
    return m_inner->updateForm(form, offlineRecord);
}

Promises::Promise<std::optional<AppList>> FaultyOfflineServices::applicationsAvailableInOffline() {
    return m_inner->applicationsAvailableInOffline();
}

Promises::Promise<int> FaultyOfflineServices::fetchOfflineEntriesCount(const Application& application) {
    return m_inner->fetchOfflineEntriesCount(application);
}

Promises::Promise<std::vector<std::pair<FormInfo, int>>> FaultyOfflineServices::fetchAvailableOfflineForms(
    const Application& application) {
    return m_inner->fetchAvailableOfflineForms(application);
}

Promises::Promise<OfflineReport> FaultyOfflineServices::fetchOfflineReport(const FormInfo& formInfo) {
    return m_inner->fetchOfflineReport(formInfo);
}

Promises::Promise<bool> FaultyOfflineServices::deleteOfflinRecord(const OfflineRecord& record,
                                                                  const OfflineReport& report) {
    return m_inner->deleteOfflinRecord(record, report);
}

}  // namespace

std::vector<ErrorKind> coreErrorKinds() {
    return {
        {"not connected", Base::makeError<NetworkError>(NetworkError::Case::notConnected)},
        {"timed out", Base::makeError<NetworkError>(NetworkError::Case::timedOut)},
        {"server unreachable",
         Base::makeError<CommonError>(CommonError::Case::connection, CommonError::serverUnreachableDetail)},
        {"cancelled", Base::makeError<CommonError>(CommonError::Case::request, CommonError::cancelledDetail)},
        {"invalid input",
         Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                      std::string("The input cannot be used."))},
        {"submit failed", Base::makeError<FormError>(FormError::Case::submitFailed,
                                                     std::string("The record could not be saved."))},
        {"access denied", Base::makeError<FormError>(FormError::Case::accessDenied,
                                                     std::string("You may not add records here."))},
        {"record not found", Base::makeError<FormError>(FormError::Case::recordNotFound,
                                                        std::string("The record no longer exists."))},
        {"report not found", Base::makeError<ReportError>(ReportError::Case::reportNotFound,
                                                          std::optional<std::string>("All_Work_Orders"))},
        {"server message", Base::makeError<ReportError>(500, std::string("Internal server error"))},
        {"permission denied", Base::makeError<ReportError>(ReportError::Case::permissionDenied)},
        {"unauthorized", Base::makeError<ResponseError>(ResponseError::Case::unauthorized)},
        {"server error", Base::makeError<ResponseError>(ResponseError::Case::serverError)},
        {"unreadable", unreadableAnswer()},
        {"not published", Base::makeError<EnvironmentError>(EnvironmentError::Case::notPublished)},
    };
}

FaultyCore::FaultyCore() : m_state(std::make_shared<State>()) {
    m_state->formService = KQFormAPIService::installed();
    m_state->offlineServices = ServiceLocator::offlineServices();
    KQFormAPIService::setShared(std::make_shared<FaultyFormService>(m_state->formService, m_state));
    m_state->reportService = KQReportService::shared();
    KQReportService::setShared(std::make_shared<FaultyReportService>(m_state->reportService, m_state));
    ServiceLocator::setOfflineServices(
        std::make_shared<FaultyOfflineServices>(m_state->offlineServices, m_state));
}

FaultyCore::~FaultyCore() {
    KQFormAPIService::setShared(m_state->formService);
    KQReportService::setShared(m_state->reportService);
    ServiceLocator::setOfflineServices(m_state->offlineServices);
    m_state->late.clear();
    m_state->stalled.clear();
}

void FaultyCore::set(const std::string& call, Fault fault, std::optional<Base::Error> error) {
    auto& plan = m_state->plans[call];
    plan.fault = fault;
    plan.error = std::move(error);
    plan.garbage.reset();
}

void FaultyCore::setGarbage(const std::string& call, std::any answer) {
    auto& plan = m_state->plans[call];
    plan.fault = Fault::garbage;
    plan.garbage = std::move(answer);
}

int FaultyCore::calls(const std::string& call) const {
    const auto found = m_state->counts.find(call);
    return found == m_state->counts.end() ? 0 : found->second;
}

void FaultyCore::releaseLate() {
    auto held = std::move(m_state->late);
    m_state->late.clear();
    for (auto& answer : held) answer();
}

}  // namespace faults
