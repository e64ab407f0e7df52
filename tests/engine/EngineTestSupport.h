#pragma once
// Fakes for driving the form engine: a core form service and offline store
// that keep each request until the test answers it, a rule runner scripted
// by link name, and a presenter and screen that record what reaches them.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "support/RuntimeFixture.h"

#include "UIKit/PlatformSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace enginetest {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::Form;
using RIRavaRodidirov::WorkFlowChangeSet;

RIRavaRodidirov::FieldBase named(std::string linkName);
std::shared_ptr<RIRavaRodidirov::SingleLineField> text(std::string linkName, std::string value = {});
// A form of the "demo" application owned by "owner".
Form makeForm(std::vector<RIRavaRodidirov::FieldPtr> fields, std::string linkName = "order",
              std::vector<RIRavaRodidirov::Button> buttons = {});
RIRavaRodidirov::Button button(RIRavaRodidirov::ButtonType type, std::string name = "Button");
std::shared_ptr<const RIRavaRodidirov::Component> component(std::string linkName = "order",
                                                            std::string appLinkName = "demo",
                                                            std::string owner = "owner");
// The text a form holds in a top-level text field.
std::string textOf(const Form& form, const std::string& linkName);
// A change set setting one text field (the altered form is `base` with it).
WorkFlowChangeSet settingText(const Form& base, const std::string& linkName, const std::string& value);
Base::Error someError(std::string message = "boom");

// The ways a form is opened, each with the core request variant it makes
// ("form", "report orders", "record orders/r7", "lookup"); none where a
// piece the way needs is missing.
struct OpenedWay {
    const char* name;
    RIRavaRodidirov::FormAccessType access;
    std::optional<std::string> view;
    std::optional<std::string> record;
    bool lookup;
    std::optional<std::string> variant;
    // The form's access type and the interactor's report, record and lookup.
    void applyTo(plexora::FormInteractor& interactor, Form& form) const;
};
const std::vector<OpenedWay>& openedWays();

// One core request kept for the test to answer.
struct FetchRequest {
    std::string kind;  // "form", "report", "record", "lookup", "offline", "offlineRecord"
    std::optional<RIRavaRodidirov::FormInfo> info;
    std::vector<std::string> arguments;
    RIRavaRodidirov::CompletionHandler<WorkFlowChangeSet> completion;
    RIRavaRodidirov::CompletionHandler<std::pair<Form, std::optional<RIRavaRodidirov::FailureResponse>>>
        recordCompletion;
    std::function<void(bool)> cacheResponse;
    bool shouldCacheResponse = true;
};

class FakeFormService : public RIRavaRodidirov::KQFormAPIService,
                        public RIRavaRodidirov::OfflineFormServices {
public:
    std::vector<FetchRequest> requests;
    struct Formula {
        std::string call;
        FieldAccessPath path;
    };
    std::vector<Formula> formulas;
    // Every on-user-input operation started, in order: "lumo", "picklist", "formula".
    std::vector<std::string> operations;
    std::vector<RIRavaRodidirov::KelvoProperties> lumoRuns;
    struct AddressLookup {
        RIRavaRodidirov::AddressElements elements;
        std::string apiKey;
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::AddressMapInfo> completion;
    };
    std::vector<AddressLookup> lookups;
    std::vector<FieldAccessPath> deletedTables;
    std::vector<RIRavaRodidirov::CompletionHandler<bool>> deletions;

    void fetch(const RIRavaRodidirov::FormInfo& info, RIRavaRodidirov::FormResponseDelegate,
               RIRavaRodidirov::CompletionHandler<WorkFlowChangeSet> completion) override;
    void fetchForReportLinkName(const std::string& report, const RIRavaRodidirov::FormInfo& info,
                                RIRavaRodidirov::FormResponseDelegate,
                                RIRavaRodidirov::CompletionHandler<WorkFlowChangeSet> completion) override;
    void fetchForRecordID(const std::string& record, const std::string& report,
                          const RIRavaRodidirov::FormInfo& info, RIRavaRodidirov::FormResponseDelegate,
                          RIRavaRodidirov::CompletionHandler<WorkFlowChangeSet> completion) override;
    void fetch(const RIRavaRodidirov::LookUpAPIConfiguration& configuration,
               RIRavaRodidirov::FormResponseDelegate,
               RIRavaRodidirov::CompletionHandler<WorkFlowChangeSet> completion) override;
    void executeFormula(const FieldAccessPath& path, RIRavaRodidirov::FormResponseDelegate,
                        const Form&) override;
    void executeFormulaForReportLinkName(const std::string&, const FieldAccessPath& path,
                                         RIRavaRodidirov::FormResponseDelegate, const Form&) override;
    void executeFormulaForRecordID(const std::string&, const std::string&, const FieldAccessPath& path,
                                   RIRavaRodidirov::FormResponseDelegate, const Form&) override;
    void executeFormula(const FieldAccessPath& path, const RIRavaRodidirov::LookUpAPIConfiguration&,
                        RIRavaRodidirov::FormResponseDelegate, const Form&) override;
    void deleteAdvancedLookupLocalSearchDB(const FieldAccessPath& path, const Form&,
                                           RIRavaRodidirov::CompletionHandler<bool> completion) override;
    void computeLumoWithOnUserInput(const RIRavaRodidirov::KelvoProperties& kelvoProperties,
                                    const FieldAccessPath& path,
                                    RIRavaRodidirov::FormResponseDelegate) override;
    void executeDynamicPickList(const FieldAccessPath& path, const Form& form,
                                RIRavaRodidirov::FormResponseDelegate) override;
    void fetchAddress(
        const RIRavaRodidirov::AddressElements& elements, const std::string& apiKey,
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::AddressMapInfo> completion) override;
    void fetch(const RIRavaRodidirov::FormInfo& info,
               RIRavaRodidirov::CompletionHandler<WorkFlowChangeSet> completion, bool shouldCacheResponse,
               std::function<void(bool)> cacheResponse) override;
    void fetchForm(
        const RIRavaRodidirov::FormInfo& info, const RIRavaRodidirov::OfflineRecord& record,
        RIRavaRodidirov::CompletionHandler<std::pair<Form, std::optional<RIRavaRodidirov::FailureResponse>>>
            completion) override;

    // Answers the last request with a form, or with an error.
    void answer(const Form& form);
    void fail(Base::Error error);
    std::vector<std::string> kinds() const;
};

