#pragma once
// Records as a grid: one row per record, one column per report column. The
// title row stays on top while the rows scroll vertically; the 57-point
// accessory column stays at the leading edge while the columns scroll
// horizontally; title row and body scroll horizontally together. Shape and
// field views come from a data source; taps, long presses, column taps,
// header controls and scrolling go to a delegate.
//
// Row cells are keyed by row position ("UIGridViewCell:0:5"), so a row that
// comes back into view keeps the field views it was built with; the grid
// keeps such rows for reuse only while their number stays within twice the
// visible rows, so memory does not grow with the rows scrolled past. A row
// of an older generation keeps its field views too when the data source can
// reuse them (canReuseViewForEntity).

#include "Presentation/AdjustableScrollView.h"
#include "Report/GridPath.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Report/ViewElements/Grid/UIGridViewHeader.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class UIGridView;

class UIGridViewDataSource {
public:
    virtual ~UIGridViewDataSource();
    virtual long numberOfColumns(UIGridView& grid) = 0;
    virtual ColumnInfo columnInfo(UIGridView& grid, long index) = 0;
    virtual long numberOfSections(UIGridView& grid) = 0;
    virtual long numberOfRows(UIGridView& grid, long section) = 0;
    virtual std::shared_ptr<UIKit::UIView> viewForEntity(UIGridView& grid, const GridPath& path) = 0;
    // Whether `view`, made by viewForEntity for another row or generation,
    // shows `path` as a new one would once configured: a reused row then keeps
    // its field views and their constraints and only takes the new values.
    virtual bool canReuseViewForEntity(UIGridView& grid, const UIKit::UIView& view, const GridPath& path) = 0;
    virtual bool hasTapAction(const Foundation::IndexPath& indexPath) = 0;
    virtual bool hasLongPressAction(const Foundation::IndexPath& indexPath) = 0;
    virtual bool hasOverFlowAction(const Foundation::IndexPath& indexPath) = 0;
    virtual bool allowEditing(const Foundation::IndexPath& indexPath) = 0;
    virtual bool showSeperator(const Foundation::IndexPath& indexPath) = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> getTheme() = 0;
};

class UIGridViewDelegate {
public:
    virtual ~UIGridViewDelegate();
    virtual void configure(UIGridView& grid, UIKit::UIView& view, const GridPath& path) = 0;
    virtual std::shared_ptr<UIKit::UIView> viewForHeader(UIGridView& grid, long section) = 0;
    virtual UIKit::CGFloat heightForHeader(UIGridView& grid, long section) = 0;
    virtual UIKit::CGFloat estimatedHeightForHeader(UIGridView& grid, long section) = 0;
    virtual bool shouldHighlightRow(UIGridView& grid, const Foundation::IndexPath& indexPath) = 0;
    virtual std::optional<Foundation::IndexPath> willSelectRow(UIGridView& grid,
                                                               const Foundation::IndexPath& indexPath) = 0;
    virtual void didSelectRow(UIGridView& grid, const Foundation::IndexPath& indexPath) = 0;
    virtual void didDeselectRow(UIGridView& grid, const Foundation::IndexPath& indexPath) = 0;
    virtual void didSelectColumn(UIGridView& grid, UIKit::UIView& title, long index) = 0;
    virtual UIKit::CGFloat heightForRow(UIGridView& grid, const Foundation::IndexPath& indexPath) = 0;
    virtual UIKit::CGFloat estimatedHeightForRow(UIGridView& grid,
                                                 const Foundation::IndexPath& indexPath) = 0;
    virtual void didTapShowHide(UIGridView& grid, UIKit::UIButton& button) = 0;
    virtual void didTapSelectAll(UIGridView& grid, UIKit::UIButton& button) = 0;
    virtual void didTapDeSelectAll(UIGridView& grid, UIKit::UIButton& button) = 0;
    virtual void gridViewTableViewDidScroll(UIKit::UIScrollView& scrollView) = 0;
    virtual void didLongPressCell(const Foundation::IndexPath& indexPath) = 0;
    virtual void overFlowMenuTappedOnCell(const Foundation::IndexPath& indexPath, UIKit::UIView& sender) = 0;
};

