/*
 * Declares the pieces of the screen and who owns whom. The controller owns the presenter, the data
 * source, the table and the bar, while the bar refers back only through a weak delegate. Data
 * comes in through load(), which replaces the data source, and the table then reads it by way of
 * the controller's callbacks. The bar exists only while the loaded summary offers an action, so
 * its pointers may be null.
 */
#pragma once
// The approval summary on a phone: a grouped table of the record's values
// and, when there is any, the approval history, above a bar with the
// review and recall actions the summary offers.

#include "Approval/ApprovalProtocols.h"
#include "Approval/ApprovalSummary/ApprovalSummaryCells.h"
#include "Approval/ApprovalSummary/ApprovalSummaryRouter.h"

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace plexora {

// Turns a status into sections, rows and cell models. It begins without a usable summary even when
// constructed with one: the summary moves from the status to approvalSummary() when
// numberOfSections() runs, so that call has to come first.
class ApprovalSummaryViewDataSource {
public:
    struct Loading {};
    using ApprovalSummaryStatus = std::variant<Loading, RIRavaRodidirov::ApprovalSummary>;

    explicit ApprovalSummaryViewDataSource(ApprovalSummaryStatus status = Loading{});

    const std::string identifier = "identifier";
    // Empty while loading, and also for a loaded status whose sections have not yet been asked
    // for. Test it before use.
    const std::optional<RIRavaRodidirov::ApprovalSummary>& approvalSummary() const { return m_approvalSummary; }
    // Tells loading from loaded at once, without waiting for the table.
    const ApprovalSummaryStatus& status() const { return m_status; }

    // Stores the loaded summary as the table first asks for its sections.
    long numberOfSections();
    long numberOfRows(long section) const;
    // Empty for a path outside the stored lists or before the summary is stored.
    std::optional<ApprovalSummaryCell::CellModel> cellModel(const Foundation::IndexPath& indexPath) const;
    std::optional<std::string> footerTitile(long section) const;
    std::vector<ApprovalActionType> getApproverActionType() const;
    std::shared_ptr<UIKit::UITableViewCell> cellFor(const Foundation::IndexPath& indexPath,
                                                    UIKit::UITableView& tableView) const;

private:
    // A copy of the summary in m_status, filled by numberOfSections().
    std::optional<RIRavaRodidirov::ApprovalSummary> m_approvalSummary;
    ApprovalSummaryStatus m_status;
};

// Receives the action chosen in the bar. Keeping it an interface lets the bar report a tap without
// knowing the controller.
class ApprovalSummaryBottomBarProtocol {
public:
    virtual ~ApprovalSummaryBottomBarProtocol();
    virtual void didSelect(ApprovalActionType actionType) = 0;
};

// One action of the bar: its title, aligned outward when the bar has two.
class ApprovalSummaryButtonView final : public UIKit::UIView {
public:
    // Stores its arguments and nothing more; the label and its layout come with configureView().
    ApprovalSummaryButtonView(ApprovalActionType type, bool isNeedAlignMent);
    ~ApprovalSummaryButtonView() override;
    std::string className() const override { return "ApprovalSummaryButtonView"; }
    ApprovalActionType actiontype() const { return m_actiontype; }
    UIKit::UILabel& titleLabel();
    void configureView();
    void tintColorDidChange() override;

private:
    ApprovalActionType m_actiontype;
    bool m_isNeedAlignement;
    // Null until titleLabel() is first called, so read it through that method.
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

// Lays out equally wide buttons, one for each action and in the order given. The actions are fixed
// at construction, so a different set needs a new bar.
class ApprovalSummaryBottomBarView final : public UIKit::UIView {
public:
    explicit ApprovalSummaryBottomBarView(std::vector<ApprovalActionType> actionTypes);
    ~ApprovalSummaryBottomBarView() override;
    std::string className() const override { return "ApprovalSummaryBottomBarView"; }
    const std::vector<ApprovalActionType>& actionTypes() const { return m_actionTypes; }
    // May be set after construction, since the delegate is looked up at the moment of a tap.
    void setDelegate(std::weak_ptr<ApprovalSummaryBottomBarProtocol> delegate) { m_delegate = std::move(delegate); }
    const std::vector<std::shared_ptr<ApprovalSummaryButtonView>>& buttons() const { return m_buttons; }
    void actionTriggerd(UIKit::UIGestureRecognizer& tapGesture);

private:
    // Run by the constructor, and only when there are actions. A bar without actions has neither a
    // stack nor buttons.
    void configureView();

    std::vector<ApprovalActionType> m_actionTypes;
    // Weak because the controller that acts as delegate owns this bar.
    std::weak_ptr<ApprovalSummaryBottomBarProtocol> m_delegate;
    std::vector<std::shared_ptr<ApprovalSummaryButtonView>> m_buttons;
};

// The band that holds the bar: 54 points above the safe area's bottom, its
// background running on to the screen's bottom edge, a hairline on top.
struct ApprovalBottomBarConstructor {
    std::shared_ptr<ApprovalSummaryBottomBarView> bar;
    std::shared_ptr<UIKit::UIView> view;
    // Adds the band to the view and returns its outer container. Each call builds a new one, so
    // the previous container has to be removed first.
    std::shared_ptr<UIKit::UIView> constructLayout() const;
};

class ApprovalSummaryIphoneViewController final : public ParentViewController,
                                                  public ApprovalSummaryViewProtocol,
                                                  public ApprovalSummaryBottomBarProtocol,
                                                  public ContentLoading<ApprovalSummaryIphoneViewController>,
                                                  public ErrorHandling<ApprovalSummaryIphoneViewController>,
                                                  public UIKit::UITableViewDataSource,
                                                  public UIKit::UITableViewDelegate {
public:
    // Used twice: as the band's height above the safe area and, negated, as the constant that
    // lifts the table's bottom edge. Both read it from here, so they stay equal.
    static constexpr UIKit::CGFloat bottomBarHeight = 54;

    ApprovalSummaryIphoneViewController();
    ~ApprovalSummaryIphoneViewController() override;

    std::shared_ptr<ApprovalSummaryPresenterProtcol> presenter() const override { return m_presenter; }
    void setPresenter(std::shared_ptr<ApprovalSummaryPresenterProtcol> presenter) override {
        m_presenter = std::move(presenter);
    }
    // The reference is good only until the next load(), which replaces the object behind it.
    const ApprovalSummaryViewDataSource& dataSource() const { return *m_dataSource; }
    const std::shared_ptr<UIKit::UITableView>& tableView() const { return m_tableView; }
    // Null until the view has loaded, since the constraint is made during set-up.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& tableViewBottomConstraint() const {
        return m_tableViewBottomConstraint;
    }
    // Null when the current summary offers no actions, as is bottomBar().
    const std::shared_ptr<UIKit::UIView>& bottomBarContainer() const { return m_bottomBarContainer; }
    std::shared_ptr<ApprovalSummaryBottomBarView> bottomBar() const { return m_bottomBar; }

    void viewDidLoad() override;
    std::string className() const override { return "ApprovalSummaryIphoneViewController"; }

    void showSummaryLoader() override { showContentLoader(); }
    void hideSummaryLoaders() override;
    void load(const RIRavaRodidirov::ApprovalSummary& approvalSummary) override;
    void load(const Base::Error& error) override;
    void reloadView() override;
    void networkFailureReloadData() override;
    // Called by the bar. It opens the action screen through the presenter's router and changes
    // nothing here.
    void didSelect(ApprovalActionType actionType) override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::optional<std::string> titleForFooter(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;

private:
    void setupView();
    // Discards the old bar and builds one from the stored summary, so it must follow the table
    // reload and needs the bottom constraint to exist.
    void configureBottomBarButton();

    std::shared_ptr<ApprovalSummaryPresenterProtcol> m_presenter;
    // Starts in the Loading state, so it is never null and the table has zero sections before the
    // first load.
    std::shared_ptr<ApprovalSummaryViewDataSource> m_dataSource = std::make_shared<ApprovalSummaryViewDataSource>();
    // Created in the constructor, so it can be used before the view loads; it joins the view tree
    // during set-up.
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_tableViewBottomConstraint;
    std::shared_ptr<UIKit::UIView> m_bottomBarContainer;
    std::shared_ptr<ApprovalSummaryBottomBarView> m_bottomBar;
};

}  // namespace plexora
