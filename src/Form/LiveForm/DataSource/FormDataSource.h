#pragma once
// What the live form screen shows: the form's view models twice, whole (the
// base library, hidden fields included) and as the table shows them (the
// filtered library), with the link-name index into the base library. Every
// change to the form's content (change sets, edits, loaders, uploads,
// errors) goes through here and answers the table places to redraw.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Form/LiveForm/DataSource/FormDataSourceDelegate.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/DisplayedLibrary.h"
#include "Form/LiveForm/ViewModel/FormCardScannerManager.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"
#include "Form/LiveForm/ViewModel/LoadMore.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/NameElements.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/JSONValue.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class ChoiceViewModelProtocol;
class SubFormViewModel;

// The paths a change set reloads, deletes and inserts, handed to the form
// screen beside its table operations.
struct FieldAccessPathCollection {
    std::vector<RIRavaRodidirov::FieldAccessPath> reloadFieldAccessPaths;
    std::vector<RIRavaRodidirov::FieldAccessPath> deleteFieldAccessPaths;
    std::vector<RIRavaRodidirov::FieldAccessPath> insertFieldAccessPaths;
    bool operator==(const FieldAccessPathCollection&) const = default;
};

// The top-level field of the form that holds each path (the sub-form field
// for row paths, the composite field for sub-field paths), in order.
std::vector<RIRavaRodidirov::FieldAccessPath> parents(const std::vector<RIRavaRodidirov::FieldAccessPath>& paths);
// The paths not contained in `other`, in order; repeats stay.
std::vector<RIRavaRodidirov::FieldAccessPath> removingOccurances(
    const std::vector<RIRavaRodidirov::FieldAccessPath>& paths,
    const std::vector<RIRavaRodidirov::FieldAccessPath>& other);

class FormDataSource {
public:
    FormDataSource(FormUIMode mode, std::weak_ptr<FormDataSourceDelegate> delegate);
    virtual ~FormDataSource();

    // Builds both libraries from a loaded form and applies what its first
    // change set says about complete choice lists and sub-form rows.
    virtual void reload(const RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                        FormUIMode mode, std::weak_ptr<FormDataSourceDelegate> delegate);

    const FormViewModelLibrary& baseViewModel() const { return m_baseViewModel.library(); }
    const FormViewModelLibrary& filteredViewModelLibrary() const {
        return m_filteredViewModelLibrary.library();
    }
    const LinkNameIndex& baseIndices() const { return m_baseIndices; }
    // A business card's scan, handed to every build of the base library;
    // none until someone sets it.
    const std::optional<FormCardScannerManager::CardScanResults>& cardScannerResults() const {
        return m_cardScannerResults;
    }
    void setCardScannerResults(std::optional<FormCardScannerManager::CardScanResults> results) {
        m_cardScannerResults = std::move(results);
    }
    virtual const std::vector<FieldViewModel>& onLoadScanFieldViewModels() const { return m_onLoadScan; }
    // Image view models only.
    virtual const std::vector<FieldViewModel>& onLoadImageFieldViewModels() const { return m_onLoadImage; }
    // No scan or capture on load is due any more (the form was submitted).
    virtual void abandonInitialInputs() {
        m_onLoadScan.clear();
        m_onLoadImage.clear();
    }
    virtual bool isDraftsAvailable() const { return m_isDraftsAvailable; }
    virtual void setDraftsAvailable(bool available) { m_isDraftsAvailable = available; }
    virtual bool isCardScannerEnabled() const { return m_isCardScannerEnabled; }
    virtual void setCardScannerEnabled(bool enabled) { m_isCardScannerEnabled = enabled; }
    virtual std::shared_ptr<FormDataSourceDelegate> delegate() const { return m_delegate.lock(); }
    virtual void setDelegate(std::weak_ptr<FormDataSourceDelegate> delegate) { m_delegate = std::move(delegate); }
    // The delegate's mode; compact when it is gone.
    FormViewMode viewMode() const;

    // Table queries, in places of the filtered library.
    double estimatedHeightForHeader(int section, FormViewMode mode) const;
    bool canFooterBeShown(int section) const;
    FieldViewModel cellForRowAtIndexPath(const Foundation::IndexPath& indexPath) const;
    double estimatedHeightForRowAtIndexPath(const Foundation::IndexPath& indexPath, FormViewMode mode) const;
    double heightForRowAtIndexPath(const Foundation::IndexPath& indexPath) const;

