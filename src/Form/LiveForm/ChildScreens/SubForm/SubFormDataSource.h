#pragma once
// What the row editor shows: the field view models of one sub-form row,
// filtered and indexed by link name like a small form of its own, and the
// row's record kept in step with them. Every update answers the table rows
// to redraw and, for typed values, whether the field's on-user-input work
// is due (decided against the row's initial values).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Form/LiveForm/ViewModel/NameElements.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "RIRavaRodidirov/Form/JSONValue.h"
#include "RIRavaRodidirov/Forward.h"

#include "Foundation/IndexPath.h"

namespace plexora {

// The row data source asks its presenter for the view mode only.
class SubFormDataSourceDelegate : public FormViewDelegate {
public:
    ~SubFormDataSourceDelegate() override;
};

class SubFormDataSource {
public:
    using FieldAccessPath = RIRavaRodidirov::FieldAccessPath;
    using IndexPath = Foundation::IndexPath;

    SubFormDataSource(std::optional<SubFormRecordViewModel> record,
                      std::optional<SubFormViewModel> subFormViewModel,
                      std::weak_ptr<SubFormDataSourceDelegate> delegate);
    virtual ~SubFormDataSource();

    FormViewModelLibrary viewModelLibrary;
    LinkNameIndex indices;
    std::optional<SubFormViewModel> subFormViewModel;
    std::optional<SubFormRecordViewModel> record;
    std::weak_ptr<SubFormDataSourceDelegate> delegate;

    // The row's library rebuilt from the record; `filterViewModel()` must follow.
    virtual void reload(const SubFormRecordViewModel& record, const SubFormViewModel& subFormViewModel,
                        std::weak_ptr<SubFormDataSourceDelegate> delegate);
    // Hidden fields and sections leave; positions are rebuilt.
    virtual void filterViewModel();
    // The delegate's mode; compact when it is gone.
    FormViewMode viewMode() const;

    // Table queries.
    double estimatedHeightForHeader(int section) const;
    bool isSectionHeaderShown(int section) const;
    FieldViewModel cellForRowAtIndexPath(const IndexPath& indexPath) const;

    // The view model a path names by the link name of the field inside the
    // row (the composite field for a sub-field path); empty when none.
    FieldViewModel getViewModel(const FieldAccessPath& path) const;
    // The table row of a field; none for a section or a name not shown.
    std::optional<IndexPath> indexPath(const FieldAccessPath& path) const;
    std::optional<IndexPath> indexPath(const std::string& linkName) const;
    // Row paths of the media fields still waiting for their files.
    std::vector<FieldAccessPath> downloadInfo() const;
    bool canFetchLocation(const FieldAccessPath& path) const;
    std::optional<RIRavaRodidirov::AddressElements> getAddressElements(const FieldAccessPath& path) const;

    // Write-back at the view model's place; a name not shown changes nothing.
    void setViewModel(const FieldAccessPath& path, const FieldViewModel& viewModel);
    bool setViewModel(int sectionIndex, int viewModelIndex, const FieldViewModel& viewModel);

    // Loader, progress and error state, also kept in the record so that a
    // rebuild from the record shows it again.
    std::vector<IndexPath> reloadIndexPathsAfterChangingLoader(const FieldAccessPath& path,
                                                               const std::optional<std::string>& tagId,
                                                               bool isLoading);
    std::vector<IndexPath> reloadIndexPathsAfterUpdatingProgress(float progress, const FieldAccessPath& path);
    std::optional<IndexPath> clearError(const FieldAccessPath& path);

    // Values. The record writers store a value as current (and initial)
    // value; none removes it.
    bool update(const std::optional<RIRavaRodidirov::FieldValue>& value, const FieldAccessPath& path,
                bool shouldMakeOnUserInputChanges);
    void update(const std::optional<RIRavaRodidirov::FieldValue>& value, const FieldAccessPath& path);

    struct TextChange {
        std::optional<IndexPath> indexPath;
        bool shouldExecuteOnUserInput = false;
    };
    struct TextOptions {
        bool makeErrorChanges = false;
        bool makeOnUserInputChanges = false;
    };
    TextChange updateTextChanges(const FieldAccessPath& path, const std::optional<std::string>& fieldValue,
                                 TextOptions options);
    std::optional<IndexPath> updateDecisionChanges(const FieldAccessPath& path, bool fieldValue);
    // A phone's calling code: the number is checked against it and kept with it.
    TextChange updatePhoneNumberChanges(const FieldAccessPath& path,
                                        const RIRavaRodidirov::Choice& countryCode,
                                        bool shouldMakeOnUserInputChanges);

