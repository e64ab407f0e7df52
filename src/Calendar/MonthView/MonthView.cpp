/*
 * Draws a month's day cells in a collection view and passes taps and long presses through a
 * presenter to a weakly held delegate. refreshUI hands one data source to the view, its flow
 * layout and its presenter, which each keep a copy, so new data has to come in through it to keep
 * the three in step. The chosen day lives in m_viewDate: cellForItem draws the disc from it, and
 * markSelectedDay brings the collection's own selection in line with it.
 */
#include "Calendar/MonthView/MonthView.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/MonthView/MonthViewCell.h"
#include "Calendar/MonthView/WeekDaysRowView.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+ListSource.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;
namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

MonthPresenterProtocol::~MonthPresenterProtocol() = default;
MonthViewProtocol::~MonthViewProtocol() = default;

MonthView::MonthView(const MonthDataSource& dataSource)
    : UIView(CGRect{}),
      m_dataSource(dataSource),
      m_flowLayout(std::make_shared<MonthFlowLayout>()),
      m_collectionView(UIView::make<UICollectionView>(CGRect{}, m_flowLayout)) {
    m_flowLayout->dataSource = dataSource;
    m_flowLayout->invalidateLayout();
    m_collectionView->setBackgroundColor(UIColor::clear());
    m_collectionView->setScrollEnabled(false);
    // Both kinds are registered before the first reload, because the collection can only dequeue
    // what it has been told how to make.
    m_collectionView->registerSupplementaryView<MonthWeekHeader>(UICollectionElementKindSectionHeader,
                                                                 MonthWeekHeader::reuseIdentifier);
    m_collectionView->registerCell<MonthViewCell>(MonthViewCell::reuseIdentifier);
    addSubview(m_collectionView);
    fillSafeArea(*m_collectionView);
}

MonthView::~MonthView() = default;

void MonthView::refreshUI(const MonthDataSource& dataSource) {
    m_dataSource = dataSource;
    // Repeated in layoutSubviews, so a view that is laid out before its first refresh is served
    // too.
    serveAsListSource(*this, *m_collectionView);
    m_collectionView->reloadData();
    m_flowLayout->dataSource = dataSource;
    m_flowLayout->invalidateLayout();
    // m_viewDate outlives the refresh, so the same day is selected again if the new grid holds it,
    // and nothing is selected if it does not.
    markSelectedDay();
    if (m_presenter) m_presenter->setDataSource(dataSource);
}

void MonthView::layoutSubviews() {
    serveAsListSource(*this, *m_collectionView);
    UIView::layoutSubviews();
}

// Moves the mark without telling the presenter. The reload is needed because the disc is drawn
// only when cellForItem sets a cell up.
void MonthView::highlightFirstDateOfMonth() {
    m_viewDate = Dates::firstDateOfMonth(m_dataSource.viewModel.viewDate);
    m_collectionView->reloadData();
    markSelectedDay();
}

// The date is reported even when the grid does not hold it, since only markSelectedDay looks it
// up.
void MonthView::selectDate(Foundation::Date date) {
    m_viewDate = date;
    markSelectedDay();
    if (m_presenter) m_presenter->monthDidSelect(date, UIView::make());
}

// The list keeps the day drawn with the disc as its selected item, so the
// day reads as chosen and a reload does not lose it.
void MonthView::markSelectedDay() {
    auto& collection = *m_collectionView;
    // Cleared before the early return below, so a grouped month, or one without a chosen day, ends
    // with no selected item.
    for (const auto& path : collection.indexPathsForSelectedItems()) collection.deselectItem(path, false);
    if (!m_viewDate || m_dataSource.viewModel.isGrouped) return;
    const auto& dates = m_dataSource.viewModel.viewDates;
    for (std::size_t i = 0; i < dates.size(); ++i)
        if (RIRavaRodidirov::Reports::isInSameDay(*m_viewDate, dates[i])) {
            // The position in viewDates is the item number in the single section: index 10 is the
            // fourth cell of the second row. Selecting from code does not call didSelectItem, so
            // this cannot loop.
            collection.selectItem(Foundation::IndexPath::forItem(long(i), 0), false,
                                  UICollectionViewScrollPosition::none);
            return;
        }
}

// Gives no date for an item outside the grid; with 42 dates, items 0 to 41 have one and 42 has
// none.
std::optional<Foundation::Date> MonthView::dateAt(const Foundation::IndexPath& indexPath) const {
    const auto& dates = m_dataSource.viewModel.viewDates;
    if (indexPath.item() < 0 || std::size_t(indexPath.item()) >= dates.size()) return std::nullopt;
    return dates[std::size_t(indexPath.item())];
}

long MonthView::numberOfItems(UICollectionView&, long) {
    return long(m_dataSource.viewModel.viewDates.size());
}

