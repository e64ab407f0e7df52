#pragma once
// The phone screen of a report listing. It hosts one child layout (the list,
// or the grid) chosen by the report's layout and surrounds it with the
// navigation bar (close button when presented, title with the custom-filter
// drop-down, the header actions), the footer bar with the query operations
// and the record count, and a selection mode for bulk actions (cancel and
// action buttons, selected counts, select all up to 1,000 rows with a toast at
// the limit). An embedded screen mirrors its bar to its component UI
// delegate. It forwards every decision to its presenter.

#include "Report/QuickView/BaseQuickViewController.h"
#include "Report/ReportActionFactory.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"
#include "Report/ViewElements/ReportFooterView.h"

#include "Dispatcher/PageComponentBarItems.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class QuickViewController final : public BaseQuickViewController,
                                  public NavigationTitle<QuickViewController> {
public:
    explicit QuickViewController(std::shared_ptr<QuickViewDataSource> dataSource);

    const std::shared_ptr<ReportFooterView>& footerView() const { return m_footerView; }
    const std::shared_ptr<UIKit::UIBarButtonItem>& actionBarButton() const { return m_actionBarButton; }
    const std::shared_ptr<DropDownController>& dropDownController() const {
        return m_titleFilters->dropDownController();
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override;

    // --- QuickViewViewProtocol ---------------------------------------------------------
    void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool resetSelection) override;
    void updateCount(std::optional<int> count) override;
    void countFailed() override;
    void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) override;
    void prepareForSelectionMode(const ReportAction& action) override;
    void resetViewToNormalState() override;

    // --- BaseReportViewControllerProtocol ------------------------------------------------------
    std::optional<ReportAction> currentAction() const override { return m_currentAction; }
    void updateChildReportHeight(UIKit::CGFloat height) override;

    // --- Title drop-down ---------------------------------------------------------------------
    void toolbarTitleViewTapped();

    // Selection mode.
    void didCancelSelectionMode();
    void didPerformActionInSelectionMode(const std::shared_ptr<UIKit::UIBarButtonItem>& sender);

private:
    void configureNavigation(const QuickViewDataSource& dataSource);
    void configureFooter(const QuickViewDataSource& dataSource);
    void configureRefreshControl(const QuickViewDataSource& dataSource);
    std::shared_ptr<UIKit::UIView> listScrollView(ListReportViewController& list) override;
    void childReportPlaced(ReportLayout, bool) override {}
    void setupConstraints();
    void resetSelectionModeProperties(std::optional<ReportAction> action);
    void enableSelectionMode(bool on, const std::optional<ReportAction>& action);
    void selectionDidChange() override;
    void updateSelectionFooter();
    ReportActionFactory::Header* headerActionFactory();
    std::shared_ptr<QuickViewController> self();

    // Its answers reach the screen, which owns it.
    std::shared_ptr<CustomFilterTitleList> m_titleFilters;
    std::shared_ptr<ReportFooterView> m_footerView;
    std::optional<ReportActionFactory::Header> m_headerActionFactory;
    bool m_headerFactoryMade = false;
    std::optional<ReportAction> m_currentAction;
    std::shared_ptr<UIKit::UIBarButtonItem> m_actionBarButton;
    std::optional<PageComponentBarButtonItem> m_actionPageButton;
};

}  // namespace plexora
