/*
 * Builds a grid from a fixed title row and a table, each inside its own horizontal scroller;
 * vertical scrolling belongs to the table alone. The grid is the delegate of all these parts: it
 * passes their questions to its data source and delegate, and copies the horizontal offset from
 * one scroller to the other. The header reports column widths, which are stored and given to rows
 * as they are built. Each reload raises a generation number, and a row holding an older one has
 * its field views checked and, if need be, rebuilt. Rows that leave the screen are kept for a
 * while under their index path.
 */
#include "Report/ViewElements/Grid/UIGridView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;

UIGridViewDataSource::~UIGridViewDataSource() = default;
UIGridViewDelegate::~UIGridViewDelegate() = default;

// Construction takes two steps because setUp needs a shared pointer to the grid, which exists only
// once make has returned.
std::shared_ptr<UIGridView> UIGridView::create(CGRect frame, UITableViewStyle style) {
    auto grid = UIView::make<UIGridView>(frame, style);
    grid->setUp();
    return grid;
}

UIGridView::UIGridView(CGRect frame, UITableViewStyle style)
    : UIView(frame),
      m_columnHeaderBar(UIView::make<UIToolbar>()),
      m_seperator(UIView::make()),
      m_columnHeaderScrollView(UIView::make<UIScrollView>()),
      m_columnHeader(UIView::make<UIGridViewHeader>()),
      m_tableScrollView(UIView::make<UIScrollView>()),
      m_tableView(UIView::make<UITableView>(CGRect(), style)) {
    m_columnHeaderScrollView->setShowsHorizontalScrollIndicator(false);
    m_columnHeaderScrollView->setShowsVerticalScrollIndicator(false);
    m_tableScrollView->setShowsVerticalScrollIndicator(false);
    m_seperator->setBackgroundColor(tableSeparatorColor());
    m_seperator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_tableView->setClipsToBounds(false);
    // Keeps row margins from growing to the readable width on a wide table.
    m_tableView->setCellLayoutMarginsFollowReadableWidth(false);
}

UIGridView::~UIGridView() = default;

std::string UIGridView::className() const {
    return "UIGridView";
}

// Section 0, row 12 gives the prefix followed by ":0:12". With the index path in the identifier, a
// dequeued or kept cell always last served the same position, so its field views have a fair
// chance of still fitting.
std::string UIGridView::cellIdentifier(const IndexPath& indexPath) {
    return std::string(cellIdentifierPrefix) + ":" + std::to_string(indexPath.section) + ":" +
           std::to_string(indexPath.row);
}

