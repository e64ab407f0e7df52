/*
 * Draws the weekday names above a month as a seven-item collection view that does not scroll, with
 * an optional group title as its section header. A new source goes through setDataSource, which
 * keeps one copy for filling the cells and gives the layout another for sizing them, so the two
 * have to be replaced together. The row becomes the collection view's data source only after
 * construction, on the first new source or the first layout pass. Month collections get the same
 * row wrapped in a reusable section header.
 */
#include "Calendar/MonthView/WeekDaysRowView.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;
namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

namespace {

UIColor weekRowLabelColor() {
    return ColorConstants::label().value_or(UIColor::black());
}

}  // namespace

// --- Weekday cell ------------------------------------------------------------------------------

MonthWeekHeaderCell::MonthWeekHeaderCell(std::string reuseIdentifier)
    : UICollectionViewCell(std::move(reuseIdentifier)), m_titleView(UIView::make<UIButton>()) {
    m_titleView->setTitleColor(weekRowLabelColor());
    if (auto* label = m_titleView->titleLabel())
        label->setFont(
            FontManager::shared().customFont(MonthViewConstants::weekDayFontSize, UIFontWeight::regular));
    // The button serves only for its content alignment and insets; it takes no touches.
    m_titleView->setUserInteractionEnabled(false);
    addSubview(m_titleView);
    fillSuperView(*m_titleView);
}

MonthWeekHeaderCell::~MonthWeekHeaderCell() = default;

// Cells are reused, so each branch sets both the content alignment and the insets, and nothing of
// an earlier alignment is left in them.
void MonthWeekHeaderCell::setAlignment(NSTextAlignment alignment) {
    m_alignment = alignment;
    if (alignment == NSTextAlignment::right) {
        // On the side the day numbers below stand, the trailing one: the
        // left when reading right to left.
        m_titleView->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::trailing);
        m_titleView->setTitleEdgeInsets({0, 10, 0, 10});
    } else {
        m_titleView->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::center);
        if (auto* label = m_titleView->titleLabel()) label->setTextAlignment(alignment);
        // Clears the 10-point side insets a right-aligned use of this cell may have left, which
        // would narrow the room for a centred name.
        m_titleView->setTitleEdgeInsets({});
    }
}

// --- Group title -------------------------------------------------------------------------------

MonthWeekHeaderTitleView::MonthWeekHeaderTitleView(std::string reuseIdentifier)
    : UICollectionReusableView(std::move(reuseIdentifier)), m_titleLabel(UIView::make<UIButton>()) {
    m_titleLabel->setTitleEdgeInsets({0, 10, 0, 10});
    m_titleLabel->setBackgroundColor(CalendarConstants::groupHeaderBG());
    m_titleLabel->setTitleColor(weekRowLabelColor());
    if (auto* label = m_titleLabel->titleLabel())
        label->setFont(
            FontManager::shared().customFont(CalendarConstants::groupHeaderFontSize, UIFontWeight::semibold));
    addSubview(m_titleLabel);
    fillSafeArea(*m_titleLabel);
    addBorder(*m_titleLabel, UIRectEdge::bottom, UIColor::separator(), 0.5);
}

MonthWeekHeaderTitleView::~MonthWeekHeaderTitleView() = default;

void MonthWeekHeaderTitleView::setTitle(std::optional<std::string> title) {
    m_titleLabel->setTitle(std::move(title));
}

// --- Layout ------------------------------------------------------------------------------------

void MonthWeekCollectionViewFlowLayout::prepare() {
    // Each setter invalidates the layout: set only what changed, or the
    // layout would ask for itself again for ever.
    if (minimumLineSpacing() != 0) setMinimumLineSpacing(0);
    if (minimumInteritemSpacing() != 0) setMinimumInteritemSpacing(0);
    // Sizes are worked out from the collection view's present bounds on each pass, so a rotation
    // or resize is picked up here.
    const auto cell = cellSize();
    if (itemSize().width != cell.width || itemSize().height != cell.height) setItemSize(cell);
    const auto header = headerSize();
    if (headerReferenceSize().width != header.width || headerReferenceSize().height != header.height)
        setHeaderReferenceSize(header);
    // The base class lays out from the properties set above, so it has to run after them.
    UICollectionViewFlowLayout::prepare();
}

