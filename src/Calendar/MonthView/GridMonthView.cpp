#include "Calendar/MonthView/GridMonthView.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/MonthView/WeekDaysRowView.h"
#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+ListSource.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"

#include "Foundation/StringFormat.h"

namespace plexora {

using namespace UIKit;
namespace GridCore = RIRavaRodidirov::Reports;

namespace {

constexpr CGFloat gridEventRowHeight = MonthViewConstants::gridMonthEventHeight;

UIColor gridColour(const std::optional<UIColor>& colour, const UIColor& fallback) {
    return colour.value_or(fallback);
}

// The same hue and saturation at three quarters of the brightness.
UIColor gridDarkerColour(const UIColor& colour) {
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!colour.getRed(&red, &green, &blue, &alpha)) return UIColor();
    return UIColor(red * 0.75, green * 0.75, blue * 0.75, alpha);
}

}  // namespace

GridMonthPresenterProtocol::~GridMonthPresenterProtocol() = default;

// --- Rows --------------------------------------------------------------------------------------------

const std::vector<GridCore::Event>* GridMonthEventsDataSource::row(long index) const {
    if (index < 0 || std::size_t(index) >= events.size()) return nullptr;
    return &events[std::size_t(index)];
}

std::optional<std::string> GridMonthEventsDataSource::eventsTitle(long index) const {
    const auto* shown = row(index);
    if (!shown || shown->empty()) return std::nullopt;
    if (shown->size() == 1) return shown->front().title;
    return "+ " + Foundation::localizedStringWithFormat("%lu", shown->size()) + " " +
           KQLocalizedString("calendar.label.more");
}

std::optional<UIColor> GridMonthEventsDataSource::backgroundColor(long index) const {
    const auto* shown = row(index);
    if (!shown) return std::nullopt;
    if (shown->empty()) return ColorConstants::secondaryBackground();
    if (shown->size() > 1) return ColorConstants::white();
    if (auto colour = eventBackgroundColour(shown->front())) return colour;
    const auto& title = shown->front().title;
    if (!title || title->empty()) return UIColor::lightGray().withAlphaComponent(0.3);
    return ColorConstants::secondaryBackground();
}

std::optional<UIColor> GridMonthEventsDataSource::textColor(long index) const {
    const auto* shown = row(index);
    if (shown && shown->size() == 1) {
        if (auto colour = eventTextColour(shown->front())) return colour;
    }
    return ColorConstants::label();
}

bool GridMonthEventsDataSource::isFormatted(long index) const {
    const auto* shown = row(index);
    if (!shown || shown->size() != 1 || !shown->front().formattingOptions) return false;
    return eventBackgroundColour(shown->front()) || eventTextColour(shown->front());
}

GridMonthEventViewModel GridMonthEventsDataSource::viewModel(long index) const {
    const bool formatted = isFormatted(index);
    const UIColor background = gridColour(backgroundColor(index), UIColor::clear());
    const UIColor text = gridColour(textColor(index), UIColor::black());
    return GridMonthEventViewModel{
        background,
        text,
        formatted ? gridDarkerColour(background) : CalendarConstants::eventColour(),
        formatted ? text : gridColour(ColorConstants::white(), UIColor::white()),
        eventsTitle(index).value_or(""),
    };
}

void GridMonthEventsHelper::configure() {
    if (!events) return;
    const int rows = int(bounds.height() / gridEventRowHeight);
    const auto& all = *events;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (int(k) + 1 == rows) {
            dataSource.events.emplace_back(all.begin() + long(k), all.end());
            return;
        }
        dataSource.events.push_back({all[k]});
    }
}

// --- An event row --------------------------------------------------------------------------------------

GridMonthEventCell::GridMonthEventCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    addBorder(*this, UIRectEdge::top, ColorConstants::white(), 1);
    if (auto* label = textLabel())
        label->setFont(FontManager::shared().customFont(MonthViewConstants::gridMonthEventFontSize,
                                                        UIFontWeight::regular));
}

GridMonthEventCell::~GridMonthEventCell() = default;

void GridMonthEventCell::setViewModel(std::optional<GridMonthEventViewModel> viewModel) {
    m_viewModel = std::move(viewModel);
    applyColours(isSelected());
}

void GridMonthEventCell::applyColours(bool selected) {
    auto* label = textLabel();
    if (!label) return;
    if (!m_viewModel) {
        label->setText("");
        label->setBackgroundColor(std::nullopt);
        contentView().setBackgroundColor(std::nullopt);
        return;
    }
    label->setText(m_viewModel->title);
    label->setTextColor(selected ? m_viewModel->selectedTextColor : m_viewModel->textColor);
    const auto background = selected ? m_viewModel->selectedBGColor : m_viewModel->bgColor;
    label->setBackgroundColor(background);
    contentView().setBackgroundColor(background);
}

