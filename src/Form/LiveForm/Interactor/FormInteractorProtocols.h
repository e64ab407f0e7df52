#pragma once
// How the form presenter and the form engine talk: the presenter calls the
// interactor through FormInteractorInputProtocol and hears its results
// through FormInteractorOutputProtocol (held weakly by the interactor). Every
// output call is made on the main thread.

#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/Interactor/FormAnalyticsInfo.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/IntegrationSearchCriteria.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Forward.h"

#include "Base/Error.h"
#include "Foundation/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plexora {

struct FormEditValue;

// The task to open after a submit, and whether it belongs to the parent screen.
struct NextUrlTask {
    RIRavaRodidirov::OpenUrlTask task;
    bool executeOnParent = false;
};

class FormInteractorOutputProtocol {
public:
    virtual ~FormInteractorOutputProtocol();
    // The form screen, none once it is gone.
    virtual std::shared_ptr<FormViewProtocol> view() const = 0;

    virtual void loadView(const Base::Error& error) = 0;
    virtual void formLoaded(const RIRavaRodidirov::Form& form,
                            const RIRavaRodidirov::WorkFlowChangeSet& changeSet) = 0;
    virtual void changeLoader(const RIRavaRodidirov::FieldAccessPath& path,
                              const std::optional<std::string>& tagId, bool isLoading) = 0;
    virtual void changeLocationLoader(const RIRavaRodidirov::FieldAccessPath& path, bool isLoading) = 0;
    // The fields whose calculation did not finish carry `message` beside
    // them; those in `cleared` were computed since and lose it.
    virtual void markUnfinishedCalculations(const std::vector<RIRavaRodidirov::FieldAccessPath>& /*marked*/,
                                            const std::vector<RIRavaRodidirov::FieldAccessPath>& /*cleared*/,
                                            const std::string& /*message*/) {}
    virtual void workFlowActionsCompleted(const RIRavaRodidirov::WorkFlowChangeSet& changeSet) = 0;
    virtual void locationUpdated(const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                                 FormOnUserInputClientAPIHandler::LocationState locationState,
                                 const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                 std::optional<double> latitude, std::optional<double> longitude) = 0;
    // Bare coordinates of a sub-form row's address, for the open row editor.
    virtual void locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                 FormOnUserInputClientAPIHandler::LocationState locationState,
                                 const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) = 0;
    virtual void handleFailureResponseForOfflineEntry(const RIRavaRodidirov::FailureResponse& response) = 0;

    // Results of the submission side of the engine; nothing by default.
    virtual void resetForm() {}
    virtual void formSubmitted(const RIRavaRodidirov::SubmitResponse&) {}
    virtual void formSubmitted(const Base::Error&) {}
    virtual void draftSubmitted(const RIRavaRodidirov::SaveDraftResponse&, bool /*isUpdation*/) {}
    virtual void draftSubmitted(const Base::Error&) {}
    virtual void buttonActionPerformed(const RIRavaRodidirov::WorkFlowChangeSet&) {}
    // Progress of a field's upload: 0 at the start, -1 when done.
    virtual void uploadProgress(const RIRavaRodidirov::FieldAccessPath&, float) {}
    // A page of a choice field's choices as delivered, with the search text
    // it was asked for and the start index it belongs at; or its failure
    // (null where nothing was asked).
    virtual void choicesFor(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                            const std::vector<RIRavaRodidirov::Choice>& /*choices*/,
                            const std::string& /*searchString*/, int /*startIndex*/) {}
    virtual void failedToLoadChoicesFor(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                        const std::string& /*searchString*/, const Base::Error& /*error*/) {}
    // The same by criteria (none: plain paging), a lookup's display fields,
    // and a CRM field's pages (the field as the form now holds it) and the
    // details of one record.
    using SearchCriteria = std::vector<RIRavaRodidirov::IntegrationSearchCriteria>;
    virtual void choicesFor(const RIRavaRodidirov::FieldAccessPath&,
                            const std::vector<RIRavaRodidirov::Choice>&, const SearchCriteria&,
                            int /*startIndex*/) {}
    virtual void failedToLoadChoicesFor(const RIRavaRodidirov::FieldAccessPath&, const SearchCriteria&,
                                        const Base::Error&) {}
    virtual void loadedAdvancedDisplayFields(
        const RIRavaRodidirov::FieldAccessPath&,
        const std::vector<RIRavaRodidirov::AdvancedLookupDisplayField>&) {}
    virtual void failedToloadAdvancedDisplayFields(const RIRavaRodidirov::FieldAccessPath&) {}
    virtual void choicesForCRM(const RIRavaRodidirov::FieldAccessPath&, const RIRavaRodidirov::CRMField&,
                               const std::vector<RIRavaRodidirov::CRMFieldValue>&,
                               const std::string& /*search*/, int /*startIndex*/) {}
    virtual void failedToLoadChoicesForCRM(const RIRavaRodidirov::FieldAccessPath&,
                                           const std::string& /*searchString*/) {}
    virtual void choiceForCRM(const RIRavaRodidirov::FieldAccessPath&,
                              const std::vector<RIRavaRodidirov::CRMFieldValue>&, const std::string& /*id*/) {
    }
    virtual void failedToLoadCRMChoice(const std::string& /*id*/, const Base::Error&,
                                       const RIRavaRodidirov::FieldAccessPath&) {}
    // A field's file downloaded from the record, or from its address; the
    // source path or address it was asked with comes back. Nothing by default.
    virtual void media(const RIRavaRodidirov::Bytes&, const RIRavaRodidirov::FieldAccessPath&,
                       const std::string& /*sourcePath*/) {}
    virtual void urlImage(const RIRavaRodidirov::Bytes&, const RIRavaRodidirov::FieldAccessPath&,
                          const std::string& /*urlString*/) {}
    virtual void urlImageDownLoadFailed(const RIRavaRodidirov::FieldAccessPath&,
                                        const std::string& /*urlString*/) {}
    virtual void mediaDownLoadFailed(const RIRavaRodidirov::FieldAccessPath&,
                                     const std::string& /*sourcePath*/) {}
    // A sub-form row's file uploaded: where the server keeps it now.
    virtual void uploadedData(const RIRavaRodidirov::FieldAccessPath&, const std::string& /*sourcePath*/) {}
    // An image field's picture with the marks drawn over it (none: it has none).
    virtual void annotatedInfo(const RIRavaRodidirov::FieldAccessPath&,
                               const std::optional<RIRavaRodidirov::JSONDictionary>& /*annotationInfo*/,
                               const RIRavaRodidirov::Bytes& /*imageData*/) {}
    // A listed media field that names no file: shown empty, nothing fetched.
    virtual void mediaSourcePathEmpty(const RIRavaRodidirov::FieldAccessPath&) {}
    // A row added or deleted through the sub-form's workflow; a failure is
    // reported with the row as the caller gave it (added) or by its number
    // (deleted, and gone from the form all the same). Nothing by default.
    virtual void onAddRowExtecuted(const std::string& /*subFormLinkName*/,
                                   const RIRavaRodidirov::SubFormEntry&) {}
    virtual void onAddRowExtecutionFailed(const Base::Error&, const std::string& /*subFormLinkName*/,
                                          const RIRavaRodidirov::SubFormEntry&) {}
    // `entryId` names the deleted row, so a copy in another order drops the right one.
    virtual void onDeleteRowExtecuted(int /*rowNo*/, const std::string& /*subFormLinkName*/,
                                      const std::string& /*entryId*/) {}
    virtual void onDeleteRowExtecutionFailed(int /*rowNo*/, const Base::Error&,
                                             const std::string& /*subFormLinkName*/,
                                             const std::string& /*entryId*/) {}
};