// Runs once, however often it is called: create, reloadData and didMoveToSuperview all call it, so
// whichever comes first does the work.
void UIGridView::setUp() {
    if (m_isSetUp) return;
    m_isSetUp = true;
    // One object serves as delegate of the table and of both scrollers, which is why
    // scrollViewDidScroll has to tell them apart by address.
    auto self = std::static_pointer_cast<UIGridView>(sharedView());
    m_tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    m_columnHeaderScrollView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    m_tableScrollView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    m_columnHeader->setDataSource(std::static_pointer_cast<UIGridViewHeaderDataSource>(self));
    m_columnHeader->setDelegate(std::static_pointer_cast<UIGridViewHeaderDelegate>(self));
    m_columnHeader->setHeaderScrollView(m_columnHeaderScrollView);

    // The body goes in first so that the header bar and titles lie above it. The separator comes
    // last because it overlaps the first point of the body.
    addSubview(m_tableScrollView);
    addSubview(m_columnHeaderBar);
    addSubview(m_columnHeaderScrollView);
    m_columnHeaderScrollView->addSubview(m_columnHeader);
    m_tableScrollView->addSubview(m_tableView);
    addSubview(m_seperator);
    // The header builds itself empty at once.
    m_columnHeader->reloadData();

    for (UIView* view :
         {static_cast<UIView*>(m_columnHeaderBar.get()), static_cast<UIView*>(m_columnHeaderScrollView.get()),
          static_cast<UIView*>(m_tableScrollView.get()), static_cast<UIView*>(m_columnHeader.get()),
          static_cast<UIView*>(m_seperator.get()), static_cast<UIView*>(m_tableView.get())}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    auto& bar = *m_columnHeaderBar;
    auto& headerScroller = *m_columnHeaderScrollView;
    auto& header = *m_columnHeader;
    auto& bodyScroller = *m_tableScrollView;
    auto& table = *m_tableView;
    // The title row is as wide as its columns need and at least as wide as
    // the grid; the scrollers' content follows it (updateContentWidth).
    m_headerWidth = header.widthAnchor().constraintEqualToConstant(0);
    // The table is as wide as the title row, which gives both scrollers the same horizontal range.
    // It is only as high as its scroller, so rows scroll vertically inside the table and never in
    // the scroller around it. The title width starts at 0 and is filled in by updateContentWidth.
    activateConstraints(
        {horizontalEdgesEqual(bar, *this),
         edgesEqual(headerScroller, bar),
         verticalEdgesEqual(header, headerScroller),
         horizontalEdgesEqual(*m_seperator, *this),
         horizontalEdgesEqual(bodyScroller, *this),
         verticalEdgesEqual(table, bodyScroller),
         {bar.topAnchor().constraintEqualTo(topAnchor()),
          bar.heightAnchor().constraintEqualToConstant(UIGridViewHeader::height),
          header.leadingAnchor().constraintEqualTo(headerScroller.leadingAnchor()),
          header.heightAnchor().constraintEqualToConstant(UIGridViewHeader::height), m_headerWidth,
          m_seperator->topAnchor().constraintEqualTo(headerScroller.bottomAnchor()),
          m_seperator->heightAnchor().constraintEqualToConstant(1),
          bodyScroller.topAnchor().constraintEqualTo(headerScroller.bottomAnchor()),
          bodyScroller.bottomAnchor().constraintEqualTo(bottomAnchor()),
          table.leadingAnchor().constraintEqualTo(bodyScroller.leadingAnchor()),
          table.heightAnchor().constraintEqualTo(bodyScroller.heightAnchor()),
          table.widthAnchor().constraintEqualTo(header.widthAnchor())}});
}

// Adds the leading space, one title width per column and one gap between neighbours. Three columns
// need the leading space, three widths, two gaps and the 20 points at the end; a single column
// needs the leading space and one width. With no columns the result is 0 and the grid's own width
// decides.
CGFloat UIGridView::contentWidthNeeded() {
    const long columns = numberOfColumns(*m_columnHeader);
    if (columns < 1) return 0;
    const CGFloat titles = UIGridViewHeader::firstTitleLeading +
                           UIGridViewHeader::titleWidth * CGFloat(columns) +
                           UIGridViewHeader::titleGap * CGFloat(columns - 1);
    // The last of two or more titles keeps 20 points to the trailing edge.
    return columns >= 2 ? titles + 20 : titles;
}

void UIGridView::updateContentWidth() {
    if (!m_headerWidth) return;
    // A grid 1000 points wide whose columns need 700 gets 1000 and does not scroll sideways; one
    // whose columns need 1500 gets 1500.
    const CGFloat width = std::max(bounds().size.width, contentWidthNeeded());
    // Written only on a real change, so an unchanged width does not ask for another layout.
    if (m_headerWidth->constant() != width) m_headerWidth->setConstant(width);
    // The content height equals the scroller's own height, which leaves nothing to scroll
    // vertically.
    m_columnHeaderScrollView->setContentSize(CGSize(width, m_columnHeaderScrollView->bounds().size.height));
    m_tableScrollView->setContentSize(CGSize(width, m_tableScrollView->bounds().size.height));
}

void UIGridView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat before = m_headerWidth ? m_headerWidth->constant() : 0;
    updateContentWidth();
    // The first pass ran with the old title width. When it has changed, a second pass applies the
    // new one at once, so the rows placed next use final frames.
    if (m_headerWidth && m_headerWidth->constant() != before) UIView::layoutSubviews();
    rowsFollowGrid();
}

// Rows on screen keep their accessory and separator at the grid's edges;
// rows joining the table take them as they come in.
void UIGridView::rowsFollowGrid() {
    if (!m_isSetUp) return;
    for (const auto& cell : m_tableView->visibleCells()) {
        // The cast skips the plain cells that cellForRow hands out when there is no data source.
        if (auto* row = dynamic_cast<UIGridViewCell*>(cell.get())) row->followGrid();
    }
}

// Also sets up a grid that was made without create, as soon as it joins a superview.
void UIGridView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    setUp();
}

// --- Public operations ---------------------------------------------------------------------

