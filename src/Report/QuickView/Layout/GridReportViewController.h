#pragma once
// The records of a report listing as a spreadsheet: one row per record, one
// column per entry of the listing's data block (hidden and unknown columns
// left out, custom actions as button columns), a group header per section
// and a summary row under a group that carries aggregate values. Each cell
// shows a text label, an image, file or AR view, or a custom-action button,
// by the value's kind. Selection, taps, long presses, overflow menus, column
// titles, loading more and pull-to-refresh go to the listing screen that
// hosts it, held weakly.
//
// Downloads running in a cell are remembered by the cell's grid path, so a
// refilled cell shows them at once; a failed download forgets its cell too.

#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/ValueViews/AsyncARView.h"
#include "Report/ValueViews/AsyncFileView.h"
#include "Report/ValueViews/AsyncImageView.h"
#include "Report/ViewElements/Grid/GridActionButtonView.h"
#include "Report/ViewElements/Grid/UIGridViewController.h"

#include <memory>
#include <set>
#include <string>

namespace plexora {

class QuickViewDataSource;

class GridReportViewController final
    : public UIGridViewController,
      public RefreshControl<GridReportViewController, ChildReportViewControllerProtocol>,
      public GridActionButtonDelegate,
      public AsyncARViewDelegate,
      public AsyncFileViewDelegate,
      public AsyncImageViewDelegate {
public:
    GridReportViewController(UIKit::UITableViewStyle style, std::shared_ptr<QuickViewDataSource> dataSource);
    ~GridReportViewController() override;

    const std::shared_ptr<QuickViewDataSource>& dataSource() const { return m_dataSource; }
    // Grid paths ("0 : 3 : 2") of the cells whose value download is running.
    const std::set<std::string>& downloadProgressDictionary() const { return m_downloadProgress; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string className() const override;

    // --- ChildReportViewControllerProtocol ---------------------------------------------------
    void reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) override;
    void endLoadingMore() override;
    void enableSelection(bool enabled) override;
    void select(const Foundation::IndexPath& indexPath, bool animated) override;
    void deselect(const Foundation::IndexPath& indexPath, bool animated) override;
    void updateSelectedCount(int selected, int total) override;
    void scrollTo(const Foundation::IndexPath& indexPath, bool animated) override;
    std::optional<Foundation::IndexPath> indexPathFor(const UIKit::UITableViewCell& cell) override;

    // --- RefreshControlProtocol ------------------------------------------------------------------
    std::shared_ptr<UIKit::UIRefreshControl> refreshControl() const override { return gridRefreshControl(); }
    void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control) override {
        setGridRefreshControl(std::move(control));
    }
    void refreshActionSelector() override;
    void startRefresh() override;

    // --- Grid data source ----------------------------------------------------------------------
    long numberOfSections(UIGridView&) override;
    long numberOfRows(UIGridView&, long section) override;
    long numberOfColumns(UIGridView&) override;
    ColumnInfo columnInfo(UIGridView&, long index) override;
    std::shared_ptr<UIKit::UIView> viewForEntity(UIGridView& grid, const GridPath& path) override;
    // A text label is kept while the cell still shows text in the same look.
    bool canReuseViewForEntity(UIGridView& grid, const UIKit::UIView& view, const GridPath& path) override;
    bool hasTapAction(const Foundation::IndexPath& indexPath) override;
    bool hasLongPressAction(const Foundation::IndexPath& indexPath) override;
    bool hasOverFlowAction(const Foundation::IndexPath& indexPath) override;
    bool allowEditing(const Foundation::IndexPath& indexPath) override;
    bool showSeperator(const Foundation::IndexPath& indexPath) override { return allowEditing(indexPath); }

    // --- Grid delegate -------------------------------------------------------------------------
    void configure(UIGridView& grid, UIKit::UIView& view, const GridPath& path) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIGridView& grid, long section) override;
    UIKit::CGFloat heightForHeader(UIGridView&, long) override;
    UIKit::CGFloat estimatedHeightForHeader(UIGridView&, long) override;
    UIKit::CGFloat estimatedHeightForRow(UIGridView&, const Foundation::IndexPath&) override { return 80; }
    bool shouldHighlightRow(UIGridView&, const Foundation::IndexPath& indexPath) override;
    std::optional<Foundation::IndexPath> willSelectRow(UIGridView& grid,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIGridView& grid, const Foundation::IndexPath& indexPath) override;
    void didDeselectRow(UIGridView& grid, const Foundation::IndexPath& indexPath) override;
    void didSelectColumn(UIGridView& grid, UIKit::UIView& title, long index) override;
    void didTapShowHide(UIGridView&, UIKit::UIButton& button) override;
    void didTapSelectAll(UIGridView&, UIKit::UIButton& button) override;
    void didTapDeSelectAll(UIGridView&, UIKit::UIButton& button) override;
    void gridViewTableViewDidScroll(UIKit::UIScrollView& scrollView) override;
    void didLongPressCell(const Foundation::IndexPath& indexPath) override;
    void overFlowMenuTappedOnCell(const Foundation::IndexPath& indexPath, UIKit::UIView& sender) override;

    // --- Cell content --------------------------------------------------------------------------
    using UIGridViewController::performAction;
    void performAction(const RIRavaRodidirov::Reports::CustomAction& action,
                       const RIRavaRodidirov::Reports::Record& record) override;
    void asyncImageViewDidStartLoad(AsyncImageView& view) override;
    void asyncImageViewDidFinishLoad(AsyncImageView& view) override;
    void asyncImageViewDidFailLoad(AsyncImageView& view, const Base::Error&) override;
    void asyncImageViewShowPreview(AsyncImageView& view, const Foundation::Data&) override;
    void asyncFileViewDidStartLoad(AsyncFileView& view) override;
    void asyncFileViewDidFinishLoad(AsyncFileView& view) override;
    void asyncFileViewDidFailLoad(AsyncFileView& view, const Base::Error&) override;
    void asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data&) override;
    void asyncARViewDidStartLoad(AsyncARView& view) override;
    void asyncARViewDidFinishLoad(AsyncARView& view) override;
    void asyncARViewDidFailLoad(AsyncARView& view, const Base::Error&) override;
    void asyncARView(AsyncARView&) override {}

private:
    // The kind of view a cell's value takes.
    enum class EntityKind { label, image, file, arModel, actionButton };
    EntityKind entityKind(const GridPath& path) const;

    void reloadReport();
    void updateLoadingFooter();
    void markDownload(const std::shared_ptr<GridPath>& path, bool running);
    void previewValue(const std::shared_ptr<GridPath>& path);
    std::shared_ptr<GridReportViewController> self();

    std::shared_ptr<QuickViewDataSource> m_dataSource;
    std::set<std::string> m_downloadProgress;
};

}  // namespace plexora