class FormInteractorInputProtocol : public FormAnalyticsInfoProtocol {
public:
    ~FormInteractorInputProtocol() override;

    virtual void fetchForm() = 0;

    // The live form; the presenter's form reset empties it.
    virtual std::optional<RIRavaRodidirov::Form> form() const = 0;
    // The live form's layout, none without a form. Cells ask it as they are
    // configured; by default it reads the whole form.
    virtual std::optional<RIRavaRodidirov::FormLayoutType> formLayoutType() const;
    virtual void setForm(std::optional<RIRavaRodidirov::Form> form) = 0;
    virtual void setSubFormDeletedEntries(std::unordered_map<std::string, std::string> entries) = 0;
    // Sub-form rows deleted on the device: entry id to sub-form link name.
    virtual const std::unordered_map<std::string, std::string>& deletedSubFormEntries() const = 0;

    virtual void saveChanges(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                             const RIRavaRodidirov::InputValues& value) = 0;
    // The edit the data source took, written to the same field.
    virtual void saveChanges(const FormEditValue& edit);
    // A keystroke's whole text, read for the call: a text field takes it
    // where it changed. By default saved as saveChanges saves a text.
    virtual void saveTypedText(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                               std::string_view text);
    virtual void saveChanges(const std::vector<RIRavaRodidirov::FieldAccessPath>& fieldAccessPaths,
                             const std::vector<RIRavaRodidirov::InputValues>& values) = 0;
    virtual void checkAndExecuteRule(const std::string& fieldLinkName) = 0;
    virtual void checkForFormula(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                 const std::optional<std::string>& tagId, bool updateLocation) = 0;
    // The field's on-user-input work after an edit the form already holds;
    // nothing by default.
    virtual void checkForUserInputChanges(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                          const std::optional<std::string>& /*tagId*/,
                                          bool /*updateLocation*/) {}