// Rules by field link name: each returns the change set its function builds
// from the snapshot. Runs are counted; may run on any thread.
class ScriptedRunner final : public RIRavaRodidirov::WorkFlowRunner {
public:
    using Rule = std::function<WorkFlowChangeSet(const Form&)>;
    std::map<std::string, Rule> rules;
    // What the on-device field actions of an offline load return.
    std::function<WorkFlowChangeSet(const Form&, bool)> fieldActions;
    mutable std::mutex mutex;
    mutable std::vector<std::string> ran;
    mutable std::vector<bool> fieldActionRuns;

    bool hasRule(const Form& form, const FieldAccessPath& path) const override;
    WorkFlowChangeSet executeFieldActions(const Form& form, bool isInitialExecution) const override;
    WorkFlowChangeSet executeFieldActionsWithCondition(const std::string& fieldLinkName,
                                                       const Form& form) const override;
};

class RecordingView final : public plexora::FormViewProtocol {
public:
    std::vector<Base::Error> errors;
    std::shared_ptr<Foundation::NSUserActivity> activity;
    void handle(const Base::Error& error) override { errors.push_back(error); }
    std::shared_ptr<Foundation::NSUserActivity> stateRestoreUserActivity() const override { return activity; }
};

class RecordingPresenter final : public plexora::FormInteractorOutputProtocol {
public:
    std::shared_ptr<RecordingView> screen = std::make_shared<RecordingView>();
    std::vector<std::string> calls;
    std::vector<Base::Error> loadErrors;
    std::vector<std::pair<Form, WorkFlowChangeSet>> loaded;
    std::vector<WorkFlowChangeSet> workflows;
    std::vector<std::tuple<FieldAccessPath, std::optional<std::string>, bool>> loaders;
    std::vector<std::pair<FieldAccessPath, bool>> locationLoaders;
    struct Location {
        WorkFlowChangeSet changeSet;
        FieldAccessPath path;
        std::optional<double> latitude;
        std::optional<double> longitude;
    };
    std::vector<Location> locations;
    struct RowLocation {
        std::optional<double> latitude;
        std::optional<double> longitude;
        plexora::FormOnUserInputClientAPIHandler::LocationState state;
        FieldAccessPath path;
    };
    std::vector<RowLocation> rowLocations;
    std::vector<RIRavaRodidirov::FailureResponse> failures;
    // Runs inside workFlowActionsCompleted, e.g. to read the interactor's form then.
    std::function<void(const WorkFlowChangeSet&)> onWorkflow;

