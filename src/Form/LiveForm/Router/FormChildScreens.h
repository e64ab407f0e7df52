#pragma once
// The child screens a live form opens and keeps feeding: the choice and
// lookup pickers of a field, the sub-form rows listing, the row editor
// opened from it, and the CRM picker and record page. The form's router
// holds each weakly and hands it the results that arrive while it is open.
// Each screen's own module adopts its interface; only what the form sends
// is declared here.

#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Forward.h"

#include "Base/Error.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class CRMViewModel;
class SubFormDelegate;
struct CRMRecordViewModel;

using LocationState = FormOnUserInputClientAPIHandler::LocationState;

// A choice picker of a field: takes the field's changed choices. A picker
// ignores a view model of another field.
class ChoiceSelectionCallBackDelegate {
public:
    virtual ~ChoiceSelectionCallBackDelegate();
    virtual void reload(const FieldViewModel& choiceViewModel) = 0;
};

// A lookup picker also takes pages of choices and display fields.
class LookUpChoiceSelectionCallBackDelegate : public ChoiceSelectionCallBackDelegate {
public:
    ~LookUpChoiceSelectionCallBackDelegate() override;
    using Criteria = std::vector<RIRavaRodidirov::IntegrationSearchCriteria>;
    virtual void fetchedChoices(const FieldViewModel&) {}
    virtual void fetchedSearchChoices(const FieldViewModel&, const std::string&) {}
    virtual void fetchedSearchChoices(const FieldViewModel&, const Criteria&) {}
    // With what the person reads of the failure.
    virtual void failedToFetchChoices(const FieldViewModel&, const std::string& /*reason*/) {}
    virtual void failedToFetchSearchChoices(const FieldViewModel&, const std::string&,
                                            const std::string& /*reason*/) {}
    virtual void failedToFetchSearchChoices(const FieldViewModel&, const Criteria&,
                                            const std::string& /*reason*/) {}
    virtual void fetchedAdvancedLookupDisplayFields(const FieldViewModel&) {}
    // The picker's screen, while it is alive, hides its action loader.
    virtual void hideActionLoader(bool /*animated*/) {}
};