std::shared_ptr<UICollectionViewCell> MonthView::cellForItem(UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) {
    auto cell = collectionView.dequeue<MonthViewCell>(indexPath);
    const auto& model = m_dataSource.viewModel;
    // A reused cell still carries the flags of the day it showed before, so they are reset before
    // the new day is applied.
    cell->allowSelection = !model.isGrouped;
    cell->isSelectedCell = false;
    cell->refreshView();
    cell->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    const auto date = dateAt(indexPath);
    if (!date) return cell;
    // The view owns the collection and so its cells; a strong reference in the callback would
    // close a cycle. The date is captured by value, so each setup of a cell replaces the day it
    // reports.
    auto weak = weakAs<MonthView>();
    const Foundation::Date pressed = *date;
    cell->onLongPressCompletion = [weak, pressed] {
        if (auto self = weak.lock(); self && self->m_presenter) self->m_presenter->monthDidLongPress(pressed);
    };
    cell->setDate(*date);
    // The grid's middle date decides its month.
    const auto& middle = model.viewDates[(model.viewDates.size() - 1) / 2];
    // With 42 dates the middle index is 41 / 2 = 20; if the 1st sits at index 3, that is the 18th,
    // well inside the month. The list cannot be empty here, as dateAt has found a date in it.
    cell->isDisabled = !Dates::isInSameMonth(*date, middle);
    // Asked for again because the date and isDisabled have changed since refreshView ran above.
    cell->dateLabel().setTextColor(cell->updatedDateColor());
    cell->showDot = m_dataSource.containsEvent(*date);
    cell->dottedLabel().setHidden(!cell->showDot);
    if (cell->showDot) cell->dottedLabel().setBackgroundColor(cell->updatedDottedColor());
    // Comes last, so that refreshView turns number and dot white over the colours just set. In a
    // grouped month allowSelection is off and the plain colours stay.
    if (m_viewDate && RIRavaRodidirov::Reports::isInSameDay(*m_viewDate, *date)) {
        cell->isSelectedCell = true;
        cell->refreshView();
    }
    return cell;
}

std::shared_ptr<UICollectionReusableView> MonthView::viewForSupplementaryElement(
    UICollectionView& collectionView, const std::string& kind, const Foundation::IndexPath& indexPath) {
    return MonthWeekHeader::dequeue(collectionView, kind, indexPath, m_dataSource.headerDataSource);
}

void MonthView::didSelectItem(UICollectionView& collectionView, const Foundation::IndexPath& indexPath) {
    const auto date = dateAt(indexPath);
    if (!date) return;
    // Fetched before the reload below, which drops the visible cells; it is the source view handed
    // to the presenter. Without a cell the tap changes nothing.
    auto cell = std::dynamic_pointer_cast<MonthViewCell>(collectionView.cellForItem(indexPath));
    if (!cell) return;
    m_viewDate = *date;
    if (!m_dataSource.viewModel.isGrouped) collectionView.reloadData();
    markSelectedDay();
    if (m_presenter) m_presenter->monthDidSelect(*date, cell);
}

// --- The module --------------------------------------------------------------------------------

std::shared_ptr<MonthView> MonthRouter::createModule(const MonthViewModel& viewModel,
                                                     const std::weak_ptr<MonthViewDelegate>& delegate) {
    auto router = std::make_shared<MonthRouter>();
    MonthDataSource dataSource(viewModel);
    auto view = UIView::make<MonthView>(dataSource);
    view->setPresenter(std::make_shared<MonthPresenter>(router, delegate));
    // Follows setPresenter, because refreshUI is what gives the presenter its data; in the other
    // order groupName would find none.
    view->refreshUI(dataSource);
    return view;
}

MonthPresenter::MonthPresenter(std::shared_ptr<MonthRouter> router, std::weak_ptr<MonthViewDelegate> delegate)
    : m_router(std::move(router)), m_delegate(std::move(delegate)) {}

MonthPresenter::~MonthPresenter() = default;

// None stands both for a presenter without data and for a month without a group.
std::optional<std::string> MonthPresenter::groupName() const {
    if (!m_dataSource || !m_dataSource->viewModel.groupModel) return std::nullopt;
    return m_dataSource->viewModel.groupModel->groupName;
}

// Once the delegate is gone the event is dropped silently.
void MonthPresenter::monthDidSelect(Foundation::Date date, const std::shared_ptr<UIView>& sourceView) {
    if (auto delegate = m_delegate.lock()) delegate->monthDidSelect(date, groupName(), sourceView);
}

void MonthPresenter::monthDidLongPress(Foundation::Date date) {
    if (auto delegate = m_delegate.lock()) delegate->monthDidLongPress(date, groupName());
}

}  // namespace plexora