void UIGridView::reloadData() {
    setUp();
    // Widen the title row first, so the header measures whole titles.
    updateContentWidth();
    // The header comes before the table, so widths it reports through didUpdateColumnWidths are
    // already stored when rows are built.
    m_columnHeader->reloadData();
    // Marks every existing row as out of date. If the number goes from 4 to 5, a row still holding
    // 4 is checked in cellForRow, while one that scrolls off and back without a reload holds 5 and
    // skips the check. It has to change before the table reloads.
    ++m_currentUUID;
    m_tableView->reloadData();
}

void UIGridView::setEditing(bool editing, bool animated) {
    m_isEditing = editing;
    m_columnHeader->setEditing(editing, animated);
    m_tableView->setEditing(editing, animated);
}

void UIGridView::updateSelectedCount(int selected, int total) {
    m_columnHeader->updateSelectedCount(selected, total);
}

void UIGridView::scrollToRow(const IndexPath& indexPath, UITableViewScrollPosition position, bool animated) {
    m_tableView->scrollToRow(indexPath, position, animated);
}

// Moves sideways only; the vertical position belongs to the inner table and stays as it is.
void UIGridView::scrollToStart() {
    CGFloat x = 0;
    if (appLayoutIsRightToLeft()) {
        // In a right-to-left layout the first column is at the right end: content of 1500 points
        // in a 1000-point view starts at 500. The lower limit of 0 covers content narrower than
        // the view.
        x = std::max<CGFloat>(
            0, m_tableScrollView->contentSize().width - m_tableScrollView->bounds().size.width);
    }
    m_tableScrollView->setContentOffset(CGPoint(x, 0), false);
}

// Splits the inset by direction. With top 10, left 20, bottom 30 and right 40, both horizontal
// scrollers get 20 and 40 and the table gets 10 and 30. The two scrollers must have equal insets,
// or copied offsets would no longer line up titles and values.
void UIGridView::setContentInset(UIEdgeInsets inset) {
    m_contentInset = inset;
    m_tableScrollView->setContentInset(UIEdgeInsets{0, inset.left, 0, inset.right});
    m_tableView->setContentInset(UIEdgeInsets{inset.top, 0, inset.bottom, 0});
    m_columnHeaderScrollView->setContentInset(UIEdgeInsets{0, inset.left, 0, inset.right});
}

void UIGridView::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    m_refreshControl = control;
    // Comes before the constraints, since the control has to be in the table's hierarchy before it
    // can be tied to the grid. Passing null removes the control and ends here.
    m_tableView->setRefreshControl(control);
    if (!control) return;
    control->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Centred on the grid and not on the table, which can be wider than the screen, so the spinner
    // stays in the middle while columns scroll.
    NSLayoutConstraint::activate({control->centerXAnchor().constraintEqualTo(centerXAnchor()),
                                  control->bottomAnchor().constraintEqualTo(m_tableView->topAnchor()),
                                  control->heightAnchor().constraintEqualToConstant(50)});
}

void UIGridView::tintColorDidChange() {
    UIView::tintColorDidChange();
    auto source = dataSource();
    // The theme is read now and copied into the queued work; a missing source or theme falls back
    // to the default one.
    const auto theme =
        (source ? source->getTheme() : std::nullopt).value_or(RIRavaRodidirov::ThemeInfo::default_());
    // A weak pointer keeps the queued work from extending the grid's life.
    std::weak_ptr<UIView> weak = sharedView();
    Dispatch::DispatchQueue::main().async(Base::weakCallback<UIGridView>(weak, [theme](UIGridView& self) {
        auto& bar = *self.m_columnHeaderBar;
        bar.setShadowImage(std::make_shared<UIImage>(CGSize(0, 0), 1), UIBarPosition::any);
        bar.setBackgroundImage(std::make_shared<UIImage>(CGSize(0, 0), 1), UIBarPosition::any,
                               UIBarMetrics::default_);
        // Looked up when the work runs, not when it was queued, so the translucency is the current
        // one. Without a navigation bar the header bar is opaque.
        auto navigation = self.navigationBar();
        bar.setTranslucent(navigation && navigation->isTranslucent());
        bar.setBarTintColor(theme.isSolidTheme() ? getThemeColour(theme, false)
                                                 : ColorConstants::background());
    }));
}

// --- Inner table ------------------------------------------------------------------------------