namespace {

// The area inside the content insets. A layout not yet attached to a collection view gets a zero
// size.
CGSize weekRowContentSize(const UICollectionView* collectionView) {
    if (!collectionView) return {};
    const auto bounds = collectionView->bounds();
    const auto inset = collectionView->contentInset();
    return {bounds.width() - inset.left - inset.right, bounds.height() - inset.top - inset.bottom};
}

}  // namespace

// Zero when there is no source or the week header is off. Otherwise the cells fill the height left
// under the group title: a row 86 high with a group gives 86 - 40 = 46.
CGSize MonthWeekCollectionViewFlowLayout::cellSize() const {
    if (!weekHeaderDataSource || !weekHeaderDataSource->viewModel.containsWeekHeader) return {};
    const auto size = weekRowContentSize(collectionView());
    CGFloat height = size.height;
    if (weekHeaderDataSource->viewModel.groupModel) height -= CalendarConstants::groupHeaderHeight;
    // One point per column is held back so that seven cells fit on one line: a width of 375 gives
    // 368 / 7, about 52.6 each. Before the first layout the width is 0 and the sum would be -1,
    // hence the clamp to zero.
    return {std::max<CGFloat>(0, (size.width - numberOfColumns) / numberOfColumns),
            std::max<CGFloat>(0, height)};
}

// A zero size without a group leaves no room for a title. With one, the 40 points used here are
// the same 40 that cellSize subtracts, so a change to one has to be made in the other.
CGSize MonthWeekCollectionViewFlowLayout::headerSize() const {
    if (!weekHeaderDataSource || !weekHeaderDataSource->viewModel.groupModel) return {};
    return {weekRowContentSize(collectionView()).width, CalendarConstants::groupHeaderHeight};
}

// --- The row -----------------------------------------------------------------------------------

WeekDaysRowView::WeekDaysRowView()
    : UIView(CGRect{}),
      m_dataSource{MonthViewModel::placeholder()},
      m_layout(std::make_shared<MonthWeekCollectionViewFlowLayout>()),
      m_collectionView(UIView::make<UICollectionView>(CGRect{}, m_layout)) {
    // The layout starts with the same placeholder month as the row, so both agree before a real
    // source arrives.
    m_layout->weekHeaderDataSource = m_dataSource;
    m_collectionView->setScrollEnabled(false);
    // Names of the days, not days: nothing to choose.
    m_collectionView->setAllowsSelection(false);
    m_collectionView->registerCell<MonthWeekHeaderCell>(MonthWeekHeaderCell::reuseIdentifier);
    m_collectionView->registerSupplementaryView<MonthWeekHeaderTitleView>(
        UICollectionElementKindSectionHeader, MonthWeekHeaderTitleView::reuseIdentifier);
    m_collectionView->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    addSubview(m_collectionView);
    fillSuperView(*m_collectionView);
    addBorder(*this, UIRectEdge::bottom, UIColor::separator(), 0.5);
}

WeekDaysRowView::~WeekDaysRowView() = default;

UICollectionView& WeekDaysRowView::collectionView() {
    return *m_collectionView;
}

// Needs a shared pointer to this row, which does not exist while the constructor runs; that is why
// the call is left to later methods. Once a data source is set, further calls do nothing.
void WeekDaysRowView::attachDataSource() {
    if (m_collectionView->dataSource()) return;
    m_collectionView->setDataSource(sharedAs<WeekDaysRowView>());
}

void WeekDaysRowView::setDataSource(WeekDaysRowDataSource dataSource) {
    m_dataSource = std::move(dataSource);
    m_layout->weekHeaderDataSource = m_dataSource;
    // The new source may add or drop the group title, which changes both the header and the cell
    // heights, so the old sizes are dropped before the reload.
    m_layout->invalidateLayout();
    attachDataSource();
    m_collectionView->reloadData();
}

void WeekDaysRowView::layoutSubviews() {
    // Covers a row that is laid out before it is given a source: it then shows the placeholder
    // month.
    attachDataSource();
    UIView::layoutSubviews();
}

