#pragma once
// The row of one form section in the regular layout: a horizontally
// scrolling strip of column views side by side, one per column of the
// section. It fits the columns' widths and heights, starts a right-to-left
// reader at the first column, and relays the screen's partial reloads to the
// column that holds each field.

#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"
#include "Form/LiveForm/ViewModel/SectionFieldViewModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ColumnView;
class DequeueManagerProtocol;
class FormPresenterProtocol;
struct FieldAccessPathCollection;

// What a section cell asks of the screen: its root view's width and
// direction.
class SectionColumnViewDelegate {
public:
    virtual ~SectionColumnViewDelegate();
    virtual std::shared_ptr<UIKit::UIView> rootView() const = 0;
};

struct SectionColumnViewCellHelper {
    // Reuse identifier, "_", link name, "_", column count.
    static std::string nonReuseIdentifier(const SectionFieldViewModel& section);
    // The number after the last "_"; 1 for none, an empty or a non-decimal part.
    static int count(const std::optional<std::string>& reuseIdentifier);
};

class SectionColumnViewCell : public UIKit::UITableViewCell {
public:
    using Groups = std::vector<ViewModelColumnPositionGroup>;
    using Completion = std::function<void(bool)>;

    SectionColumnViewCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~SectionColumnViewCell() override;

    const SectionFieldViewModel& sectionViewModel() const { return m_sectionViewModel; }
    void setSectionViewModel(SectionFieldViewModel section) { m_sectionViewModel = std::move(section); }
    const std::shared_ptr<UIKit::UIScrollView>& scrollView();
    const std::shared_ptr<UIKit::UIView>& columnContentView();
    std::vector<std::shared_ptr<ColumnView>> columnViews() const;

    virtual void reload(std::weak_ptr<FormPresenterProtocol> presenter,
                        std::weak_ptr<DequeueManagerProtocol> dequeueManager,
                        SectionFieldViewModel sectionViewModel,
                        std::weak_ptr<SectionColumnViewDelegate> delegate, bool shouldReloadTable);
    void update(SectionFieldViewModel sectionViewModel,
                const FieldAccessPathCollection& fieldAccessPathCollection);
    void reload(const Groups& columnGroups, SectionFieldViewModel sectionViewModel, bool animated);
    void reloadLoader(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void reloadLocationInfo(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void reloadHighlight(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void reloadKeyboardAccessoryContents(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void reloadValues(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void reloadWebViewHeight(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void reloadProgress(const Groups& groups, SectionFieldViewModel sectionViewModel);
    void hideDisabledBanner(const ViewModelColumnPosition& except);
    void hideDisabledBanner();
    std::shared_ptr<UIKit::UITableViewCell> cell(const ViewModelColumnPosition& position) const;

    void reloadWidths(bool animated, Completion completion = nullptr);
    void reloadSize(bool animated, Completion completion = nullptr);
    void reloadOffset();
    virtual void viewDidAppear();
    std::string className() const override;

private:
    void configure();
    // The section's view models of a column; empty for a column it lacks.
    FieldViewModels columnModels(int column) const;
    std::shared_ptr<ColumnView> columnView(int column) const;
    int nonEmptyColumnCount() const;
    void refitAll();
    // Grows the cell to its tallest column before the columns are laid out.
    void holdColumns();
    // One refresh across the groups: the rows whose view model was replaced
    // get `refresh` with their cell and view model.
    // Whether a refresh batches its rows' changes and fits the rows again.
    struct RefreshSteps {
        bool withUpdates = true;
        bool refit = true;
    };
    void refresh(const Groups& groups, SectionFieldViewModel sectionViewModel, RefreshSteps steps,
                 const std::function<void(UIKit::UITableViewCell&, const FieldViewModel&)>& refresh);

    std::weak_ptr<SectionColumnViewDelegate> m_delegate;
    std::weak_ptr<FormPresenterProtocol> m_presenter;
    std::weak_ptr<DequeueManagerProtocol> m_dequeueManager;
    SectionFieldViewModel m_sectionViewModel;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIView> m_columnContentView;
};

}  // namespace plexora
