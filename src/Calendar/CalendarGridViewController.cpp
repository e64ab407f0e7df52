/*
 * Fills one collection cell per group from the input protocol, which is asked again at each
 * reload. Which group is open is kept only in m_expandedItem: a tap or collapseCell changes it and
 * then calls refresh, after which cellForItem picks the expanded or plain model and sizeForItem
 * the matching height. The input and the delegate are held weakly, and without an input the grid
 * has no items.
 */
#include "Calendar/CalendarGridViewController.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/DayView/CalendarDayViewCell.h"
#include "Calendar/MonthView/CalendarMonthViewCell.h"
#include "Calendar/WeekView/CalendarWeekViewCell.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIColor.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

namespace {
constexpr CGFloat calendarGridGap = 20;
}  // namespace

CalendarGridViewController::CalendarGridViewController() = default;

CalendarGridViewController::~CalendarGridViewController() = default;

// One identifier serves the whole grid, since all groups share the input's view type. Each value
// returned here must be registered in viewDidLoad.
std::string CalendarGridViewController::cellIdentifier() const {
    auto input = m_inputProtocol.lock();
    switch (input ? input->calendarViewType() : CalendarViewType::Month) {
        case CalendarViewType::Month: return monthCellIdentifier;
        case CalendarViewType::Week: return weekCellIdentifier;
        case CalendarViewType::Day: return dayCellIdentifier;
    }
    return monthCellIdentifier;
}

void CalendarGridViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::vertical);
    // 20-point gaps between the rows, and on tablets around each calendar too.
    const CGFloat side = isPadIdiom() ? calendarGridGap : 0;
    layout->setMinimumLineSpacing(calendarGridGap);
    layout->setMinimumInteritemSpacing(side);
    layout->setSectionInset({calendarGridGap, side, calendarGridGap, side});
    m_collectionView = UIView::make<UICollectionView>(CGRect{}, layout);
    m_collectionView->setBackgroundColor(UIColor::clear());
    m_collectionView->registerCell<CalendarMonthViewCell>(monthCellIdentifier);
    m_collectionView->registerCell<CalendarWeekViewCell>(weekCellIdentifier);
    m_collectionView->registerCell<CalendarDayViewCell>(dayCellIdentifier);
    m_collectionView->setAccessibilityIdentifier("Calendar Group Grid");
    view()->addSubview(m_collectionView);
    fillSuperView(*m_collectionView);
    auto self = sharedAs<CalendarGridViewController>();
    m_collectionView->setDataSource(self);
    m_collectionView->setDelegate(self);
    // Also settles whether cells can be selected, which an earlier refresh could not do without a
    // collection view.
    refresh();
}

void CalendarGridViewController::refresh() {
    // A refresh may come before the view is loaded; viewDidLoad then makes up for it.
    if (!m_collectionView) return;
    // Only a day that expands answers a selection; elsewhere a cell offers none.
    auto input = m_inputProtocol.lock();
    m_collectionView->setAllowsSelection(input && input->containsExpandedView());
    m_collectionView->reloadData();
}

void CalendarGridViewController::collapseCell() {
    // Cleared before the reload, because the cells and their heights are chosen from it.
    m_expandedItem.reset();
    refresh();
}

long CalendarGridViewController::numberOfItems(UICollectionView&, long) {
    auto input = m_inputProtocol.lock();
    return input ? input->numberOfItems() : 0;
}

std::shared_ptr<UICollectionViewCell> CalendarGridViewController::cellForItem(UICollectionView& collectionView,
                                                                            const Foundation::IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(cellIdentifier(), indexPath);
    cell->layer().setBorderWidth(0.5);
    cell->layer().setBorderColor(UIColor::separator());
    auto input = m_inputProtocol.lock();
    if (auto* grid = dynamic_cast<CalendarGridCellProtocol*>(cell.get()); grid && input) {
        const int item = int(indexPath.item());
        // The delegate goes first: the first model makes the cell build its hosted view with
        // whatever delegate it holds at that moment, and that view is built only once.
        grid->setDelegate(m_delegate);
        grid->setViewModel(m_expandedItem == indexPath.item() ? input->expandedViewModel(item)
                                                              : input->viewModel(item));
    }
    return cell;
}

void CalendarGridViewController::didSelectItem(UICollectionView& collectionView,
                                               const Foundation::IndexPath& indexPath) {
    auto input = m_inputProtocol.lock();
    if (!input || !input->containsExpandedView()) return;
    // A second tap on the open group closes it again.
    if (m_expandedItem == indexPath.item()) {
        m_expandedItem.reset();
    } else {
        m_expandedItem = indexPath.item();
    }
    refresh();
    // Runs after the reload and on closing as well as opening, so the tapped group ends up at the
    // top either way.
    collectionView.scrollToItem(indexPath, UICollectionViewScrollPosition::top, true);
}

CGSize CalendarGridViewController::sizeForItem(UICollectionView& collectionView, UICollectionViewFlowLayout&,
                                               const Foundation::IndexPath& indexPath) {
    auto input = m_inputProtocol.lock();
    if (!input) return {};
    // At least 1, so an empty grid does not divide by zero. With a maximum of 2, five groups give
    // 2 per row, while a single group gives 1 and takes the full width.
    const int perRow = std::max(1, std::min(int(input->numberOfItems()), input->maxNumberOfItemsPerRow()));
    // Counts the gaps between the cells plus both side insets, matching the layout set in
    // viewDidLoad. On a tablet 820 points wide with 2 per row, that is 20 * 3 = 60, leaving (820 -
    // 60) / 2 = 380 for each cell.
    const CGFloat gaps = isPadIdiom() ? calendarGridGap * CGFloat(perRow + 1) : 0;
    // Clamped because a collection view not yet laid out can be narrower than its gaps, which
    // would give a negative width.
    const CGFloat width = std::max<CGFloat>(0, collectionView.bounds().width() - gaps) / perRow;
    const bool expanded = m_expandedItem == indexPath.item();
    return {width, expanded ? input->expandedViewHeight() : input->contentViewHeight()};
}

}  // namespace plexora