long UIGridView::numberOfSections(UITableView&) {
    auto source = dataSource();
    return source ? source->numberOfSections(*this) : 0;
}

long UIGridView::numberOfRows(UITableView&, long section) {
    auto source = dataSource();
    return source ? source->numberOfRows(*this, section) : 0;
}

std::shared_ptr<UITableViewCell> UIGridView::cellForRow(UITableView& table, const IndexPath& indexPath) {
    auto source = dataSource();
    // The table must be given a cell for each row it asks about, so an empty one stands in when
    // the data source is gone.
    if (!source) return std::make_shared<UITableViewCell>(UITableViewCellStyle::default_, std::string());
    const std::string identifier = cellIdentifier(indexPath);
    // Looks first in the table's own reuse pool, then among the kept rows, and makes a new cell
    // only when both have none for this index path.
    auto cell = std::dynamic_pointer_cast<UIGridViewCell>(table.dequeueReusableCell(identifier));
    if (!cell) cell = takeKeptRow(identifier);
    if (!cell) cell = UIView::make<UIGridViewCell>(UITableViewCellStyle::default_, identifier);

    auto self = std::static_pointer_cast<UIGridView>(sharedView());
    // Delegate, scroller and flags are set on every request, even for an up-to-date row, because
    // what the data source allows may have changed since.
    cell->setDelegate(std::static_pointer_cast<GridCellDelegate>(self));
    cell->setTableScrollView(m_tableScrollView);
    cell->setHasTapAction(source->hasTapAction(indexPath));
    cell->setHasLongPressActions(source->hasLongPressAction(indexPath));
    // Follows the flag set just above, which it reads back, and stays off while the cell is
    // editing.
    cell->longPressGestureRecognizer().setEnabled(!cell->isEditing() && cell->hasLongPressActions());
    cell->setHasOverflowActions(source->hasOverFlowAction(indexPath));
    cell->setAllowEditing(source->allowEditing(indexPath));
    cell->setShowSeperator(source->showSeperator(indexPath));

    if (cell->uuid() != m_currentUUID) {
        // Asked before the cell receives the new widths, since the answer depends on the widths
        // its present views were laid out with.
        const bool reuse = canReuseFieldViews(*cell, indexPath, *source);
        cell->setUuid(m_currentUUID);
        if (!reuse) {
            cell->setWidthArray(m_widthArray);
            const long columns = source->numberOfColumns(*this);
            std::vector<std::shared_ptr<UIView>> views;
            // A negative count is raised to 0, because converted to an unsigned size it would ask
            // for an enormous reserve.
            views.reserve(std::size_t(std::max(0L, columns)));
            for (long c = 0; c < columns; ++c)
                views.push_back(source->viewForEntity(*this, GridPath(indexPath, c)));
            cell->configure(std::move(views));
        }
    }
    // Runs for reused and new views alike, so reused ones also show the current record.
    configurePass(*cell, indexPath);
    // Follows the configure pass, so it works on the fields as the delegate left them.
    cell->nameFromFields();
    return cell;
}

// All or nothing: a single column the data source refuses causes the whole row to be rebuilt. The
// column count and widths are compared first, before any view is looked up by column number.
bool UIGridView::canReuseFieldViews(const UIGridViewCell& cell, const IndexPath& indexPath,
                                    UIGridViewDataSource& source) {
    const long columns = source.numberOfColumns(*this);
    if (columns < 1 || !cell.hasFieldViews(std::size_t(columns), m_widthArray)) return false;
    const auto& views = cell.fieldViews();
    for (long c = 0; c < columns; ++c) {
        if (!source.canReuseViewForEntity(*this, *views[std::size_t(c)], GridPath(indexPath, c)))
            return false;
    }
    return true;
}

// Lets the delegate fill each field view in column order. It goes by the views the cell has, not
// by the data source's count, so the index stays in range. Without a delegate the views stay as
// the data source made them.
void UIGridView::configurePass(UIGridViewCell& cell, const IndexPath& indexPath) {
    auto owner = delegate();
    if (!owner) return;
    const auto& views = cell.fieldViews();
    for (std::size_t c = 0; c < views.size(); ++c)
        owner->configure(*this, *views[c], GridPath(indexPath, long(c)));
}

void UIGridView::willDisplayCell(UITableView& table, UITableViewCell&, const IndexPath&) {
    // Remembered for keepRow, which may find no visible rows at all during a reload.
    m_lastVisibleRows = table.indexPathsForVisibleRows().size();
}

