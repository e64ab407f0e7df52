#include "Calendar/CalendarGridViewController.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/DayView/CalendarDayViewCell.h"
#include "Calendar/MonthView/CalendarMonthViewCell.h"
#include "Calendar/WeekView/CalendarWeekViewCell.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIColor.h"

namespace plexora {

using namespace UIKit;

CalendarGridViewController::CalendarGridViewController() = default;

CalendarGridViewController::~CalendarGridViewController() = default;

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
    m_collectionView = UIView::make<UICollectionView>(CGRect{}, layout);
    m_collectionView->setBackgroundColor(UIColor::clear());
    m_collectionView->registerCell<CalendarMonthViewCell>(monthCellIdentifier);
    m_collectionView->registerCell<CalendarWeekViewCell>(weekCellIdentifier);
    m_collectionView->registerCell<CalendarDayViewCell>(dayCellIdentifier);
    m_collectionView->setAccessibilityIdentifier("Calendar Group Grid");
    view()->addSubview(m_collectionView);
    fillSuperView(*m_collectionView);
    auto self = std::dynamic_pointer_cast<CalendarGridViewController>(sharedController());
    m_collectionView->setDataSource(self);
    m_collectionView->setDelegate(self);
}

void CalendarGridViewController::refresh() {
    if (m_collectionView) m_collectionView->reloadData();
}

void CalendarGridViewController::collapseCell() {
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
        grid->setDelegate(m_delegate);
        grid->setViewModel(m_expandedItem == indexPath.item() ? input->expandedViewModel(item)
                                                              : input->viewModel(item));
    }
    return cell;
}

void CalendarGridViewController::didSelectItem(UICollectionView&, const Foundation::IndexPath& indexPath) {
    auto input = m_inputProtocol.lock();
    if (!input || !input->containsExpandedView() || m_expandedItem == indexPath.item()) return;
    m_expandedItem = indexPath.item();
    refresh();
}

CGSize CalendarGridViewController::sizeForItem(UICollectionView& collectionView, UICollectionViewFlowLayout&,
                                               const Foundation::IndexPath& indexPath) {
    auto input = m_inputProtocol.lock();
    if (!input) return {};
    const int perRow = std::max(1, input->maxNumberOfItemsPerRow());
    const CGFloat width = collectionView.bounds().width() / perRow;
    const bool expanded = m_expandedItem == indexPath.item();
    return {width, expanded ? input->expandedViewHeight() : input->contentViewHeight()};
}

}  // namespace plexora
