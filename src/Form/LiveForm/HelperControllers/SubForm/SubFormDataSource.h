#pragma once
// What the row editor shows: the field view models of one sub-form row,
// filtered and indexed by link name like a small form of its own, and the
// row's record kept in step with them. Every update answers the table rows
// to redraw and, for typed values, whether the field's on-user-input work
// is due (decided against the row's initial values).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"
#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "Foundation/IndexPath.h"

namespace RIRavaRodidirov {
struct AddressElements;
}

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

private:
    const std::string& lookupLinkName(const FieldAccessPath& path) const;
    const ViewModelPosition::Field* fieldPosition(const std::string& linkName) const;
};

}  // namespace plexora