    // Choices: a single choice (none deselects), a whole multiple selection,
    // the text of the "other" entry, a record added through a lookup.
    std::optional<IndexPath> updateSingleSelectChoiceChanges(const FieldAccessPath& path,
                                                             const std::optional<ChoiceModel>& fieldValue);
    std::optional<IndexPath> updateMultiSelectChoiceChanges(const FieldAccessPath& path,
                                                            const ChoiceModels& fieldValue);
    struct OtherChoiceChange {
        FieldViewModel viewModel;
        std::optional<IndexPath> indexPath;
    };
    OtherChoiceChange updateSingleSelectOtherChoiceChanges(const FieldAccessPath& path,
                                                           const std::optional<std::string>& text,
                                                           bool shouldMakeDecision);
    OtherChoiceChange updateChoiceChanges(const FieldAccessPath& path, const ChoiceModel& lookUpAddChoice);

    // An address's map position (stored as its coordinate sub-fields) and
    // its location indicator's loading state.
    std::optional<IndexPath> updateLocation(double latitude, double longitude, const FieldAccessPath& path);
    std::optional<IndexPath> forceUpdateLocation(std::optional<double> latitude,
                                                 std::optional<double> longitude,
                                                 const FieldAccessPath& path);
    std::optional<IndexPath> updateLocationLoading(bool isLoading, const FieldAccessPath& path);
    // A dropped or picked address or name filling every sub-field.
    std::optional<IndexPath> updateCompositeChanges(const FieldAccessPath& path,
                                                    const RIRavaRodidirov::AddressElements& fieldValue);
    std::optional<IndexPath> updateCompositeChanges(const FieldAccessPath& path,
                                                    const NameElements& fieldValue);
    // One sub-field edited: a text, or a choice for a prefix or country.
    using SubFieldInput = std::variant<std::monostate, std::string, RIRavaRodidirov::Choice>;
    struct CompositeOptions {
        bool makeVisibilityChanges = false;
        bool makeOnUserInputChanges = false;
    };
    TextChange updateCompositeChanges(const FieldAccessPath& path, const SubFieldInput& fieldValue,
                                      CompositeOptions options);

    // Display state of a notes or rich-text cell; the record is untouched.
    std::optional<IndexPath> updateWebViewChanges(const FieldAccessPath& path, double height);
    // A CRM record picked, or none to clear the selection.
    std::optional<IndexPath> updateCrmChanges(const FieldAccessPath& path,
                                              const std::optional<CRMRecordViewModel>& fieldValue);

    // Media: a file captured, picked or removed; uploaded (its server path);
    // downloaded or failed for the source path the field holds; an image's
    // annotation arrived; an AR model chosen or removed.
    std::optional<IndexPath> updateMediaChanges(
        const FieldAccessPath& path, const std::optional<MediaMetaData>& mediaMetaData,
        MediaDataState mediaState, const std::optional<RecordLimit>& duration,
        const std::optional<RIRavaRodidirov::JSONDictionary>& annotationInfo,
        const std::optional<RIRavaRodidirov::Bytes>& scribbledData);
    std::optional<IndexPath> updateMediaSourcePathChanges(const FieldAccessPath& path,
                                                          const std::string& sourcePath);
    std::optional<IndexPath> updateMediaDownloadChanges(const FieldAccessPath& path,
                                                        const RIRavaRodidirov::Bytes& data,
                                                        const std::optional<std::string>& sourcePath);
    std::optional<IndexPath> updateMediaDownloadFailedChanges(const FieldAccessPath& path,
                                                              const std::optional<std::string>& sourcePath);
    struct AnnotationHelper {
        std::optional<RIRavaRodidirov::JSONDictionary> annotationInfo;
        RIRavaRodidirov::Bytes imageData;
    };
    std::optional<IndexPath> updateImageAnnotation(const AnnotationHelper& annotation,
                                                   const FieldAccessPath& path);
    // An annotation as an image value carries it.
    static std::optional<std::map<std::string, std::string>> storedAnnotation(
        const std::optional<RIRavaRodidirov::JSONDictionary>& annotation);
    std::optional<IndexPath> updateARChanges(const FieldAccessPath& path,
                                             const std::optional<RIRavaRodidirov::ARModel>& model,
                                             const std::vector<RIRavaRodidirov::ARTag>& annotation);

    // Images taken from a link: the link given, its picture arrived (dropped
    // when the field has since taken another link) or failed.
    std::optional<IndexPath> updateImageUrlChanges(const FieldAccessPath& path, const std::string& urlString);
    std::optional<IndexPath> updateImageUrlChanges(const FieldAccessPath& path,
                                                   const RIRavaRodidirov::Bytes& data,
                                                   const std::optional<std::string>& urlString);
    std::optional<IndexPath> updateImageUrlFailedChanges(const FieldAccessPath& path,
                                                         const std::optional<std::string>& urlString);
    // The row's whole value of an image or URL field, as the owner takes it.
    std::optional<RIRavaRodidirov::InputValues> urlImageFieldInputValue(const FieldAccessPath& path) const;

private:
    const std::string& lookupLinkName(const FieldAccessPath& path) const;
    const ViewModelPosition::Field* fieldPosition(const std::string& linkName) const;
};

}  // namespace plexora
