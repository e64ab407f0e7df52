#pragma once
// One column of a form section in the regular layout: the section's fields
// of that column as the rows of an inner table that never scrolls, grown to
// its content's full height. Its cells come from the form screen's pool; it
// applies the partial reloads its section cell forwards.

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class DequeueManagerProtocol;
class FormPresenterProtocol;

struct ColumnViewHelper {
    using IndexPaths = std::vector<Foundation::IndexPath>;
    // Rows of the current list whose link name the new list lacks.
    static IndexPaths deleteIndexPaths(
        const FieldViewModels& existingViewModel, const FieldViewModels& incomingViewModel,
        const std::vector<RIRavaRodidirov::FieldAccessPath>& deleteFieldAccessPaths);
    // Rows of the new list whose link name the current list lacks.
    static IndexPaths insertIndexPaths(
        const FieldViewModels& existingViewModel, const FieldViewModels& incomingViewModel,
        const std::vector<RIRavaRodidirov::FieldAccessPath>& insertFieldAccessPaths);
    // Rows of the current list that a reload path names.
    static IndexPaths reloadIndexPaths(
        const FieldViewModels& incomingViewModel,
        const std::vector<RIRavaRodidirov::FieldAccessPath>& reloadFieldAccessPaths);
};

class ColumnView : public UIKit::UIView,
                   public UIKit::UITableViewDataSource,
                   public UIKit::UITableViewDelegate {
public:
    static std::shared_ptr<ColumnView> make(UIKit::CGRect frame = {});
    explicit ColumnView(UIKit::CGRect frame);
    ~ColumnView() override;

    std::shared_ptr<FormPresenterProtocol> presenter() const { return m_presenter.lock(); }
    std::shared_ptr<DequeueManagerProtocol> dequeueManager() const { return m_dequeueManager.lock(); }
    const FieldViewModels& viewModels() const { return m_viewModels; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& semiWidthConstraint();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& tableViewTrailingConstraint();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& fullWidthConstraint() const {
        return m_fullWidthConstraint;
    }
    void setFullWidthConstraint(std::shared_ptr<UIKit::NSLayoutConstraint> constraint) {
        m_fullWidthConstraint = std::move(constraint);
    }
    const std::shared_ptr<UIKit::UITableView>& tableView();

    // Shows a new list: a full reload, then the height rule.
    virtual void reload(std::weak_ptr<FormPresenterProtocol> presenter,
                        std::weak_ptr<DequeueManagerProtocol> dequeueManager, FieldViewModels viewModels);
    void reload(const std::vector<ViewModelColumnPosition>& fieldPositions, const FieldViewModels& viewModels,
                bool animated);
    void reloadValues(const std::vector<ViewModelColumnPosition>& fieldPositions,
                      const FieldViewModels& viewModels);
    void reloadWebViewHeight(const std::vector<ViewModelColumnPosition>& fieldPositions,
                             const FieldViewModels& viewModels);
    void update(const FieldViewModels& viewModels,
                const FieldAccessPathCollection& fieldAccessPathCollection);
    std::vector<Foundation::IndexPath> indexPathsAfterReplacingViewModels(
        const std::vector<ViewModelColumnPosition>& positions, const FieldViewModels& viewModels);
    bool doesLinkNamesMatch(const FieldViewModels& newViewModel) const;
    static std::string reusableIdentifier(const FieldViewModel& viewModel);
    // Content height plus the vertical insets of the inner table.
    UIKit::CGFloat fittedHeight();
    void applyHeightRule();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat estimatedHeightForRow(UIKit::UITableView& tableView,
                                         const Foundation::IndexPath& indexPath) override;
    void layoutSubviews() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override;

private:
    void configure();
    UIKit::UISemanticContentAttribute sourceAttribute() const;

    std::weak_ptr<FormPresenterProtocol> m_presenter;
    std::weak_ptr<DequeueManagerProtocol> m_dequeueManager;
    FieldViewModels m_viewModels;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_semiWidthConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_fullWidthConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_tableViewTrailingConstraint;
    std::shared_ptr<UIKit::UITableView> m_tableView;
};

}  // namespace plexora