    // The base library's view model a path names: the field (the whole
    // composite for a sub-field path), a section, or for a row path the
    // sub-form's template of that field; empty when nothing is named.
    FieldViewModel getViewModel(const RIRavaRodidirov::FieldAccessPath& path) const;
    // The sub-form a sub-form path or a row path names; empty when none.
    FieldViewModel getSubFormViewModel(const RIRavaRodidirov::FieldAccessPath& path) const;
    // Media fields of the form still fetching, hidden ones included.
    std::vector<RIRavaRodidirov::FieldAccessPath> downloadInfo() const;
    // The first image field of that link name leaves the capture-on-load list.
    void setImageInitialCapturingCompleted(const FieldViewModelProtocol& viewModel);

    // The base library's footer; re-filtering after a change set carries it
    // to the table.
    void setBaseFooterView(FormFooterViewModel footer) { m_baseViewModel.setFooter(std::move(footer)); }

    // Write-back: a changed view model goes wherever it lives (base library,
    // filtered library when shown, a sub-form's template for row paths).
    void setViewModel(const RIRavaRodidirov::FieldAccessPath& path, const FieldViewModel& viewModel);
    void setViewModel(int sectionIndex, int viewModelIndex, const FieldViewModel& viewModel);
    void setViewModel(int sectionIndex, const SectionFieldViewModel& viewModel);

    // Change sets.
    struct MappedChangeSet {
        RIRavaRodidirov::WorkFlowChangeSet changeSet;
        std::vector<RIRavaRodidirov::FieldAccessPath> mediaDownloadInfo;
        std::unordered_map<std::string, FieldViewModel> affectedSubFormViewModels;  // SubFormViewModel
        std::unordered_map<std::string, FieldViewModel> affectedChoiceViewModels;  // ChoiceViewModelProtocol
        std::vector<RIRavaRodidirov::FieldAccessPath> affectedSubFormChoiceFieldAccessPaths;
    };
    // Sub-form rows deleted on the device (the interactor's
    // subFormDeletedEntries: entry id to sub-form link name).
    using DeletedRows = std::unordered_map<std::string, std::string>;
    // Rows in `subFormDeletedEntries` are not appended again, as the form's
    // merge leaves them out.
    MappedChangeSet map(const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                        const DeletedRows& subFormDeletedEntries);
    struct TableOperations {
        std::vector<ViewModelOperation> operations;
        FieldAccessPathCollection fieldAccessPathCollection;
    };
    TableOperations operationsAfterRefurbishing(const RIRavaRodidirov::WorkFlowChangeSet& changes);
    bool shouldReloadFooterAfterRefurbishing(const RIRavaRodidirov::WorkFlowChangeSet& changes) const;

    bool isHiddenChanges(bool value, RIRavaRodidirov::FieldTaskType taskType,
                         const RIRavaRodidirov::FieldAccessPath& path);
    bool isDisabledChanges(bool value, const RIRavaRodidirov::FieldAccessPath& path);
    void setValueChanges(const ViewModelPosition& position, const RIRavaRodidirov::FieldAccessPath& path,
                         const RIRavaRodidirov::Form& alteredForm);
    void addNewChoiceValue(const ViewModelPosition& position, const RIRavaRodidirov::FieldAccessPath& path,
                           const RIRavaRodidirov::FieldProtocol& field);
    void selectOrDeselectChoiceValue(const ViewModelPosition& position, const RIRavaRodidirov::FieldAccessPath& path,
                                     const RIRavaRodidirov::FieldProtocol& field);
    // Leaves the choice field without choices, in the paging state given:
    // loaded after a clear (7), canLoad when more may load (26).
    void clearChoice(const ViewModelPosition& position, const RIRavaRodidirov::FieldAccessPath& path,
                     const ChoiceViewModelProtocol& viewModel, LoadMore loadMore);