void GridMonthEventCell::setSelected(bool selected, bool animated) {
    UITableViewCell::setSelected(selected, animated);
    applyColours(selected);
}

// --- A day ---------------------------------------------------------------------------------------------

GridMonthViewCell::GridMonthViewCell(std::string reuseIdentifier)
    : UICollectionViewCell(std::move(reuseIdentifier)),
      m_eventsTableView(UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain)),
      m_dateLabel(UIView::make<UILabel>()) {
    layer().setBorderWidth(0.5);
    layer().setBorderColor(tableSeparatorColor());
    auto& content = contentView();
    m_dateLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_dateLabel->setTextAlignment(NSTextAlignment::center);
    content.addSubview(m_dateLabel);
    auto& table = *m_eventsTableView;
    table.setTranslatesAutoresizingMaskIntoConstraints(false);
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setScrollEnabled(false);
    table.setRowHeight(gridEventRowHeight);
    table.registerCell<GridMonthEventCell>(GridMonthEventCell::reuseIdentifier);
    content.addSubview(m_eventsTableView);
    activateConstraints({
        {m_dateLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -5),
         m_dateLabel->topAnchor().constraintEqualTo(topAnchor(), 5)},
        sizeEqualToConstant(*m_dateLabel, {30, 30}),
        horizontalEdgesEqual(table, content, 10),
        {table.topAnchor().constraintEqualTo(m_dateLabel->bottomAnchor(), 5),
         table.bottomAnchor().constraintEqualTo(content.bottomAnchor())},
    });
}

GridMonthViewCell::~GridMonthViewCell() = default;

void GridMonthViewCell::attach() {
    auto self = sharedAs<GridMonthViewCell>();
    if (!self) return;
    serveAsListSource(*this, *m_eventsTableView);
    if (!m_longPress) {
        m_longPress = std::make_shared<UILongPressGestureRecognizer>();
        m_longPress->addTarget(self, &GridMonthViewCell::longPressed);
        addGestureRecognizer(m_longPress);
    }
}

void GridMonthViewCell::layoutSubviews() {
    attach();
    UICollectionViewCell::layoutSubviews();
    // The rows that fit follow the table's height.
    if (m_eventsTableView->bounds().height() != m_laidOutHeight) refreshView();
}

void GridMonthViewCell::setDate(Foundation::Date date) {
    m_date = date;
    m_dateLabel->setText(GridCore::CalendarDates::shownString(date, "d"));
    updateDateTextColor();
}

void GridMonthViewCell::refreshView() {
    attach();
    layoutIfNeeded();
    m_eventsTableView->layoutIfNeeded();
    m_laidOutHeight = m_eventsTableView->bounds().height();
    GridMonthEventsHelper helper{events, m_eventsTableView->bounds(), m_date, {}};
    helper.configure();
    m_dataSource = helper.dataSource;
    m_eventsTableView->reloadData();
}

void GridMonthViewCell::updateDateTextColor() {
    if (GridCore::CalendarDates::isToday(m_date)) {
        m_dateLabel->setTextColor(tintColor());
    } else if (isDisabled) {
        m_dateLabel->setTextColor(MonthViewConstants::otherMonthDateTextColor());
    } else {
        m_dateLabel->setTextColor(ColorConstants::label());
    }
}

void GridMonthViewCell::tintColorDidChange() {
    UICollectionViewCell::tintColorDidChange();
    updateDateTextColor();
}

long GridMonthViewCell::numberOfRows(UITableView&, long) {
    return long(m_dataSource.events.size());
}

std::shared_ptr<UITableViewCell> GridMonthViewCell::cellForRow(UITableView& table,
                                                               const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<GridMonthEventCell>(
        table.dequeueReusableCell(GridMonthEventCell::reuseIdentifier, indexPath));
    cell->setViewModel(m_dataSource.viewModel(indexPath.row));
    return cell;
}

void GridMonthViewCell::didSelectRow(UITableView& table, const Foundation::IndexPath& indexPath) {
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= m_dataSource.events.size()) return;
    std::vector<std::string> recordIDs;
    for (const auto& event : m_dataSource.events[std::size_t(indexPath.row)])
        recordIDs.push_back(event.record.recordID);
    auto source = table.cellForRow(indexPath);
    auto listener = presenter.lock();
    if (source && listener) listener->recordIDsTapped(recordIDs, m_date, source);
}

