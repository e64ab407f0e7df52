#pragma once
// The contract between a report screen and the child layout that draws its
// records (a list, a grid, the record list under a map): what the host
// offers the child (selection rules, previews, actions, height changes,
// footer and column taps, loading) and what the child offers the host
// (reload, selection mode, selecting rows, scrolling, pull-to-refresh). The
// child holds its host weakly.

#include "Report/ReportAction.h"
#include "Report/ReportLoading/RecordListingInteraction.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"

#include "PluginController/RefreshControlProtocol.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

class QuickViewDataSource;

// The footer bar's nine actions.
enum class FooterViewActionType : std::uint8_t {
    search = 0,
    filter = 1,
    group = 2,
    sort = 3,
    showHideColumn = 4,
    querySummary = 5,
    selectAll = 6,
    deselectAll = 7,
    aggregateSummary = 8,
};

class BaseReportViewControllerProtocol : public RecordListingInteractionProtocol,
                                         public ReportLoadPresenterProtocol {
public:
    ~BaseReportViewControllerProtocol() override;

    void refreshData() override {}
    void loadMoreData() override {}
    // The bulk action of a running selection, or none.
    virtual std::optional<ReportAction> currentAction() const { return std::nullopt; }
    virtual bool canSelectRow(const Foundation::IndexPath&, const std::optional<ReportAction>&) {
        return true;
    }
    virtual bool canSelectMore() { return true; }
    // The child's selection: a whole list, one index path, or neither (none).
    virtual void didSelect(const std::optional<std::vector<Foundation::IndexPath>>&,
                           const std::optional<Foundation::IndexPath>&) {}
    // The record's detail screen, for previews.
    virtual std::shared_ptr<UIKit::UIViewController> detailView(const RIRavaRodidirov::Reports::Record&) {
        return nullptr;
    }
    virtual void performRecordAction(const ReportAction& action,
                                     const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void updateChildReportHeight(UIKit::CGFloat) {}
    virtual void footerViewActionTapped(FooterViewActionType, UIKit::UIButton&) {}
    virtual void didSelectColumn(const RIRavaRodidirov::Column&, UIKit::UIView&) {}
    virtual void previewFile(const std::string&, const RIRavaRodidirov::Column&,
                             const std::optional<RIRavaRodidirov::Reports::Record>&) {}
};

class ChildReportViewControllerProtocol : public RefreshControlProtocol {
public:
    ~ChildReportViewControllerProtocol() override;

    std::shared_ptr<BaseReportViewControllerProtocol> baseReportView() const {
        return m_baseReportView.lock();
    }
    void setBaseReportView(std::weak_ptr<BaseReportViewControllerProtocol> host) {
        m_baseReportView = std::move(host);
    }
    virtual void reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) = 0;
    // The next page ended without rows: a footer that was loading it stops.
    virtual void endLoadingMore() {}
    virtual void enableSelection(bool enabled) = 0;
    virtual void select(const Foundation::IndexPath& indexPath, bool animated) = 0;
    virtual void deselect(const Foundation::IndexPath& indexPath, bool animated) = 0;
    virtual void updateSelectedCount(int selected, int total) = 0;
    virtual void scrollTo(const Foundation::IndexPath& indexPath, bool animated) = 0;
    virtual std::optional<Foundation::IndexPath> indexPathFor(const UIKit::UITableViewCell& cell) = 0;

private:
    std::weak_ptr<BaseReportViewControllerProtocol> m_baseReportView;
};

// What the list and the grid children share when a row is about to be
// selected: the host decides (the row, the running action, room for one
// more) and hears the new selection (none: only this row). Answers the row
// to select, or none.
std::optional<Foundation::IndexPath> passSelectionGate(BaseReportViewControllerProtocol* host,
                                                       UIKit::UITableView& table,
                                                       const Foundation::IndexPath& indexPath);
// After a deselection the host hears the rows still selected (none when none).
void reportRemainingSelection(BaseReportViewControllerProtocol* host, UIKit::UITableView& table);
// A touched row lights up, unless a running bulk action cannot take it.
bool highlightsRow(BaseReportViewControllerProtocol* host, const Foundation::IndexPath& indexPath);
// A scroll that brings the table's loading footer into sight, while the
// report has more, starts the footer and asks the host for the next page.
void loadMoreWhenFooterShows(BaseReportViewControllerProtocol* host, UIKit::UITableView& table,
                             const UIKit::UIScrollView& scrollView, bool reportHasMore);
// The table's loading footer, where it shows one, stops.
void endLoadingFooter(UIKit::UITableView& table);
// Scrolls to the row while the table still has it (a reload may have taken it).
void scrollToRowIfPresent(UIKit::UITableView& table, const Foundation::IndexPath& indexPath, bool animated);
// Reloads the table with `next` (by `reload`), and after an edit of records
// keeps the rows that were in view where they were: rows above them
// measured anew would otherwise move them by the difference. The anchor is
// the top row wholly in view, or the first after it still listed beside a
// row that was in view with it (an edited row sorted elsewhere is left).
void reloadKeepingRowsInView(UIKit::UITableView& table, const QuickViewDataSource* shown,
                             const std::shared_ptr<QuickViewDataSource>& next,
                             const std::function<void()>& reload);

}  // namespace plexora
