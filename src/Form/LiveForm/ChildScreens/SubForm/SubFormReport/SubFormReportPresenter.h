#pragma once
// The presenter of a sub-form's rows listing. It owns the listing's copy of
// the sub-form, opens rows (in a presented row editor, or expanded in
// place), adds rows up to the limit, deletes and reorders them, relays the
// row editors' reports to the form presenter and passes the form's answers
// to the open row. Rows are named by entry id in every request and every
// answer, so a workflow that adds, removes or moves rows meanwhile cannot
// make a request land on another row.

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportProtocols.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SubFormReportPresenter final : public SubFormDelegate,
                                     public SubFormReportCallBackDelegate,
                                     public std::enable_shared_from_this<SubFormReportPresenter> {
public:
    SubFormReportPresenter(std::weak_ptr<SubFormReportViewProtocol> interface,
                           std::shared_ptr<SubFormReportRouterProtocol> router,
                           SubFormViewModel subFormViewModel);
    ~SubFormReportPresenter() override;
    SubFormReportPresenter(const SubFormReportPresenter&) = delete;
    SubFormReportPresenter& operator=(const SubFormReportPresenter&) = delete;

    // --- State -----------------------------------------------------------------------
    const SubFormViewModel& listedSubForm() const { return m_subFormViewModel; }
    RIRavaRodidirov::FormLayoutType layoutType = RIRavaRodidirov::FormLayoutType::labelTrailing;
    std::shared_ptr<SubFormReportDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SubFormReportDelegate> delegate) { m_delegate = std::move(delegate); }
    void setSubFormCallBack(std::weak_ptr<SubFormCallBackDelegate> callBack) {
        m_subFormCallBack = std::move(callBack);
    }
    bool isDeleteMode() const { return m_isDeleteMode; }
    void setDeleteMode(bool on);
    // Rows ticked in delete mode, as row numbers of the listing now.
    std::vector<int> selectedRecordIndices() const;
    // False while a one-row delete waits for the form's answer.
    bool canInteract() const { return m_canInteract; }
    // No drag while a delete waits or a row loads.
    bool canReorder() const;

    // --- Screen events -----------------------------------------------------------------
    void viewDidLoad();
    void viewDidAppear();
    void viewWillDisappear();
    void showToolTip();
    void didSelectRow(const Foundation::IndexPath& indexPath);
    bool isRowSelected(const Foundation::IndexPath& indexPath) const;
    // The listed row of a section, or null; valid until the rows next change.
    const SubFormRecordViewModel* recordViewModel(const Foundation::IndexPath& indexPath) const;
    double estimatedHeightForRow(const Foundation::IndexPath& indexPath) const;
    void collapseExpandedRecords();
    void addRecord();
    void deleteRecord(int section);
    void deleteRecords(const std::vector<int>& sections);
    void swapRecords(const std::optional<Foundation::IndexPath>& from,
                     const std::optional<Foundation::IndexPath>& to);
    std::optional<Foundation::IndexPath> getExpandedIndexPath() const;
    void checkAndShowNoContent();
    void reloadTitle();
    void dismissed();

    // --- SubFormDelegate: reports of the open row editor ---------------------------------
    FormViewMode viewMode() const override;
    std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const override;
    // The form's, for events from the listing and its row editors.
    std::optional<FormAnalyticsInfo> formAnalyticsInfo() const override;
    std::shared_ptr<UIKit::UIViewController> parentViewController() const override;
    void beginAndEndUpdates(bool animated) override;
    std::optional<std::string> viewLinkName() const override;
    std::optional<std::string> formUniqueID() const override;
    void executeFormula(const RIRavaRodidirov::FieldAccessPath& path,
                        const std::optional<std::string>& tagId) override;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> formComponent() const override;
    std::optional<RIRavaRodidirov::FormAccessType> formAccessType() const override;
    RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo getFieldInfo(
        const RIRavaRodidirov::FieldAccessPath& path) const override;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> formLookUpAssitant() const override;
    void clearError(const RIRavaRodidirov::FieldAccessPath& path) override;
    void refusedText(const RIRavaRodidirov::FieldAccessPath& path, const std::string& message) override;
    void didBeginEditing(const FieldViewModel& viewModel,
                         const std::shared_ptr<UIKit::UIView>& firstResponder) override;
    void didChange(const RIRavaRodidirov::InputValues& fieldValue,
                   const RIRavaRodidirov::FieldAccessPath& path) override;
    void didEndEditing(const RIRavaRodidirov::InputValues& fieldValue,
                       const RIRavaRodidirov::FieldAccessPath& path, bool shouldExecuteOnUserInput,
                       bool shouldUpdateLocation) override;
    void update(const RIRavaRodidirov::InputValues& fieldValue, const RIRavaRodidirov::FieldAccessPath& path,
                bool shouldExecuteOnUserInput, bool shouldUpdateLocation) override;
    void executeOnUserInput(const RIRavaRodidirov::FieldAccessPath& path,
                            const std::optional<std::string>& tagId) override;
    void submitted(const SubFormViewModel& subForm, const SubFormRecordViewModel& record) override;
    void addLookupChoice(const RIRavaRodidirov::Choice& choice,
                         const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    void fetchChoices(const RIRavaRodidirov::FieldAccessPath& path, const std::string& searchString,
                      int startIndex) override;
    void fetchChoices(const RIRavaRodidirov::FieldAccessPath& path,
                      const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& searchCriteria,
                      int startIndex) override;
    void fetchCRMChoices(const RIRavaRodidirov::FieldAccessPath& path, const std::string& searchString,
                         int startIndex) override;
    void fetchCRMChoice(const std::string& id, const RIRavaRodidirov::FieldAccessPath& path) override;
    void initialCapturingPerformed(const SubFormViewModel& subForm, const std::string& entryId) override;
    void downloadUrlImage(const RIRavaRodidirov::FieldAccessPath& path,
                          const std::string& urlString) override;
    void downloadData(const std::vector<RIRavaRodidirov::FieldAccessPath>& paths) override;
    void downloadAnnotationInfo(const RIRavaRodidirov::FieldAccessPath& path) override;
    void fetchLocation(const RIRavaRodidirov::FieldAccessPath& path,
                       const std::optional<RIRavaRodidirov::AddressElements>& addressElements) override;
    std::vector<std::string> standardOCRFieldsTobeRemoved(
        const RIRavaRodidirov::FieldAccessPath& path) const override;
    void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& path) override;
    bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& path) const override;
    void fetchARSets(const RIRavaRodidirov::FieldAccessPath& path,
                     ARCompletion<std::vector<RIRavaRodidirov::ARSet>> completion) override;
    void downloadARMarkers(const RIRavaRodidirov::FieldAccessPath& path,
                           ARCompletion<std::map<std::string, Foundation::Data>> completion) override;
    void downloadARAsset(const RIRavaRodidirov::ARModel& model, const RIRavaRodidirov::FieldAccessPath& path,
                         ARCompletion<Foundation::Data> completion) override;
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model,
                           const RIRavaRodidirov::FieldAccessPath& path,
                           ARCompletion<Foundation::Data> completion) override;

    // --- SubFormReportCallBackDelegate: the form's answers ---------------------------------
    std::optional<SubFormViewModel> subFormViewModel() const override { return m_subFormViewModel; }
    std::shared_ptr<SubFormCallBackDelegate> subFormCallBack() const override {
        return m_subFormCallBack.lock();
    }
    std::shared_ptr<SubFormCallBackDelegate> inlineRowEditor() const override;
    bool isScreenAlive() const override { return !m_view.expired(); }
    void workFlowActionsCompleted(const SubFormViewModel& subFormViewModel) override;
    void modifyToCurrentSenario(const SubFormViewModel& subFormViewModel) override;
    void setRecordExpanded(int section) override;
    void updateProgress(float progress, const RIRavaRodidirov::FieldAccessPath& path) override;
    void changeLoader(const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& tagId,
                      bool isLoading) override;
    void changeLocationLoader(const RIRavaRodidirov::FieldAccessPath& path, bool isLoading) override;
    void addedEntry(const RIRavaRodidirov::SubFormEntry& entry,
                    const SubFormViewModel& subFormViewModel) override;
    void deletedEntry(const std::string& entryId, const SubFormViewModel& subFormViewModel) override;

private:
    bool isInline() const;
    bool isListed(const SubFormViewModel& subForm) const;
    bool isListedRowPath(const RIRavaRodidirov::FieldAccessPath& path) const;
    std::shared_ptr<SubFormDelegate> formAsRowOwner() const;
    void storeValue(const RIRavaRodidirov::InputValues& fieldValue,
                    const RIRavaRodidirov::FieldAccessPath& path, bool shouldSetInitialValue);
    void setMode(std::size_t row, SubFormRecordMode mode);
    void insertSectionsIfRequired(std::size_t oldCount);
    void remeasureLater();

    std::weak_ptr<SubFormReportViewProtocol> m_view;
    std::shared_ptr<SubFormReportRouterProtocol> m_router;
    SubFormViewModel m_subFormViewModel;
    std::weak_ptr<SubFormReportDelegate> m_delegate;
    std::weak_ptr<SubFormCallBackDelegate> m_subFormCallBack;
    std::vector<std::string> m_selectedEntryIds;
    bool m_isDeleteMode = false;
    bool m_canInteract = true;
    // The row whose one-row delete waits for the form's answer.
    std::optional<std::string> m_pendingDeletion;
};

}  // namespace plexora