void GridMonthViewCell::longPressed(UIGestureRecognizer& gesture) {
    if (gesture.state() != UIGestureRecognizerState::ended) return;
    if (auto listener = presenter.lock()) listener->monthDidLongPress(m_date);
}

// --- The month -----------------------------------------------------------------------------------------

GridMonthView::GridMonthView(const MonthDataSource& dataSource)
    : UIView(CGRect{}),
      m_dataSource(dataSource),
      m_flowLayout(std::make_shared<MonthFlowLayout>()),
      m_collectionView(UIView::make<UICollectionView>(CGRect{}, m_flowLayout)) {
    m_collectionView->setBackgroundColor(ColorConstants::background());
    m_collectionView->registerSupplementaryView<MonthWeekHeader>(UICollectionElementKindSectionHeader,
                                                                 MonthWeekHeader::reuseIdentifier);
    m_collectionView->registerCell<GridMonthViewCell>(GridMonthViewCell::reuseIdentifier);
    m_collectionView->setScrollEnabled(false);
    // A day itself takes no tap: its event rows open their events and a long press on it adds one.
    m_collectionView->setAllowsSelection(false);
    addSubview(m_collectionView);
    fillSafeArea(*m_collectionView);
    m_flowLayout->dataSource = dataSource;
}

GridMonthView::~GridMonthView() = default;

void GridMonthView::refreshUI(const MonthDataSource& dataSource) {
    m_dataSource = dataSource;
    serveAsListSource(*this, *m_collectionView);
    m_collectionView->reloadData();
    m_flowLayout->dataSource = dataSource;
    m_flowLayout->invalidateLayout();
}

void GridMonthView::layoutSubviews() {
    serveAsListSource(*this, *m_collectionView);
    UIView::layoutSubviews();
    // A rotation or a new size draws the month again for it.
    if (bounds().size != m_laidOutSize) {
        m_laidOutSize = bounds().size;
        refreshUI(m_dataSource);
    }
}

long GridMonthView::numberOfItems(UICollectionView&, long) {
    return long(m_dataSource.viewModel.viewDates.size());
}

std::shared_ptr<UICollectionReusableView> GridMonthView::viewForSupplementaryElement(
    UICollectionView& collectionView, const std::string& kind, const Foundation::IndexPath& indexPath) {
    return MonthWeekHeader::dequeue(collectionView, kind, indexPath, m_dataSource.headerDataSource);
}

std::shared_ptr<UICollectionViewCell> GridMonthView::cellForItem(UICollectionView& collectionView,
                                                                 const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<GridMonthViewCell>(
        collectionView.dequeueReusableCell(GridMonthViewCell::reuseIdentifier, indexPath));
    cell->presenter = m_presenter;
    cell->setBackgroundColor(UIColor::clear());
    const auto& dates = m_dataSource.viewModel.viewDates;
    if (indexPath.item() < 0 || std::size_t(indexPath.item()) >= dates.size()) return cell;
    const auto date = dates[std::size_t(indexPath.item())];
    cell->setDate(date);
    cell->events = m_dataSource.events(date);
    cell->refreshView();
    const auto middle = dates[(dates.size() - 1) / 2];
    cell->isDisabled = !GridCore::CalendarDates::isInSameMonth(date, middle);
    cell->updateDateTextColor();
    return cell;
}

// --- The module ----------------------------------------------------------------------------------------

std::shared_ptr<GridMonthView> GridMonthRouter::createModule(
    const MonthViewModel& viewModel, const std::weak_ptr<GridMonthViewDelegate>& delegate) {
    const MonthDataSource dataSource(viewModel);
    auto view = UIView::make<GridMonthView>(dataSource);
    view->setPresenter(std::make_shared<GridMonthPresenter>(delegate));
    view->refreshUI(dataSource);
    return view;
}

GridMonthPresenter::GridMonthPresenter(std::weak_ptr<GridMonthViewDelegate> delegate)
    : m_delegate(std::move(delegate)) {}

GridMonthPresenter::~GridMonthPresenter() = default;

void GridMonthPresenter::recordIDsTapped(const std::vector<std::string>& recordIDs,
                                         Foundation::Date selectedDate,
                                         const std::shared_ptr<UIView>& sourceView) {
    if (recordIDs.empty()) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    if (recordIDs.size() == 1) {
        delegate->eventTapped(recordIDs.front(), std::nullopt, sourceView);
    } else {
        delegate->eventsTapped(recordIDs, selectedDate, std::nullopt, sourceView);
    }
}

void GridMonthPresenter::monthDidLongPress(Foundation::Date date) {
    if (auto delegate = m_delegate.lock()) delegate->addNewEvent(date);
}

}  // namespace plexora