    // Sub-form rows. A position is the sub-form cell's place in the table,
    // absent when the table does not show it; the view model is the changed
    // SubFormViewModel for an open rows listing.
    using Position = std::optional<ViewModelColumnPosition>;
    struct SubFormChange {
        Position position;
        FieldViewModel viewModel;
    };
    SubFormChange updateSubFormValueAdditionChanges(const std::string& linkName,
                                                    const RIRavaRodidirov::SubFormEntry& entry);
    // After the add-row script: the row replaced in the returned copy only;
    // the form's libraries already hold the added row.
    SubFormChange findAndReplaceSubFormEntry(const RIRavaRodidirov::SubFormEntry& entry,
                                             const std::string& subFormLinkName);
    Position updateSubFormValueChanges(const std::string& linkName, const RIRavaRodidirov::SubFormEntry& entry);
    SubFormChange updateSubFormValueChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                            const std::optional<RIRavaRodidirov::FieldValue>& fieldValue,
                                            bool setInitialValue);
    SubFormChange updateSubFormValueDeletionChanges(const std::string& linkName, std::size_t index);
    SubFormChange updateSubFormValueDeletionChanges(const std::string& linkName, std::vector<std::size_t> indices);
    Position updateSubFormCodeScanChanges(const std::string& linkName, const std::string& entryId);
    Position updateSubFormLookupAddChoice(const RIRavaRodidirov::Choice& choice,
                                          const RIRavaRodidirov::FieldAccessPath& path);

    // Field errors. Each answers the cell to redraw: the field's, or for a
    // row path the sub-form field's.
    Position setErrorMessage(const RIRavaRodidirov::FieldAccessPath& path, const std::string& error);
    // The mandatory-value message with the field's display name.
    Position setErrorMessage(const RIRavaRodidirov::FieldAccessPath& path);
    Position setSubFormErrorMessage(const RIRavaRodidirov::FieldAccessPath& path, const std::string& error);
    Position clearError(const RIRavaRodidirov::FieldAccessPath& path);

    // Edits. `shouldExecuteOnUserInput` says whether the field's
    // on-user-input workflow runs now; the value it runs for is remembered so
    // that ending an edit twice with one value runs it once.
    struct EditResult {
        Position position;
        bool shouldExecuteOnUserInput = false;
    };
    // An edit as the interactor also gets it (FormEditValue.h): a typed text
    // for a text, phone, formula or assistant field or a sub-form row's field,
    // a phone's number and calling code, or a decision. Another kind of value
    // changes nothing and answers no position; its own update below takes it.
    EditResult update(const FormEditValue& edit, FormEditOptions options = {});
    EditResult updateTextChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                 std::optional<std::string_view> fieldValue, FormEditOptions options = {});
    // A sub-field of a name, address, link or image field: a text, or for a
    // choice sub-field a choice (none clears it).
    using CompositeValue = std::variant<std::monostate, std::string, RIRavaRodidirov::Choice>;
    EditResult updateCompositeChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                      const CompositeValue& fieldValue, FormEditOptions options = {});
    // A whole address or name (a picked contact, a scanned card), which also
    // becomes the values the on-user-input workflow last ran for. With
    // keepLockedBoxes (a dropped card) hidden and disabled boxes keep theirs.
    Position updateCompositeChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                    const RIRavaRodidirov::AddressElements& fieldValue,
                                    bool keepLockedBoxes = false);
    Position updateCompositeChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                    const NameElements& fieldValue, bool keepLockedBoxes = false);
    EditResult updatePhoneNumberChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                        const RIRavaRodidirov::Choice& countryCode,
                                        FormEditOptions options = {});
    Position updateDecisionChanges(const RIRavaRodidirov::FieldAccessPath& path, bool fieldValue);
    Position updateWebViewChanges(const RIRavaRodidirov::FieldAccessPath& path, double height);
    Position updateLocation(double latitude, double longitude, const RIRavaRodidirov::FieldAccessPath& path);

    // Pages of choices and CRM records fetched without a search, and a record
    // made from a lookup's add form; the view model goes to the open picker.
    struct PageChange {
        Position position;
        FieldViewModel viewModel;  // ChoiceViewModelProtocol or CRMViewModel
    };
    // A page with its start index takes that place in the list (what is
    // held there is replaced); without one it is appended.
    PageChange updateChoiceChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                   const ChoiceModels& addChoices,
                                   std::optional<std::size_t> startIndex = std::nullopt);
    PageChange updateCrmChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                const std::vector<CRMRecordViewModel>& addChoices,
                                std::optional<std::size_t> startIndex = std::nullopt);
    PageChange updateChoiceChanges(const RIRavaRodidirov::FieldAccessPath& path, const ChoiceModel& lookUpAddChoice);

    // Picked choices and CRM records. The caller decides on the on-user-input
    // workflow itself.
    Position updateSingleSelectChoiceChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                             const std::optional<ChoiceModel>& fieldValue);
    Position updateMultiSelectChoiceChanges(const RIRavaRodidirov::FieldAccessPath& path, const ChoiceModels& fieldValue);
    // Finishing (`shouldMakeDecision`) with an empty text drops the other choice.
    struct OtherChoiceChange {
        FieldViewModel viewModel;  // RadioDropDownViewModel
        Position position;
    };
    OtherChoiceChange updateSingleSelectOtherChoiceChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                                           const std::optional<std::string>& text,
                                                           bool shouldMakeDecision);
    Position updateCrmChanges(const RIRavaRodidirov::FieldAccessPath& path,
                              const std::optional<CRMRecordViewModel>& fieldValue);
    // Details of the selected record; dropped when another record is selected by now.
    struct CrmRecordChange {
        std::optional<CRMRecordViewModel> crmRecord;
        Position position;
    };
    CrmRecordChange updateCrmRecord(const RIRavaRodidirov::FieldAccessPath& path, const std::string& id,
                                    const std::vector<RIRavaRodidirov::CRMFieldValue>& fieldValues);

    // Media: a capture, pick, reset or delete; a finished or failed download
    // (ignored when the field or row has since taken another file); the
    // stored source path of a file uploaded from a sub-form row.
    Position updateMediaChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                const std::optional<MediaMetaData>& mediaMetaData, MediaDataState mediaState,
                                const std::optional<RecordLimit>& duration,
                                const std::optional<RIRavaRodidirov::JSONDictionary>& annotationInfo,
                                const std::optional<RIRavaRodidirov::Bytes>& scribbledData);
    Position updateMediaDownloadChanges(const RIRavaRodidirov::FieldAccessPath& path, const RIRavaRodidirov::Bytes& data,
                                        const std::optional<std::string>& sourcePath);
    Position updateMediaDownloadFailedChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                              const std::optional<std::string>& sourcePath);
    SubFormChange updateSubFormMediaSourcePathChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                                      const std::string& sourcePath);

    // Images fetched from an address: entered, downloaded (ignored on a field
    // that has since taken another address), failed; and the annotation of a
    // stored image.
    struct AnnotationHelper {
        std::optional<RIRavaRodidirov::JSONDictionary> annotationInfo;
        std::optional<RIRavaRodidirov::Bytes> imageData;
    };
    Position updateImageUrlChanges(const RIRavaRodidirov::FieldAccessPath& path, const std::string& urlString);
    Position updateImageUrlChanges(const RIRavaRodidirov::FieldAccessPath& path, const RIRavaRodidirov::Bytes& data,
                                   const std::optional<std::string>& urlString);
    Position updateImageUrlFailedChanges(const RIRavaRodidirov::FieldAccessPath& path,
                                         const std::optional<std::string>& urlString);
    Position updateImageAnnotation(const AnnotationHelper& annotation, const RIRavaRodidirov::FieldAccessPath& path);

    // Upload progress (-1 shows none) and loaders: the whole library always
    // takes the state, so a field shown later carries it; the answer is the
    // shown cell to redraw.
    Position updateProgress(float progress, const RIRavaRodidirov::FieldAccessPath& path);
    void updateBaseProgress(float progress, const RIRavaRodidirov::FieldAccessPath& path);
    std::vector<ViewModelColumnPosition> reloadPositionsAfterChangingLoader(const RIRavaRodidirov::FieldAccessPath& path,
                                                                            const std::optional<std::string>& tagId,
                                                                            bool isLoading);
    void changeBaseLoader(const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& tagId,
                          bool isLoading);
    Position updateLocationLoading(bool isLoading, const RIRavaRodidirov::FieldAccessPath& path);

    // AR fields: the model sets the picker lists, and the chosen model with
    // its tags.
    Position updateARSets(const RIRavaRodidirov::FieldAccessPath& path, std::vector<RIRavaRodidirov::ARSet> sets);
    Position updateARChanges(const RIRavaRodidirov::FieldAccessPath& path, const std::optional<RIRavaRodidirov::ARModel>& model,
                             const std::vector<RIRavaRodidirov::ARTag>& annotation);

    // The table place of the field a path names (the holding field for
    // sub-field and row paths); absent when the table does not show it.
    Position shownPosition(const RIRavaRodidirov::FieldAccessPath& path) const;
    // The table operation of each path the table shows.
    std::vector<ViewModelOperation> shownOperations(
        const std::vector<RIRavaRodidirov::FieldAccessPath>& paths, TableAction action) const;