void UIGridView::didEndDisplayingCell(UITableView&, UITableViewCell& cell, const IndexPath&) {
    if (auto row = std::dynamic_pointer_cast<UIGridViewCell>(cell.sharedView())) keepRow(row);
}

// The list holds rows in the order they left the screen, oldest first, and the map finds a row's
// place in it by identifier. Both must change together, or the map would point at an erased entry.
void UIGridView::keepRow(const std::shared_ptr<UIGridViewCell>& cell) {
    const std::string& identifier = cell->reuseIdentifier();
    if (auto found = m_keptByIdentifier.find(identifier); found != m_keptByIdentifier.end()) {
        // A row with the same identifier is replaced, and the newcomer joins at the back as the
        // most recent. The list entry goes first because its position is read from the map entry.
        m_keptRows.erase(found->second);
        m_keptByIdentifier.erase(found);
    }
    m_keptRows.push_back(cell);
    m_keptByIdentifier[identifier] = std::prev(m_keptRows.end());
    // Bounded by what is on screen (by what was, while a reload has taken
    // every row off): rows scrolled far away are rebuilt when they return.
    std::size_t visible = m_tableView->indexPathsForVisibleRows().size();
    if (visible == 0) visible = m_lastVisibleRows;
    // Twice the visible rows, but at least 8: ten on screen allow 20 kept rows, three allow 8.
    const std::size_t bound = std::max<std::size_t>(2 * visible, 8);
    while (m_keptRows.size() > bound) {
        // The map entry goes first, while the front row is still there to give its identifier.
        m_keptByIdentifier.erase(m_keptRows.front()->reuseIdentifier());
        m_keptRows.pop_front();
    }
}

std::shared_ptr<UIGridViewCell> UIGridView::takeKeptRow(const std::string& identifier) {
    auto found = m_keptByIdentifier.find(identifier);
    if (found == m_keptByIdentifier.end()) return nullptr;
    // Copied out before the erase, which could otherwise drop the last reference to the cell. A
    // taken row leaves both containers, so it is not handed out twice from here.
    auto cell = *found->second;
    m_keptRows.erase(found->second);
    m_keptByIdentifier.erase(found);
    return cell;
}

std::shared_ptr<UIView> UIGridView::viewForHeader(UITableView&, long section) {
    auto owner = delegate();
    return owner ? owner->viewForHeader(*this, section) : nullptr;
}

CGFloat UIGridView::heightForHeader(UITableView&, long section) {
    auto owner = delegate();
    // Without a delegate the table sizes headers from their own layout.
    return owner ? owner->heightForHeader(*this, section) : UITableView::automaticDimension;
}

CGFloat UIGridView::estimatedHeightForHeader(UITableView&, long section) {
    auto owner = delegate();
    return owner ? owner->estimatedHeightForHeader(*this, section) : 40;
}

bool UIGridView::shouldHighlightRow(UITableView&, const IndexPath& indexPath) {
    auto owner = delegate();
    return owner ? owner->shouldHighlightRow(*this, indexPath) : true;
}

std::optional<IndexPath> UIGridView::willSelectRow(UITableView&, const IndexPath& indexPath) {
    auto owner = delegate();
    // To the table, no index path means the row is not selected, so nothing can be selected
    // without a delegate.
    return owner ? owner->willSelectRow(*this, indexPath) : std::nullopt;
}

void UIGridView::didSelectRow(UITableView&, const IndexPath& indexPath) {
    if (auto owner = delegate()) owner->didSelectRow(*this, indexPath);
}

void UIGridView::didDeselectRow(UITableView&, const IndexPath& indexPath) {
    if (auto owner = delegate()) owner->didDeselectRow(*this, indexPath);
}

CGFloat UIGridView::heightForRow(UITableView&, const IndexPath& indexPath) {
    auto owner = delegate();
    return owner ? owner->heightForRow(*this, indexPath) : UITableView::automaticDimension;
}

CGFloat UIGridView::estimatedHeightForRow(UITableView&, const IndexPath& indexPath) {
    auto owner = delegate();
    // An estimate only sizes the scrollable range until the row's real height is known.
    return owner ? owner->estimatedHeightForRow(*this, indexPath) : 100;
}