class UIGridView : public UIKit::UIView,
                   public AdjustableScrollView,
                   public UIKit::UITableViewDataSource,
                   public UIKit::UITableViewDelegate,
                   public UIGridViewHeaderDataSource,
                   public UIGridViewHeaderDelegate,
                   public GridCellDelegate {
public:
    static constexpr const char* cellIdentifierPrefix = "UIGridViewCell";

    // The grid wired to its table, scrollers and header (made through make()
    // it wires itself on first use).
    static std::shared_ptr<UIGridView> create(UIKit::CGRect frame, UIKit::UITableViewStyle style);
    UIGridView(UIKit::CGRect frame, UIKit::UITableViewStyle style);
    ~UIGridView() override;

    std::shared_ptr<UIGridViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UIGridViewDataSource> source) { m_dataSource = std::move(source); }
    std::shared_ptr<UIGridViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIGridViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<UIKit::UINavigationBar> navigationBar() const { return m_navigationBar.lock(); }
    void setNavigationBar(std::weak_ptr<UIKit::UINavigationBar> bar) { m_navigationBar = std::move(bar); }

    UIKit::UIToolbar& columnHeaderBar() const { return *m_columnHeaderBar; }
    UIKit::UIView& seperator() const { return *m_seperator; }
    UIKit::UIScrollView& columnHeaderScrollView() const { return *m_columnHeaderScrollView; }
    UIGridViewHeader& columnHeader() const { return *m_columnHeader; }
    UIKit::UIScrollView& tableScrollView() const { return *m_tableScrollView; }
    UIKit::UITableView& tableView() const { return *m_tableView; }
    const std::vector<UIKit::CGFloat>& widthArray() const { return m_widthArray; }
    std::uint64_t currentUUID() const { return m_currentUUID; }
    const std::shared_ptr<UIKit::UIRefreshControl>& refreshControl() const { return m_refreshControl; }
    void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control);
    bool isEditing() const { return m_isEditing; }

    // The reuse identifier of a row position ("UIGridViewCell:0:5").
    static std::string cellIdentifier(const Foundation::IndexPath& indexPath);
    // Rows kept for reuse off screen; at most twice the visible rows.
    std::size_t keptRowCount() const { return m_keptRows.size(); }

    // Rebuilds the header (and its widths), starts a new generation, reloads the rows.
    void reloadData();
    void setEditing(bool editing, bool animated);
    void updateSelectedCount(int selected, int total);
    void scrollToRow(const Foundation::IndexPath& indexPath, UIKit::UITableViewScrollPosition position,
                     bool animated);
    // The leading edge of the columns into view (the right end in right-to-left layouts).
    void scrollToStart();

    // --- AdjustableScrollView ---------------------------------------------------------------
    UIKit::UIEdgeInsets contentInset() const override { return m_contentInset; }
    void setContentInset(UIKit::UIEdgeInsets inset) override;

    // --- Inner table ---------------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;
    bool shouldHighlightRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::optional<Foundation::IndexPath> willSelectRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void didDeselectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat estimatedHeightForRow(UIKit::UITableView& tableView,
                                         const Foundation::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void didEndDisplayingCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                              const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

    // --- Header ----------------------------------------------------------------------------------
    long numberOfColumns(UIGridViewHeader& header) override;
    ColumnInfo columnInfo(UIGridViewHeader& header, long index) override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;
    void didTapShowHide(UIGridViewHeader& header, UIKit::UIButton& button) override;
    void didTapSelectAll(UIGridViewHeader& header, UIKit::UIButton& button) override;
    void didTapDeSelectAll(UIGridViewHeader& header, UIKit::UIButton& button) override;
    void didSelectColumn(UIGridViewHeader& header, UIKit::UIView& view, long index) override;
    void didUpdateColumnWidths(UIGridViewHeader& header, const std::vector<UIKit::CGFloat>& widths) override;

    // --- Rows ------------------------------------------------------------------------------------
    void didLongPressCell(UIGridViewCell& cell) override;
    void overFlowMenuTappedOnCell(UIGridViewCell& cell, UIKit::UIView& sender) override;
    void reconfigureFieldViews(UIGridViewCell& cell) override;

    void tintColorDidChange() override;
    std::string className() const override;

protected:
    void didMoveToSuperview() override;
    void layoutSubviews() override;

private:
    void setUp();
    UIKit::CGFloat contentWidthNeeded();
    void updateContentWidth();
    void rowsFollowGrid();
    void configurePass(UIGridViewCell& cell, const Foundation::IndexPath& indexPath);
    bool canReuseFieldViews(const UIGridViewCell& cell, const Foundation::IndexPath& indexPath,
                            UIGridViewDataSource& source);
    void keepRow(const std::shared_ptr<UIGridViewCell>& cell);
    std::shared_ptr<UIGridViewCell> takeKeptRow(const std::string& identifier);

    std::weak_ptr<UIGridViewDataSource> m_dataSource;
    std::weak_ptr<UIGridViewDelegate> m_delegate;
    std::weak_ptr<UIKit::UINavigationBar> m_navigationBar;
    std::shared_ptr<UIKit::UIToolbar> m_columnHeaderBar;
    std::shared_ptr<UIKit::UIView> m_seperator;
    std::shared_ptr<UIKit::UIScrollView> m_columnHeaderScrollView;
    std::shared_ptr<UIGridViewHeader> m_columnHeader;
    std::shared_ptr<UIKit::UIScrollView> m_tableScrollView;
    std::vector<UIKit::CGFloat> m_widthArray;
    std::uint64_t m_currentUUID = 1;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_headerWidth;
    bool m_isEditing = false;
    // The table's own sideways offset the rows last followed.
    UIKit::CGFloat m_tableViewOffsetX = 0;
    bool m_isSetUp = false;
    UIKit::UIEdgeInsets m_contentInset{};
    // Rows off screen kept for their row position, oldest first.
    std::list<std::shared_ptr<UIGridViewCell>> m_keptRows;
    std::unordered_map<std::string, std::list<std::shared_ptr<UIGridViewCell>>::iterator> m_keptByIdentifier;
    // Rows on screen when the last row came into view: the kept rows' bound
    // while a reload has taken every row off screen.
    std::size_t m_lastVisibleRows = 0;
};

}  // namespace plexora