// The row editor of a sub-form row.
class SubFormCallBackDelegate {
public:
    virtual ~SubFormCallBackDelegate();
    // The editor's owner, which an inline row cell sets before each reload.
    virtual std::shared_ptr<SubFormDelegate> delegate() const { return nullptr; }
    virtual void setDelegate(std::weak_ptr<SubFormDelegate> /*delegate*/) {}
    // Results for a field of the open row; a path of another row or
    // sub-form changes nothing.
    virtual void updateProgress(float /*progress*/, const RIRavaRodidirov::FieldAccessPath& /*path*/) {}
    virtual void changeLoader(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                              const std::optional<std::string>& /*tagId*/, bool /*isLoading*/) {}
    virtual void changeLocationLoader(const RIRavaRodidirov::FieldAccessPath& /*path*/, bool /*isLoading*/) {}
    // The editor shows this row of this sub-form from now on.
    virtual void reload(const std::optional<SubFormViewModel>& /*subForm*/,
                        RIRavaRodidirov::FormLayoutType /*layoutType*/,
                        const std::optional<SubFormRecordViewModel>& /*record*/) {}
    // A workflow changed the sub-form: the editor rebuilds its row from it.
    virtual void workFlowActionsCompleted(const SubFormViewModel& /*subForm*/) {}
    // What the editor's data source holds: its sub-form and its row.
    virtual std::optional<SubFormViewModel> subFormViewModel() const = 0;
    virtual std::optional<SubFormRecordViewModel> record() const = 0;
    // The editor's view model of a row field; empty when none.
    virtual FieldViewModel viewModel(const RIRavaRodidirov::FieldAccessPath& path) const = 0;
    // The pickers the editor's own router has open.
    virtual std::shared_ptr<LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const = 0;
    virtual std::shared_ptr<ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate() const = 0;
    virtual void locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                 LocationState locationState,
                                 const RIRavaRodidirov::FieldAccessPath& path) = 0;

    // Pages for the pickers of the row's fields, with the sub-form as the
    // form holds it; the editor hands each on to its own open picker.
    using Criteria = LookUpChoiceSelectionCallBackDelegate::Criteria;
    using Path = RIRavaRodidirov::FieldAccessPath;
    virtual void loadedChoices(const Path&, const FieldViewModel&, const SubFormViewModel&) {}
    // Downloads for the row's media fields and an image's marks, with the
    // sub-form as the form holds it.
    virtual void media(const RIRavaRodidirov::Bytes&, const Path&, const std::string& /*sourcePath*/,
                       const SubFormViewModel&) {}
    virtual void urlImage(const RIRavaRodidirov::Bytes&, const Path&, const std::string& /*urlString*/,
                          const SubFormViewModel&) {}
    virtual void urlImageDownLoadFailed(const Path&, const std::string& /*urlString*/,
                                        const SubFormViewModel&) {}
    virtual void mediaDownLoadFailed(const Path&, const std::string& /*sourcePath*/,
                                     const SubFormViewModel&) {}
    virtual void mediaDownLoadSourcePathEmpty(const Path&, const SubFormViewModel&) {}
    virtual void uploadedData(const Path&, const std::string& /*sourcePath*/, const SubFormViewModel&) {}
    virtual void annotatedInfo(const Path&, const std::optional<RIRavaRodidirov::JSONDictionary>&,
                               const RIRavaRodidirov::Bytes& /*imageData*/, const SubFormViewModel&) {}
    virtual void loadedSearchChoices(const Path&, const FieldViewModel&, const std::string&,
                                     const SubFormViewModel&) {}
    virtual void loadedSearchChoices(const Path&, const FieldViewModel&, const Criteria&,
                                     const SubFormViewModel&) {}
    virtual void failedToLoadChoices(const Path&, const FieldViewModel&, const SubFormViewModel&,
                                     const std::string& /*reason*/) {}
    virtual void failedToLoadSearchChoices(const Path&, const FieldViewModel&, const std::string&,
                                           const SubFormViewModel&, const std::string& /*reason*/) {}
    virtual void failedToLoadSearchChoices(const Path&, const FieldViewModel&, const Criteria&,
                                           const SubFormViewModel&, const std::string& /*reason*/) {}
    virtual void fetchedAdvancedLookupDisplayFields(const FieldViewModel&, const SubFormViewModel&) {}
    virtual void loadedCRMChoices(const Path&, const CRMViewModel&, const SubFormViewModel&) {}
    virtual void loadedCRMSearchChoices(const Path&, const CRMViewModel&, const std::string&,
                                        const SubFormViewModel&) {}
    virtual void failedToLoadCRMChoices(const Path&, const CRMViewModel&, const SubFormViewModel&) {}
    virtual void failedToLoadCRMSearchChoices(const Path&, const CRMViewModel&, const std::string&,
                                              const SubFormViewModel&) {}
    virtual void loadedCRMChoice(const CRMRecordViewModel&, const std::string& /*id*/, const Path&,
                                 const SubFormViewModel&) {}
    virtual void failedToLoadCRMChoice(const std::string& /*id*/, const Base::Error&, const Path&,
                                       const SubFormViewModel&) {}
};

// The sub-form rows listing of a sub-form field.
class SubFormReportCallBackDelegate {
public:
    virtual ~SubFormReportCallBackDelegate();
    // The sub-form it shows now.
    virtual std::optional<SubFormViewModel> subFormViewModel() const = 0;
    // The row editor opened from it, and the one in its inline cell.
    virtual std::shared_ptr<SubFormCallBackDelegate> subFormCallBack() const = 0;
    virtual std::shared_ptr<SubFormCallBackDelegate> inlineRowEditor() const = 0;
    virtual bool isScreenAlive() const = 0;

    // A change set's new state of a sub-form; another sub-form is ignored.
    virtual void workFlowActionsCompleted(const SubFormViewModel& subFormViewModel) = 0;
    virtual void modifyToCurrentSenario(const SubFormViewModel& subFormViewModel) = 0;
    virtual void setRecordExpanded(int section) = 0;
    virtual void updateProgress(float progress, const RIRavaRodidirov::FieldAccessPath& path) = 0;
    virtual void changeLoader(const RIRavaRodidirov::FieldAccessPath& path,
                              const std::optional<std::string>& tagId, bool isLoading) = 0;
    virtual void changeLocationLoader(const RIRavaRodidirov::FieldAccessPath& path, bool isLoading) = 0;
    virtual void addedEntry(const RIRavaRodidirov::SubFormEntry& entry,
                            const SubFormViewModel& subFormViewModel) = 0;
    // The row with the entry id is gone from the form; an id the listing
    // no longer shows only lets it take input again.
    virtual void deletedEntry(const std::string& entryId, const SubFormViewModel& subFormViewModel) = 0;
};

}  // namespace plexora