private:
    // A keystroke's text into a typed-text view model that holds another.
    EditResult typedTextChanges(const RIRavaRodidirov::FieldAccessPath& path, FieldViewModel viewModel,
                                std::string_view text);
    // Changes the view model at a path's key in one library in place; false
    // when the key is not a field there or `change` declines.
    template <typename Change>
    static bool changeInLibrary(TrackedLibrary& library, const ViewModelPosition& position, Change change);
    // A row's stored value at a row path, with the sub-form holding it (its
    // own copy, to change); none without the row or a value at the path.
    struct StoredRowValue {
        FieldViewModel subForm;
        SubFormViewModel* sub = nullptr;
        std::size_t row = 0;
        const RIRavaRodidirov::FieldValue* value = nullptr;
    };
    std::optional<StoredRowValue> storedRowValue(const RIRavaRodidirov::FieldAccessPath& path);
    // The row takes the value, as its initial value too (no edit of the row),
    // and the sub-form is stored; the sub-form field's place.
    Position storeRowValue(StoredRowValue& stored, const RIRavaRodidirov::FieldAccessPath& path,
                           RIRavaRodidirov::FieldValue value);
    // A download's new row value, or none when the row holds another file.
    template <typename MakeValue>
    Position changeRowMedia(const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& sourcePath,
                            MakeValue makeValue);
    // Applies an image change to the field's view model, or for a row path
    // to the row's stored image value.
    template <typename OnField, typename OnRow>
    Position changeImage(const RIRavaRodidirov::FieldAccessPath& path, OnField onField, OnRow onRow);
    template <typename MakeText>
    Position storeError(const RIRavaRodidirov::FieldAccessPath& path, MakeText makeText);
    template <typename Change>
    SubFormChange changeSubForm(const std::string& linkName, Change change, bool writeBack = true);
    // The fields scanned on load and the image fields captured on load, in
    // one walk over the displayed fields (a large form's view models are
    // read back from memory for each walk).
    struct OnLoadViewModels {
        std::vector<FieldViewModel> scanning;
        std::vector<FieldViewModel> capturing;
    };
    OnLoadViewModels getViewModelsForInitialScanningAndCapturing() const;
    template <typename OnChoice, typename OnAR>
    void changeChoiceField(const ViewModelPosition& position, const RIRavaRodidirov::FieldAccessPath& path,
                           const RIRavaRodidirov::FieldProtocol& field, OnChoice onChoice, OnAR onAR);
    void applyInitialChangeSet(const RIRavaRodidirov::WorkFlowChangeSet& changeSet);
    const FieldViewModel* filteredAt(const Foundation::IndexPath& indexPath) const;
    void setSubFieldValueChanges(const ViewModelPosition::Field& position, const RIRavaRodidirov::FieldAccessPath& path,
                                 const RIRavaRodidirov::Form& alteredForm);

    // Written only through their noting operations, so that a refresh of
    // the displayed library visits only what was written.
    TrackedLibrary m_baseViewModel;
    TrackedLibrary m_filteredViewModelLibrary;
    DisplayedLibrary m_displayed;
    DeferredLinkNameIndex m_baseIndices;
    // The media fields of the complete library, in its order: the only ones
    // a load may leave fetching their files.
    std::vector<ViewModelPosition::Field> m_mediaFields;
    // The shown section a top-level link name was last found in: tried first,
    // since a form's link names are unique; checked on every use, so a stale
    // entry only costs the full search.
    mutable std::unordered_map<std::string, std::size_t> m_shownSectionOf;
    std::optional<FormCardScannerManager::CardScanResults> m_cardScannerResults;
    std::vector<FieldViewModel> m_onLoadScan;
    std::vector<FieldViewModel> m_onLoadImage;
    bool m_isDraftsAvailable = false;
    bool m_isCardScannerEnabled = false;
    std::weak_ptr<FormDataSourceDelegate> m_delegate;
};

}  // namespace plexora
