#include "Calendar/DayView/DayViewCell.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+ListSource.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

#include "Foundation/StringFormat.h"

namespace plexora {

using namespace UIKit;

namespace {

constexpr CGFloat dayEventRowHeight = DayViewConstants::eventTitleLabelHeight;

}  // namespace

// --- Rows --------------------------------------------------------------------------------------

const std::vector<EventModel>* DayEventsViewDataSource::row(long index) const {
    if (!events || index < 0 || std::size_t(index) >= events->size()) return nullptr;
    return &(*events)[std::size_t(index)];
}

std::optional<std::string> DayEventsViewDataSource::eventsTitle(long index) const {
    const auto* shown = row(index);
    if (!shown || shown->empty()) return std::nullopt;
    if (shown->size() == 1) return shown->front().title;
    const auto count = Foundation::localizedStringWithFormat("%lu", shown->size());
    if (events->size() == 1) return count + " " + KQLocalizedString("calendar.label.events");
    return "+ " + count + " " + KQLocalizedString("calendar.label.more");
}

std::optional<UIColor> DayEventsViewDataSource::textColor(long index) const {
    const auto* shown = row(index);
    if (!shown || shown->empty()) return std::nullopt;
    if (shown->size() == 1) return shown->front().textColor;
    return UIColor::white();
}

std::optional<UIColor> DayEventsViewDataSource::backgroundColor(long index) const {
    const auto* shown = row(index);
    if (!shown || shown->empty()) return std::nullopt;
    if (shown->size() == 1) return shown->front().bgColor;
    return CalendarConstants::eventColour();
}

DayEventsViewHelper::DayEventsViewHelper(std::optional<std::vector<EventModel>> events, CGSize viewSize)
    : m_dayEvents(std::move(events)), m_viewSize(viewSize) {}

void DayEventsViewHelper::configure() {
    m_cellAttributes.clear();
    if (!m_dayEvents) return;
    const auto& events = *m_dayEvents;
    std::vector<std::vector<EventModel>> rows;
    for (std::size_t k = 0; k < events.size(); ++k) {
        UICollectionViewLayoutAttributes attributes;
        attributes.indexPath = Foundation::IndexPath(long(k), 0);
        attributes.frame = {0, dayEventRowHeight * CGFloat(k), m_viewSize.width, dayEventRowHeight};
        m_cellAttributes[attributes.indexPath] = attributes;
        const bool nextRowFits = dayEventRowHeight * CGFloat(k) + 2 * dayEventRowHeight < m_viewSize.height;
        if (k + 1 < events.size() && !nextRowFits) {
            rows.emplace_back(events.begin() + long(k), events.end());
            break;
        }
        rows.push_back({events[k]});
    }
    m_dataSource.events = std::move(rows);
}

DayEventsFlowLayout::DayEventsFlowLayout() {
    setMinimumLineSpacing(0);
    setMinimumInteritemSpacing(0);
}

DayEventsFlowLayout::~DayEventsFlowLayout() = default;

std::vector<UICollectionViewLayoutAttributes> DayEventsFlowLayout::layoutAttributesForElements(
    const CGRect&) const {
    return cachedCells();
}

bool DayEventsFlowLayout::shouldInvalidateLayout(const CGRect&) const {
    return false;
}

// --- One row -------------------------------------------------------------------------------------

DayEventCell::DayEventCell(std::string reuseIdentifier) : UICollectionViewCell(std::move(reuseIdentifier)) {
    setClipsToBounds(true);
}

DayEventCell::~DayEventCell() = default;

UILabel& DayEventCell::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIView::make<UILabel>();
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_titleLabel->setNumberOfLines(1);
        m_titleLabel->setTextColor(UIColor::white());
        m_titleLabel->setFont(
            FontManager::shared().customFont(DayViewConstants::eventFontSize, UIFontWeight::regular));
        m_titleLabel->setBackgroundColor(CalendarConstants::eventColour());
        m_titleLabel->setTextAlignment(NSTextAlignment::center);
        addSubview(m_titleLabel);
        fillSuperView(*m_titleLabel);
    }
    return *m_titleLabel;
}

