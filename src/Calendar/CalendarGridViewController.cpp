#include "Calendar/CalendarGridViewController.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/DayView/CalendarDayViewCell.h"
#include "Calendar/MonthView/CalendarMonthViewCell.h"
#include "Calendar/Shared/CalendarConstants.h"
#include "Calendar/WeekView/CalendarWeekViewCell.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIColor.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace CalendarCore = RIRavaRodidirov::Reports;

namespace {
constexpr CGFloat calendarGridGap = 20;
}  // namespace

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
}

void CalendarGridViewController::refresh() {
    if (!m_collectionView) return;
    m_collectionView->reloadData();
    m_opensAtFirstVisit = true;
}

std::optional<CGFloat> CalendarGridViewController::firstVisitOffset() {
    auto input = m_inputProtocol.lock();
    if (!input || input->calendarViewType() != CalendarViewType::Day || input->containsExpandedView())
        return std::nullopt;
    std::optional<CGFloat> earliest;
    for (int item = 0; item < input->numberOfItems(); ++item) {
        const auto model = input->viewModel(item);
        const auto* day = std::get_if<DayViewModel>(&model);
        if (!day || !day->eventsViewModel || day->eventsViewModel->empty()) continue;
        const auto attributes = m_collectionView->layoutAttributesForItem(Foundation::IndexPath(item, 0));
        if (!attributes) continue;
        const auto start = day->eventsViewModel->front().startTime;
        const CGFloat y = attributes->frame.minY() + CalendarConstants::groupHeaderHeight +
                          DayViewConstants::heightBetweenHours * CGFloat(CalendarCore::hour(start)) +
                          CGFloat(CalendarCore::minute(start));
        if (!earliest || y < *earliest) earliest = y;
    }
    return earliest;
}

void CalendarGridViewController::openAtFirstVisit() {
    if (!m_opensAtFirstVisit || !m_collectionView || m_collectionView->bounds().isEmpty()) return;
    m_collectionView->layoutIfNeeded();
    auto input = m_inputProtocol.lock();
    // Until the groups have come there is nothing to open at.
    if (!input || input->numberOfItems() == 0 || m_collectionView->contentSize().height <= 0) return;
    m_opensAtFirstVisit = false;
    const auto offset = firstVisitOffset();
    if (!offset) return;
    // Not past the grid's end: the last days stay filled to the bottom.
    const CGFloat bottom = std::max<CGFloat>(m_collectionView->minimumContentOffset().y,
                                             m_collectionView->contentSize().height +
                                                 m_collectionView->adjustedContentInset().bottom -
                                                 m_collectionView->bounds().height());
    const CGFloat y = std::clamp(*offset, m_collectionView->minimumContentOffset().y, bottom);
    m_collectionView->setContentOffset({m_collectionView->contentOffset().x, y}, false);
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
    // The grid lays its cells out once it has its size: then it can open at its first visit.
    if (m_opensAtFirstVisit && !m_openScheduled) {
        m_openScheduled = true;
        Dispatch::DispatchQueue::main().async(Base::weakCallback<CalendarGridViewController>(
            weakController(), [](CalendarGridViewController& self) {
                self.m_openScheduled = false;
                self.openAtFirstVisit();
            }));
    }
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
    collectionView.scrollToItem(indexPath, UICollectionViewScrollPosition::top, true);
}

CGSize CalendarGridViewController::sizeForItem(UICollectionView& collectionView, UICollectionViewFlowLayout&,
                                               const Foundation::IndexPath& indexPath) {
    auto input = m_inputProtocol.lock();
    if (!input) return {};
    const int perRow = std::max(1, std::min(int(input->numberOfItems()), input->maxNumberOfItemsPerRow()));
    const CGFloat gaps = isPadIdiom() ? calendarGridGap * CGFloat(perRow + 1) : 0;
    const CGFloat width = std::max<CGFloat>(0, collectionView.bounds().width() - gaps) / perRow;
    const bool expanded = m_expandedItem == indexPath.item();
    return {width, expanded ? input->expandedViewHeight() : input->contentViewHeight()};
}

}  // namespace plexora
