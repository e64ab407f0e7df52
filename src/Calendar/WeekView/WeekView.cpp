/*
 * Lays out a week as a table of seven rows and keeps the row heights in step with the view.
 * refreshUI stores new data and reloads the table, which then asks this view for its header,
 * heights and cells; layoutSubviews reloads again when the height has changed. cellForRow matches
 * a row number to a day of the model, looks up that day's events and hands both to the cell,
 * together with the presenter that receives the taps. The group header's height is taken off
 * before the rows divide what is left.
 */
#include "Calendar/WeekView/WeekView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+ListSource.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

namespace plexora {

using namespace UIKit;
namespace WeekRowCore = RIRavaRodidirov::Reports;

namespace {

// Face up, face down, unknown and both portrait orientations all count as not landscape.
bool weekIsLandscape() {
    const auto orientation = UIDevice::current().orientation();
    return orientation == UIDeviceOrientation::landscapeLeft ||
           orientation == UIDeviceOrientation::landscapeRight;
}

}  // namespace

WeekViewProtocol::~WeekViewProtocol() = default;

// --- A day row ---------------------------------------------------------------------------------------

WeekViewTableCell::WeekViewTableCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_dayTitleView(UIView::make()),
      m_dayHolder(UIView::make()),
      m_dateLabel(UIView::make<UILabel>()),
      m_dayLabel(UIView::make<UILabel>()),
      m_weekEventsView(UIView::make<WeekEventsView>()) {
    // Subviews go into the content view before any constraint is activated, since a constraint
    // between two views needs a common ancestor.
    auto& content = contentView();
    // Without this, the constraints made from each view's frame would conflict with the ones
    // below.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             m_dayTitleView, m_dayHolder, m_dateLabel, m_dayLabel, m_weekEventsView})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    content.addSubview(m_dayTitleView);
    m_dayTitleView->addSubview(m_dayHolder);
    m_dayHolder->addSubview(m_dateLabel);
    m_dayHolder->addSubview(m_dayLabel);
    content.addSubview(m_weekEventsView);
    for (const auto& label : {m_dateLabel, m_dayLabel}) {
        label->setTextAlignment(NSTextAlignment::center);
        label->setNumberOfLines(1);
        label->setFont(
            FontManager::shared().customFont(WeekViewConstants::dateFontSize, UIFontWeight::regular));
    }
    const CGFloat padding = WeekViewConstants::eventsViewPadding;
    // The title column is 60 wide and as tall as the row. Inside it a holder 30 high is centred;
    // the date label takes the upper 15 and the weekday label, pinned to the bottom, the remaining
    // 15. The events view fills the rest of the row, inset by the padding on all four sides.
    activateConstraints({
        {m_dayTitleView->leadingAnchor().constraintEqualTo(content.leadingAnchor())},
        verticalEdgesEqual(*m_dayTitleView, content),
        {m_dayTitleView->widthAnchor().constraintEqualToConstant(60),
         m_dayHolder->heightAnchor().constraintEqualToConstant(30)},
        horizontalEdgesEqual(*m_dayHolder, *m_dayTitleView),
        {m_dayHolder->centerYAnchor().constraintEqualTo(m_dayTitleView->centerYAnchor()),
         m_dateLabel->topAnchor().constraintEqualTo(m_dayHolder->topAnchor())},
        horizontalEdgesEqual(*m_dateLabel, *m_dayHolder),
        {m_dateLabel->heightAnchor().constraintEqualToConstant(15),
         m_dayLabel->topAnchor().constraintEqualTo(m_dateLabel->bottomAnchor())},
        horizontalEdgesEqual(*m_dayLabel, *m_dayHolder),
        {m_dayLabel->bottomAnchor().constraintEqualTo(m_dayHolder->bottomAnchor()),
         m_weekEventsView->leadingAnchor().constraintEqualTo(m_dayTitleView->trailingAnchor(), padding),
         m_weekEventsView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -padding)},
        verticalEdgesEqual(*m_weekEventsView, content, padding),
    });
    addBorder(*m_dayTitleView, UIRectEdge::right, tableSeparatorColor(), 0.5);
}

WeekViewTableCell::~WeekViewTableCell() = default;

void WeekViewTableCell::setDate(std::optional<Foundation::Date> date) {
    // Without a date the row keeps what it showed before.
    if (!date) return;
    // Stored before updateTitleColours, which reads it to decide whether this row is today.
    m_date = date;
    // The patterns give the day without a leading zero and the short weekday: a Wednesday the 5th
    // shows "5" over "Wed" in English.
    m_dateLabel->setText(WeekRowCore::CalendarDates::shownString(*date, "d"));
    m_dayLabel->setText(WeekRowCore::CalendarDates::shownString(*date, "EEE"));
    updateTitleColours();
    m_weekEventsView->viewDate = *date;
}

void WeekViewTableCell::updateTitleColours() {
    // Today is judged at the moment of the call, by calendar day and not by instant, so a date at
    // midnight still matches in the afternoon.
    const bool today = m_date && WeekRowCore::isInSameDay(*m_date, Foundation::Date::now());
    if (today) {
        const UIColor tint = tintColor();
        m_dateLabel->setTextColor(tint);
        m_dayLabel->setTextColor(tint);
    } else {
        // Cells are reused, so a row that showed today before must drop its tint here.
        m_dateLabel->setTextColor(std::nullopt);
        m_dayLabel->setTextColor(std::nullopt);
    }
}

void WeekViewTableCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    // The labels hold the tint as a plain text colour, so a new tint reaches them only by setting
    // it again.
    updateTitleColours();
}

// --- The week ----------------------------------------------------------------------------------------

WeekView::WeekView(const WeekDataSource& dataSource)
    : UIView(CGRect{}),
      m_dataSource(dataSource),
      m_weekTableView(UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain)) {
    auto& table = *m_weekTableView;
    table.setBounces(false);
    // Zero inset and margins let the row separators run the full width.
    table.setSeparatorInset({});
    table.setLayoutMargins({});
    table.setTranslatesAutoresizingMaskIntoConstraints(false);
    // Must happen before the first cellForRow, because dequeuing by index path requires a
    // registered cell class.
    table.registerCell<WeekViewTableCell>(WeekViewTableCell::reuseIdentifier);
    addSubview(m_weekTableView);
    fillSafeArea(table);
}

WeekView::~WeekView() = default;

void WeekView::refreshUI(const WeekDataSource& dataSource) {
    m_dataSource = dataSource;
    // The table is tied to this view before the reload, so that the reload reads its rows from the
    // new data.
    serveAsListSource(*this, *m_weekTableView);
    m_weekTableView->reloadData();
}

void WeekView::layoutSubviews() {
    // Repeated here so that a view laid out without a refreshUI also serves its table.
    serveAsListSource(*this, *m_weekTableView);
    UIView::layoutSubviews();
    // Rows are a seventh of the view: a new height sizes them again.
    if (bounds().height() != m_laidOutHeight) {
        // The height starts at -1, so the first layout pass reloads. It is stored before the
        // reload: a further pass at the same height then finds no change and does not reload
        // again.
        m_laidOutHeight = bounds().height();
        m_weekTableView->reloadData();
    }
}

// Without fitToView the rows divide a side of the screen, less the bars, a fixed margin and the
// group header; with it they divide the view itself. A view 700 high with no group gives rows of
// 100.
CGFloat WeekView::cellHeight() const {
    const CGFloat group = isShowingGroup() ? CalendarConstants::groupHeaderHeight : 0;
    if (!m_dataSource.viewModel.fitToView) {
        const auto screen = UIScreen::main().bounds();
        const CGFloat side = weekIsLandscape() ? screen.width() : screen.height();
        return (side - 70 - CalendarConstants::headerBarHeight() - CalendarConstants::bottomBarHeight() -
                group) /
               7;
    }
    // Off the pad, landscape divides the width instead of the height. In a view wider than it is
    // tall the seven rows then exceed its height, and the table scrolls.
    const CGFloat side = !isPadIdiom() && weekIsLandscape() ? bounds().width() : bounds().height();
    // Before the first layout the side can be 0, and taking off the group header would give a
    // negative row height; the floor of 0 prevents that.
    return std::max<CGFloat>(0, side - group) / 7;
}

long WeekView::numberOfRows(UITableView&, long) {
    return 7;
}

CGFloat WeekView::heightForRow(UITableView&, const Foundation::IndexPath&) {
    return cellHeight();
}

CGFloat WeekView::heightForHeader(UITableView&, long) {
    // Has to stay equal to the group part in cellHeight, or header and rows no longer add up to
    // the height being divided.
    return isShowingGroup() ? CalendarConstants::groupHeaderHeight : 0;
}

std::shared_ptr<UIView> WeekView::viewForHeader(UITableView&, long) {
    // Matches the zero height above, and guards the access to the group model below.
    if (!isShowingGroup()) return nullptr;
    auto header = UIView::make<UIButton>(CGRect{});
    header->setTitle(m_dataSource.viewModel.groupModel->groupName);
    header->setTitleEdgeInsets({0, 10, 0, 10});
    header->setTitleColor(ColorConstants::label());
    header->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    if (auto* title = header->titleLabel())
        title->setFont(
            FontManager::shared().customFont(CalendarConstants::groupHeaderFontSize, UIFontWeight::semibold));
    addBorder(*header, UIRectEdge::bottom, tableSeparatorColor(), 0.5);
    return header;
}

std::shared_ptr<UITableViewCell> WeekView::cellForRow(UITableView& table,
                                                      const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<WeekViewTableCell>(
        table.dequeueReusableCell(WeekViewTableCell::reuseIdentifier, indexPath));
    // Set on each dequeue, since a reused cell may come with values from an earlier use.
    cell->presenter = m_presenter;
    cell->weekEventsView().presenter = m_presenter;
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->setBackgroundColor(isShowingGroup() ? ColorConstants::secondaryGroupedBackground()
                                              : ColorConstants::background());
    cell->setUserInteractionEnabled(true);
    const auto& dates = m_dataSource.viewModel.viewDates;
    const long row = indexPath.row;
    // The sign is checked before the cast, as a negative row would turn into a huge unsigned
    // index.
    if (row >= 0 && std::size_t(row) < dates.size()) {
        const auto date = dates[std::size_t(row)];
        cell->setDate(date);
        // A day without an entry gives no value, which also clears the events of a reused cell.
        cell->events = m_dataSource.events(date);
        cell->weekEventsView().eventsViewModel = cell->events;
        // Comes last: the events view has by now received its presenter, its date through setDate,
        // and its events.
        cell->weekEventsView().refreshView();
    }
    return cell;
}

}  // namespace plexora