    std::shared_ptr<plexora::FormViewProtocol> view() const override { return screen; }
    void loadView(const Base::Error& error) override;
    void formLoaded(const Form& form, const WorkFlowChangeSet& changeSet) override;
    void changeLoader(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                      bool isLoading) override;
    void changeLocationLoader(const FieldAccessPath& path, bool isLoading) override;
    void workFlowActionsCompleted(const WorkFlowChangeSet& changeSet) override;
    void locationUpdated(const WorkFlowChangeSet& changeSet,
                         plexora::FormOnUserInputClientAPIHandler::LocationState locationState,
                         const FieldAccessPath& path, std::optional<double> latitude,
                         std::optional<double> longitude) override;
    void locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                         plexora::FormOnUserInputClientAPIHandler::LocationState locationState,
                         const FieldAccessPath& path) override;
    void handleFailureResponseForOfflineEntry(const RIRavaRodidirov::FailureResponse& response) override;
    // Choice pages as "page <link name> '<search>' @<start>: <values, comma separated>"
    // and failures as "failed <link name> '<search>'".
    std::vector<std::string> choicePages;
    void choicesFor(const FieldAccessPath& path, const std::vector<RIRavaRodidirov::Choice>& choices,
                    const std::string& searchString, int startIndex) override;
    void failedToLoadChoicesFor(const FieldAccessPath& path, const std::string& searchString,
                                const Base::Error& error) override;
    // By criteria the search reads "label=value;label=value"; display fields
    // as "fields <link name>: <link names>" or "fields failed <link name>".
    void choicesFor(const FieldAccessPath& path, const std::vector<RIRavaRodidirov::Choice>& choices,
                    const SearchCriteria& searchCriteria, int startIndex) override;
    void failedToLoadChoicesFor(const FieldAccessPath& path, const SearchCriteria& searchCriteria,
                                const Base::Error& error) override;
    void loadedAdvancedDisplayFields(
        const FieldAccessPath& path,
        const std::vector<RIRavaRodidirov::AdvancedLookupDisplayField>& fields) override;
    void failedToloadAdvancedDisplayFields(const FieldAccessPath& path) override;
    // CRM pages as "crm <link name> '<search>' @<start>: <ids> (field holds <ids>)",
    // failures as "crm failed <link name> '<search>'"; a record's details as
    // "record <link name> <id>: <ids>" or "record failed <link name> <id>".
    void choicesForCRM(const FieldAccessPath& path, const RIRavaRodidirov::CRMField& field,
                       const std::vector<RIRavaRodidirov::CRMFieldValue>& records,
                       const std::string& searchString, int startIndex) override;
    void failedToLoadChoicesForCRM(const FieldAccessPath& path, const std::string& searchString) override;
    void choiceForCRM(const FieldAccessPath& path, const std::vector<RIRavaRodidirov::CRMFieldValue>& records,
                      const std::string& id) override;
    void failedToLoadCRMChoice(const std::string& id, const Base::Error& error,
                               const FieldAccessPath& path) override;
    // Row workflows: each report as "added <link> <entry id>", "add failed ...",
    // "deleted <link> <row> <entry id>" or "delete failed ...", with the row an add reported.
    std::vector<RIRavaRodidirov::SubFormEntry> addedRows;
    std::vector<Base::Error> rowErrors;
    void onAddRowExtecuted(const std::string& subFormLinkName,
                           const RIRavaRodidirov::SubFormEntry& entry) override;
    void onAddRowExtecutionFailed(const Base::Error& error, const std::string& subFormLinkName,
                                  const RIRavaRodidirov::SubFormEntry& entry) override;
    void onDeleteRowExtecuted(int rowNo, const std::string& subFormLinkName,
                              const std::string& entryId) override;
    void onDeleteRowExtecutionFailed(int rowNo, const Base::Error& error, const std::string& subFormLinkName,
                                     const std::string& entryId) override;
    // Downloads: "media <path> <source> <bytes>", "urlImage ...", "urlFailed <path> <url>", "empty <path>".
    void media(const RIRavaRodidirov::Bytes& data, const FieldAccessPath& path,
               const std::string& sourcePath) override;
    void urlImage(const RIRavaRodidirov::Bytes& data, const FieldAccessPath& path,
                  const std::string& urlString) override;
    void urlImageDownLoadFailed(const FieldAccessPath& path, const std::string& urlString) override;
    void mediaSourcePathEmpty(const FieldAccessPath& path) override;
    // "annotated <path> <bytes> <marks>", marks "none" or the keys joined by ",".
    void annotatedInfo(const FieldAccessPath& path,
                       const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                       const RIRavaRodidirov::Bytes& imageData) override;
};

// Installs the fakes, a phone on iOS 16 with network, and restores all after.
class EngineFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<plexora::FormInteractor> makeInteractor(
        RIRavaRodidirov::FormAccessType accessType = RIRavaRodidirov::FormAccessType::newRecord,
        std::optional<std::string> viewLinkName = std::nullopt,
        std::optional<std::string> recordLinkId = std::nullopt);
    // An interactor whose form has loaded through the fake service.
    std::shared_ptr<plexora::FormInteractor> loadedInteractor(const Form& form);
    void setNetwork(bool available);
    void setTablet(bool tablet);
    std::vector<std::string> debugLines() const;

    std::shared_ptr<FakeFormService> service = std::make_shared<FakeFormService>();
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();

private:
    UIKit::PlatformSettingsValues m_savedSettings;
    std::shared_ptr<std::vector<std::string>> m_debugLines = std::make_shared<std::vector<std::string>>();
};

}  // namespace enginetest