    virtual bool checkFormHasModified() const = 0;
    virtual bool checkDraftHasModified() const = 0;
    virtual bool canAutoSubmit() const = 0;
    virtual std::optional<NextUrlTask> nextUrlTask() const = 0;

    virtual RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo getFieldInfo(
        const RIRavaRodidirov::FieldAccessPath& path) const = 0;
    virtual std::vector<std::string> standardOCRFieldsTobeRemoved(
        const RIRavaRodidirov::FieldAccessPath& path) const = 0;
    virtual void flushTasks() = 0;
    virtual void flushAlerts() = 0;

    // What the engine was built for.
    using ComponentPtr = std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>;
    virtual ComponentPtr getComponent() const = 0;
    virtual RIRavaRodidirov::Application getApplication() const = 0;
    virtual RIRavaRodidirov::FormAccessType getFormAccessType() const = 0;
    virtual std::optional<RIRavaRodidirov::LookUpAPIConfiguration> getLookUpAssitant() const = 0;
    // The report the form was opened from, and the record it edits.
    virtual std::optional<std::string> getViewLinkName() const { return std::nullopt; }
    virtual std::optional<std::string> getRecordLinkId() const { return std::nullopt; }

    // Pages of a lookup or CRM field's choices by criteria, and CRM pages.
    // Answers reach the presenter's choice outputs; nothing until the engine
    // loads them.
    virtual void loadMoreChoice(
        const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
        const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& /*searchCriteria*/,
        int /*startIndex*/) {}
    virtual void loadAdvancedLookupDisplayFields(
        const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/) {}
    // Whether an advanced search may run on the device's copy of the choices.
    virtual bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/) const {
        return false;
    }
    // A CRM page from a start index (none: after the records the field holds).
    virtual void loadMoreChoiceforCRM(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                      const std::string& /*searchString*/,
                                      std::optional<int> /*startIndex*/) {}
    virtual void loadChoiceforCRM(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                  const std::string& /*id*/) {}

    // A field's file; an image's drawing travels with it.
    virtual void uploadData(const RIRavaRodidirov::FieldAccessPath& /*path*/, const std::string& /*fileName*/,
                            const RIRavaRodidirov::Bytes& /*data*/,
                            const std::optional<std::map<std::string, std::string>>& /*annotationInfo*/) {}
    // An image given by URL, answered through the presenter's URL image outputs.
    virtual void downLoadPublicData(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                    const std::string& /*urlString*/) {}
    virtual void downloadAnnotationInfo(const RIRavaRodidirov::FieldAccessPath& /*path*/) {}
    // The coordinates of a sub-form row's address, for the open row editor.
    virtual void fetchLocation(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                               const std::optional<RIRavaRodidirov::AddressElements>& /*addressElements*/) {}

    // An AR field's library of sets, its marker images, and a model's file and
    // thumbnail. Each completion runs once, on the thread the core answers
    // on; without an engine that loads them none runs.
    using ARSetsCompletion =
        std::function<void(RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>>)>;
    using ARDataCompletion = std::function<void(RIRavaRodidirov::Result<Foundation::Data>)>;
    using ARMarkersCompletion =
        std::function<void(RIRavaRodidirov::Result<RIRavaRodidirov::KQFormAPIService::ARMarkers>)>;
    virtual void fetchARSets(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/, ARSetsCompletion) {}
    virtual void downloadARMarkers(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                   ARMarkersCompletion) {}
    virtual void downloadARModelAsset(const RIRavaRodidirov::ARModel& /*model*/,
                                      const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                      ARDataCompletion) {}
    virtual void downloadARModelThumbnail(const RIRavaRodidirov::ARModel& /*model*/,
                                          const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                          ARDataCompletion) {}

    // Media downloads and the submission side (drafts, button actions);
    // nothing happens until the engine grows them.
    virtual void downloadData(const std::vector<RIRavaRodidirov::FieldAccessPath>&) {}
    virtual void saveDraftAfterCompletionOfPendingTasks() {}
    virtual void performAction(const std::string& /*buttonLinkName*/) {}
    virtual std::unordered_map<std::string, std::string> getFormFieldDisplayNameDict() const { return {}; }

    // Submission: the checks the presenter runs first (paths of the fields in
    // error), then the submission, which ends in formSubmitted or a button
    // action's result.
    virtual std::vector<RIRavaRodidirov::FieldAccessPath> checkMandatoryMediaFields() const { return {}; }
    virtual std::vector<RIRavaRodidirov::FieldAccessPath> checkPhoneNumberValidation() const { return {}; }
    virtual void formSubmission() {}
    // Sub-form rows the screen already changed: the engine's form follows.
    virtual void subFormDeleteRows(const std::vector<int>& /*rowNo*/,
                                   const std::string& /*subFormLinkName*/) {}
    virtual void subFormAddEntry(const RIRavaRodidirov::SubFormEntry&,
                                 const std::string& /*subFormLinkName*/) {}
    virtual void subFormUpdateEntry(const RIRavaRodidirov::SubFormEntry&,
                                    const std::string& /*subFormLinkName*/) {}
    virtual void swapEntries(int /*from*/, int /*to*/, const std::string& /*subFormLinkName*/) {}
    // Rows by entry id, whatever their numbers are by now; unknown ids are passed over.
    virtual void subFormDeleteEntries(const std::vector<std::string>& /*entryIds*/,
                                      const std::string& /*subFormLinkName*/) {}
    // One page of a choice field's choices from a start index, plain (empty
    // text) or searched; answered through choicesFor or failedToLoadChoicesFor.
    virtual void loadMoreChoice(const RIRavaRodidirov::FieldAccessPath& /*fieldAccessPath*/,
                                const std::string& /*searchString*/, std::optional<int> /*startIndex*/) {}
    // Adding or deleting one row, with the sub-form's workflow when it has one.
    virtual void subFormOnAddRow(const RIRavaRodidirov::SubFormEntry&,
                                 const std::string& /*subFormLinkName*/) {}
    virtual void subFormOnDeleteRow(int /*rowNo*/, const std::string& /*subFormLinkName*/) {}
    // The row with the entry id, numbered when the request is made.
    virtual void subFormOnDeleteEntry(const std::string& /*entryId*/,
                                      const std::string& /*subFormLinkName*/) {}
    // Drafts of the open form; completions run on the main queue.
    template <class T>
    using DraftCompletion = std::function<void(RIRavaRodidirov::Result<T>)>;
    virtual void fetchDraft(int /*draftId*/, DraftCompletion<RIRavaRodidirov::WorkFlowChangeSet>) {}
    virtual void fetchDraftPreview(DraftCompletion<RIRavaRodidirov::DraftPreview>) {}
    virtual void deleteDraft(int /*draftId*/, DraftCompletion<RIRavaRodidirov::SingleDraftDeletionResponse>) {
    }
};

}  // namespace plexora