void DayEventCell::configure(const std::optional<std::string>& title, const std::optional<UIColor>& textColor,
                             const std::optional<UIColor>& bgColor, bool bordered) {
    auto& label = titleLabel();
    label.setText(title.value_or(""));
    label.setBackgroundColor(bgColor);
    if (textColor) label.setTextColor(*textColor);
    label.setTextAlignment(NSTextAlignment::center);
    layer().setBorderWidth(bordered ? 1 : 0);
    layer().setBorderColor(bordered ? std::optional<UIColor>(CalendarConstants::eventColour())
                                    : std::nullopt);
    layer().setCornerRadius(bordered ? 3 : 0);
}

// --- The block -----------------------------------------------------------------------------------

DayViewCell::DayViewCell(std::string reuseIdentifier)
    : UICollectionViewCell(std::move(reuseIdentifier)),
      m_flowLayout(std::make_shared<DayEventsFlowLayout>()),
      m_collectionView(UIView::make<UICollectionView>(CGRect{}, m_flowLayout)) {
    layer().setCornerRadius(3);
    setClipsToBounds(true);
    layer().setBorderWidth(0.5);
    layer().setBorderColor(ColorConstants::white());
    m_collectionView->setBackgroundColor(UIColor::clear());
    m_collectionView->setScrollEnabled(false);
    m_collectionView->registerCell<DayEventCell>(DayEventCell::reuseIdentifier);
    m_collectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_collectionView);
    m_collectionViewHeightConstraint =
        m_collectionView->heightAnchor().constraintEqualToConstant(dayEventRowHeight);
    activateConstraints({
        horizontalEdgesEqual(*m_collectionView, *this, 1),
        // Rows from the top: a block taller than the screen (a whole day)
        // would hold its titles out of sight at its middle.
        {m_collectionView->topAnchor().constraintEqualTo(topAnchor()),
         m_collectionView->centerXAnchor().constraintEqualTo(centerXAnchor()),
         m_collectionViewHeightConstraint},
    });
    setBackgroundColor(CalendarConstants::eventColour());
}

DayViewCell::~DayViewCell() = default;

void DayViewCell::layoutSubviews() {
    serveAsListSource(*this, *m_collectionView);
    UICollectionViewCell::layoutSubviews();
}

CGFloat DayViewCell::rowsHeight() const {
    return m_collectionViewHeightConstraint->constant();
}

void DayViewCell::setEvents(std::optional<std::vector<EventModel>> events) {
    m_events = std::move(events);
    serveAsListSource(*this, *m_collectionView);
    m_collectionView->layoutIfNeeded();
    DayEventsViewHelper rows(m_events, {bounds().width() - 1, bounds().height() - 1});
    rows.configure();
    m_dataSource = rows.dataSource();
    const auto count = m_dataSource.events ? m_dataSource.events->size() : 0;
    m_collectionViewHeightConstraint->setConstant(CGFloat(count) * dayEventRowHeight);
    layoutIfNeeded();
    m_flowLayout->cellAttributesCache = rows.cellAttributes();
    m_collectionView->reloadData();
    m_flowLayout->invalidateLayout();
    if (m_events && m_events->size() == 1) {
        setBackgroundColor(m_events->front().bgColor);
    } else {
        setBackgroundColor(CalendarConstants::eventColour());
    }
}

long DayViewCell::numberOfItems(UICollectionView&, long) {
    return m_dataSource.events ? long(m_dataSource.events->size()) : 0;
}

std::shared_ptr<UICollectionViewCell> DayViewCell::cellForItem(UICollectionView& rows,
                                                               const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DayEventCell>(
        rows.dequeueReusableCell(DayEventCell::reuseIdentifier, indexPath));
    const long row = indexPath.item();
    const bool bordered = m_dataSource.events && m_dataSource.events->size() >= 2;
    cell->configure(m_dataSource.eventsTitle(row), m_dataSource.textColor(row),
                    m_dataSource.backgroundColor(row), bordered);
    return cell;
}

void DayViewCell::didSelectItem(UICollectionView&, const Foundation::IndexPath&) {
    if (cellOnSelectionCompletion) cellOnSelectionCompletion();
}

}  // namespace plexora