long WeekDaysRowView::numberOfItems(UICollectionView&, long) {
    return 7;
}

std::shared_ptr<UICollectionViewCell> WeekDaysRowView::cellForItem(UICollectionView& collectionView,
                                                                   const Foundation::IndexPath& indexPath) {
    // The item index is the number of days after the week's start, so the names follow the
    // configured first weekday without a table of their own.
    auto cell = collectionView.dequeue<MonthWeekHeaderCell>(indexPath);
    const auto weekStart = m_dataSource.weekStartDate();
    const auto date = Dates::dateByAddingDays(weekStart, int(indexPath.item()));
    if (!date) return cell;
    cell->titleView().setTitle(Dates::shownString(*date, "EEE"));
    cell->setAlignment(m_dataSource.dayAlignment());
    // Puts the plain colour back first, since a reused cell may still carry the tint of today's
    // column.
    cell->titleView().setTitleColor(weekRowLabelColor());
    // In the month shown now, today's weekday is tinted.
    const auto lastOfFirstWeek = Dates::dateByAddingDays(weekStart, 6);
    // The month is judged by the week's seventh day, because the week may begin in the month
    // before: one starting on 25 February 2024 has 2 March as its seventh day, so it counts as
    // March. The weekday is then matched by its full name and not by date, so today's column is
    // tinted even when today falls in a later week.
    const auto now = Foundation::Date::now();
    if (lastOfFirstWeek && Dates::isInSameMonth(*lastOfFirstWeek, now) &&
        Dates::toString(*date, "EEEE") == Dates::toString(now, "EEEE"))
        cell->titleView().setTitleColor(tintColor());
    return cell;
}

std::shared_ptr<UICollectionReusableView> WeekDaysRowView::viewForSupplementaryElement(
    UICollectionView& collectionView, const std::string& kind, const Foundation::IndexPath& indexPath) {
    auto view =
        std::dynamic_pointer_cast<MonthWeekHeaderTitleView>(collectionView.dequeueReusableSupplementaryView(
            kind, MonthWeekHeaderTitleView::reuseIdentifier, indexPath));
    // A view of another type fails the cast and null is returned. An ungrouped month passes no
    // title, so a reused view does not keep an earlier group's name.
    if (view) {
        view->setTitle(m_dataSource.viewModel.groupModel
                           ? std::optional<std::string>(m_dataSource.viewModel.groupModel->groupName)
                           : std::nullopt);
    }
    return view;
}

void WeekDaysRowView::tintColorDidChange() {
    m_collectionView->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    UIView::tintColorDidChange();
    // Today's cell takes the tint when it is filled, so the cells have to be filled again to show
    // a new one.
    m_collectionView->reloadData();
}

// --- Month header ------------------------------------------------------------------------------

MonthWeekHeader::MonthWeekHeader(std::string reuseIdentifier)
    : UICollectionReusableView(std::move(reuseIdentifier)) {}

MonthWeekHeader::~MonthWeekHeader() = default;

// The source goes both to the header's own field and to the row inside it, so a reused header
// shows the new month. The result is null if the dequeued view is not a MonthWeekHeader.
std::shared_ptr<MonthWeekHeader> MonthWeekHeader::dequeue(UICollectionView& collectionView,
                                                          const std::string& kind,
                                                          const Foundation::IndexPath& indexPath,
                                                          const WeekDaysRowDataSource& days) {
    auto header = std::dynamic_pointer_cast<MonthWeekHeader>(
        collectionView.dequeueReusableSupplementaryView(kind, reuseIdentifier, indexPath));
    if (header) {
        header->dataSource = days;
        header->weekDaysRowView().setDataSource(days);
    }
    return header;
}

// Builds the row on first use and keeps it, so a reused header does not stack a second row over
// the first.
WeekDaysRowView& MonthWeekHeader::weekDaysRowView() {
    if (!m_weekDaysRowView) {
        m_weekDaysRowView = UIView::make<WeekDaysRowView>();
        addSubview(m_weekDaysRowView);
        fillSafeArea(*m_weekDaysRowView);
    }
    return *m_weekDaysRowView;
}

}  // namespace plexora