// Keeps titles and values in step: dragging the body to x = 240 moves the titles to 240, and the
// other way round. Only x is copied, and each scroller keeps its own y.
void UIGridView::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView == m_columnHeaderScrollView.get()) {
        m_tableScrollView->setContentOffset(
            CGPoint(m_columnHeaderScrollView->contentOffset().x, m_tableScrollView->contentOffset().y));
    } else if (&scrollView == m_tableScrollView.get()) {
        m_columnHeaderScrollView->setContentOffset(
            CGPoint(m_tableScrollView->contentOffset().x, m_columnHeaderScrollView->contentOffset().y));
        // The rows have moved sideways under the grid, so their accessories and separators have to
        // be brought back to its edges.
        rowsFollowGrid();
    } else if (&scrollView == m_tableView.get() && scrollView.contentOffset().x != m_tableViewOffsetX) {
        // The last x is remembered so that ordinary vertical scrolling does not go through every
        // visible row.
        m_tableViewOffsetX = scrollView.contentOffset().x;
        rowsFollowGrid();
    }
    // Reported for all three scrollers, but always with the inner table as the argument.
    if (auto owner = delegate()) owner->gridViewTableViewDidScroll(*m_tableView);
}

// --- Header -------------------------------------------------------------------------------------

long UIGridView::numberOfColumns(UIGridViewHeader&) {
    auto source = dataSource();
    return source ? source->numberOfColumns(*this) : 0;
}

ColumnInfo UIGridView::columnInfo(UIGridViewHeader&, long index) {
    auto source = dataSource();
    // A default entry answers when the data source is gone.
    return source ? source->columnInfo(*this, index) : ColumnInfo{};
}

std::optional<RIRavaRodidirov::ThemeInfo> UIGridView::theme() {
    auto source = dataSource();
    return source ? source->getTheme() : std::nullopt;
}

void UIGridView::didTapShowHide(UIGridViewHeader&, UIButton& button) {
    if (auto owner = delegate()) owner->didTapShowHide(*this, button);
}

void UIGridView::didTapSelectAll(UIGridViewHeader&, UIButton& button) {
    if (auto owner = delegate()) owner->didTapSelectAll(*this, button);
}

void UIGridView::didTapDeSelectAll(UIGridViewHeader&, UIButton& button) {
    if (auto owner = delegate()) owner->didTapDeSelectAll(*this, button);
}

void UIGridView::didSelectColumn(UIGridViewHeader&, UIView& view, long index) {
    // A title partly past the grid's edge comes into view first, rows with
    // it, so its menu points at the title a person sees.
    auto& headerScroller = *m_columnHeaderScrollView;
    // The title's bounds are converted to the scroller's coordinates, as scrollRectToVisible
    // expects. Without animation the move is finished before the delegate receives the view.
    headerScroller.scrollRectToVisible(view.convert(view.bounds(), &headerScroller), false);
    if (auto owner = delegate()) owner->didSelectColumn(*this, view, index);
}

void UIGridView::didUpdateColumnWidths(UIGridViewHeader&, const std::vector<CGFloat>& widths) {
    // Only stored: rows already built take the new widths when cellForRow next meets them with an
    // older generation number.
    m_widthArray = widths;
}

// --- Rows -----------------------------------------------------------------------------------------

void UIGridView::didLongPressCell(UIGridViewCell& cell) {
    // The position is looked up at the moment of the press, as rows may have moved since the cell
    // was filled. A cell no longer in the table has none, and the press is dropped.
    auto indexPath = m_tableView->indexPathForCell(cell);
    if (!indexPath) return;
    if (auto owner = delegate()) owner->didLongPressCell(*indexPath);
}

void UIGridView::overFlowMenuTappedOnCell(UIGridViewCell& cell, UIView& sender) {
    auto indexPath = m_tableView->indexPathForCell(cell);
    // A button tapped on a row that has just left the table is ignored, as there is no index path
    // to report.
    if (!indexPath) return;
    if (auto owner = delegate()) owner->overFlowMenuTappedOnCell(*indexPath, sender);
}

void UIGridView::reconfigureFieldViews(UIGridViewCell& cell) {
    // Repeats only the delegate's pass over the existing views; nothing is rebuilt and the
    // generation stays the same. A cell outside the table is left alone.
    if (auto indexPath = m_tableView->indexPathForCell(cell)) configurePass(cell, *indexPath);
}

}  // namespace plexora
