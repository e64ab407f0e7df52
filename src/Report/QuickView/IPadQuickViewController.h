#pragma once
// The tablet screen of a report listing. It keeps no data of its own: every
// data source the presenter hands it rebuilds, top to bottom, the report
// header bar (custom filters, or the bulk actions while selecting), the
// embedded list or grid, and a floating footer in the bottom trailing corner
// with the count, the selected count, a refreshing message or the offline
// mark. The navigation bar (or an embedding page's bar) carries the title and
// the grid header's buttons; in selection mode cancel and select all or
// deselect all. Selection stops at 1,000 rows, with a toast at the limit.

#include "Report/QuickView/BaseQuickViewController.h"
#include "Report/ReportActionFactory.h"
#include "Report/ReportFooter/QueryHeader/QueryHeaderView.h"
#include "Report/ViewElements/FloatingFooterView.h"
#include "Report/ViewElements/ReportHeaderView.h"

#include "Presentation/AdjustableScrollView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class IPadQuickViewController final : public BaseQuickViewController,
                                      public FloatingFooterViewDelegate,
                                      public ReportHeaderViewDelegate,
                                      public QueryHeaderViewDelegate,
                                      public DraggableTransitionParent {
public:
    explicit IPadQuickViewController(std::shared_ptr<QuickViewDataSource> dataSource);

    const std::shared_ptr<ReportHeaderView>& reportHeaderView() const { return m_reportHeaderView; }
    const std::shared_ptr<FloatingFooterView>& floatingFooterView() const { return m_floatingFooterView; }
    const std::shared_ptr<QueryHeaderView>& queryHeaderView() const { return m_queryHeaderView; }
    const std::shared_ptr<UIKit::UIView>& titleSeperator();
    // The bulk actions the header offers in selection mode.
    std::vector<ReportAction> multiRecordActions() const;

    void viewDidLoad() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void setEditing(bool editing, bool animated) override;
    std::string className() const override;

    // --- QuickViewViewProtocol ---------------------------------------------------------
    void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool resetSelection) override;
    void updateCount(std::optional<int> count) override;
    void countFailed() override;
    std::shared_ptr<UIKit::UIBarButtonItem> searchBarButtonItem() const override;
    std::shared_ptr<UIKit::UIBarButtonItem> filterBarButtonItem() const override;
    void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) override;
    void prepareForSelectionMode(const ReportAction&) override {}
    void markShownRecord(const std::string& recordID) override;
    void resetViewToNormalState() override { setEditing(false, true); }

    // --- BaseReportViewControllerProtocol ------------------------------------------------------
    void didSelectColumn(const RIRavaRodidirov::Column& column, UIKit::UIView& sender) override;
    void previewFile(const std::string& url, const RIRavaRodidirov::Column& column,
                     const std::optional<RIRavaRodidirov::Reports::Record>& record) override;

    // --- The bars' delegates ---------------------------------------------------------------
    void didTapFloatingFooter(FloatingFooterView& footer) override;
    std::optional<RIRavaRodidirov::ThemeInfo> getTheme() override;
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;
    void didPerform(const ReportAction& action, UIKit::UIButton& sender) override;
    // The query header's chips go to the presenter.
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;
    void queryHeader(QueryHeaderView& header, const QueryElement& didTapValueOf,
                     UIKit::UIView& chip) override;
    void queryHeader(QueryHeaderView& header, UIKit::UIButton& didTapClose, const QueryElement& of) override;
    void queryHeaderDidToggleOrder(QueryHeaderView& header, const QueryElement& of) override;

    // A sheet over the screen is closing: the rows lose their highlight, the
    // selection stays (a later reload selects them again).
    void willDismiss(UIKit::UIViewController& controller) override;

private:
    void configureNavigation(const QuickViewDataSource& dataSource);
    void updateBarButtons(const QuickViewDataSource& dataSource);
    std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> rightBarButtonItems(
        const QuickViewDataSource& dataSource);
    std::shared_ptr<UIKit::UIView> listScrollView(ListReportViewController&) override { return nullptr; }
    void childReportPlaced(ReportLayout layout, bool attached) override;
    void selectionDidChange() override;
    void configureReportHeader(const QuickViewDataSource& dataSource);
    void configureFloatingFooter(const QuickViewDataSource& dataSource);
    void setCountBand(UIKit::CGFloat height);
    void configureQueryHeader(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems);
    void configureRefreshControl(const QuickViewDataSource& dataSource);
    void setupConstraints();
    ReportActionFactory::GridHeader* headerActionFactory() const;
    std::shared_ptr<IPadQuickViewController> self();

    mutable std::optional<ReportActionFactory::GridHeader> m_headerActionFactory;
    std::shared_ptr<UIKit::UIView> m_titleSeperator;
    std::shared_ptr<FloatingFooterView> m_floatingFooterView;
    // The rows end above the band the count floats in, so no row's cells
    // stand under it at any offset: the band's height (none without a
    // count) and the constraint of the rows' bottom edge.
    UIKit::CGFloat m_countBand = 0;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_childBottom;
    // The last count failed and none came since: said so, not pulsed as counting.
    bool m_countFailed = false;
    // What the aggregate summary's popover hangs from: a button over the footer tapped.
    std::shared_ptr<UIKit::UIButton> m_footerAnchor;
    std::shared_ptr<ReportHeaderView> m_reportHeaderView;
    std::shared_ptr<QueryHeaderView> m_queryHeaderView;
};

}  // namespace plexora
