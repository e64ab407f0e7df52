#include "Calendar/WeekView/WeekEventsView.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+ListSource.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"

#include "Foundation/StringFormat.h"

#include <utility>

namespace plexora {

using namespace UIKit;

namespace {

constexpr CGFloat weekChipSpacing = WeekViewConstants::eventInterItemPadding;

}  // namespace

WeekPresenterProtocol::~WeekPresenterProtocol() = default;

// --- Chips -----------------------------------------------------------------------------------------

const std::vector<WeekEvent>* WeekEventsViewDataSource::item(long index) const {
    if (!events || index < 0 || std::size_t(index) >= events->size()) return nullptr;
    const auto& shown = (*events)[std::size_t(index)];
    return shown.empty() ? nullptr : &shown;
}

std::optional<std::string> WeekEventsViewDataSource::eventsTitle(long index) const {
    const auto* shown = item(index);
    if (!shown) return std::nullopt;
    if (shown->size() == 1) return shown->front().eventName;
    return "+ " + Foundation::localizedStringWithFormat("%lu", shown->size()) + " " +
           KQLocalizedString("calendar.label.more");
}

std::optional<UIColor> WeekEventsViewDataSource::textColor(long index) const {
    const auto* shown = item(index);
    if (!shown) return std::nullopt;
    return shown->size() == 1 ? shown->front().textColor : UIColor::white();
}

std::optional<UIColor> WeekEventsViewDataSource::backgroundColor(long index) const {
    const auto* shown = item(index);
    if (!shown) return std::nullopt;
    return shown->size() == 1 ? shown->front().bgColor : CalendarConstants::eventColour();
}

WeekEventsViewHelper::WeekEventsViewHelper(std::optional<WeekEventsViewModel> weekEvents, CGSize viewSize)
    : m_weekEvents(std::move(weekEvents)),
      m_viewSize(viewSize),
      m_lineSpacing(weekChipSpacing),
      m_interItemSpacing(weekChipSpacing),
      m_maxRows(isPadIdiom() && viewSize.height >= 100 ? 5 : 3),
      m_itemHeight((viewSize.height - (m_maxRows + 1) * m_lineSpacing) / m_maxRows) {
    configure();
}

CGFloat WeekEventsViewHelper::textWidth(const std::string& text, CGFloat height) {
    // Keyed by the text: one font measures every chip. The measurer is part
    // of the key so a test that installs another one gets its own widths.
    static std::map<std::pair<std::string, std::string>, CGFloat> itemWidthCaches;
    const auto& measurer = TextMeasurer::current();
    const auto key = std::make_pair(text, measurer.name());
    if (auto found = itemWidthCaches.find(key); found != itemWidthCaches.end()) return found->second;
    const auto font = FontManager::shared().customFont(UIFont::systemFontSize(), UIFontWeight::regular);
    const CGFloat width = measurer.boundingRect(text, {1e9, height}, font).width();
    itemWidthCaches[key] = width;
    return width;
}

CGFloat WeekEventsViewHelper::itemWidth(std::size_t index) const {
    if (!m_weekEvents || !m_weekEvents->events || index >= m_weekEvents->events->size()) return 0;
    CGFloat width = textWidth((*m_weekEvents->events)[index].eventName, m_itemHeight);
    if (width == 0) width = WeekViewConstants::emptyEventMinEventWidth;
    return width + 15;
}

void WeekEventsViewHelper::setFrame(std::size_t index, CGRect frame) {
    UICollectionViewLayoutAttributes attributes;
    attributes.indexPath = Foundation::IndexPath(long(index), 0);
    attributes.frame = frame;
    m_cellAttributes[attributes.indexPath] = attributes;
}

void WeekEventsViewHelper::configure() {
    if (!m_weekEvents || !m_weekEvents->events) return;
    m_cellAttributes.clear();
    m_numberOfRows = 0;
    const auto& events = *m_weekEvents->events;
    const CGFloat width = m_viewSize.width;
    const CGFloat spacing = m_interItemSpacing;
    std::vector<std::vector<WeekEvent>> items;
    CGFloat x = spacing;
    CGFloat y = spacing;
    for (std::size_t i = 0; i < events.size(); ++i) {
        CGFloat chip = itemWidth(i);
        if (chip > width) chip = width - 2 * spacing;
        setFrame(i, {x, y, chip, m_itemHeight});
        x += chip + spacing;
        if (i + 1 == events.size()) {
            items.push_back({events[i]});
            break;
        }
        const CGFloat next = itemWidth(i + 1) - spacing;
        if (x + next <= width) {
            items.push_back({events[i]});
            continue;
        }
        if (++m_numberOfRows != m_maxRows) {
            x = spacing;
            y += m_itemHeight + m_lineSpacing;
            items.push_back({events[i]});
            continue;
        }
        placeOverflowChip(i, next, items);
        break;
    }
    m_dataSource.events = std::move(items);
}

void WeekEventsViewHelper::placeOverflowChip(std::size_t i, CGFloat next,
                                             std::vector<std::vector<WeekEvent>>& items) {
    const auto& events = *m_weekEvents->events;
    const CGFloat more = WeekViewConstants::moreLabelWidth;
    auto frameOf = [this](std::size_t index) {
        return m_cellAttributes[Foundation::IndexPath(long(index), 0)].frame;
    };
    if (next >= more) {
        // The chip in the last place stands for itself and everything after it.
        const CGRect own = frameOf(i);
        setFrame(i, {own.minX(), own.minY(), more, m_itemHeight});
        items.emplace_back(events.begin() + long(i), events.end());
        return;
    }
    // Free the places of the chips before until the overflow chip fits;
    // never past the first chip.
    std::size_t p = i;
    CGFloat freed = 0;
    while (p > 0 && freed <= more) {
        if (!items.empty()) items.pop_back();
        const std::size_t q = p - 1;
        const CGRect freedFrame = frameOf(q);
        m_cellAttributes.erase(Foundation::IndexPath(long(q), 0));
        m_cellAttributes.erase(Foundation::IndexPath(long(p), 0));
        setFrame(q, {freedFrame.minX(), freedFrame.minY(), more, m_itemHeight});
        p = q;
        freed += freedFrame.width();
    }
    if (p == i) {
        // A first chip with no room after it: it counts everything itself.
        const CGRect own = frameOf(i);
        setFrame(i, {own.minX(), own.minY(), std::min(more, m_viewSize.width - 2 * m_interItemSpacing),
                     m_itemHeight});
    }
    items.emplace_back(events.begin() + long(p), events.end());
}

WeekEventsFlowLayout::WeekEventsFlowLayout() = default;
WeekEventsFlowLayout::~WeekEventsFlowLayout() = default;

std::vector<UICollectionViewLayoutAttributes> WeekEventsFlowLayout::layoutAttributesForElements(
    const CGRect& rect) const {
    return cachedCells(rect);
}

bool WeekEventsFlowLayout::flipsHorizontallyInOppositeLayoutDirection() const {
    return UIApplication::shared().userInterfaceLayoutDirection() ==
           UIUserInterfaceLayoutDirection::rightToLeft;
}

// --- One chip ----------------------------------------------------------------------------------------

WeekEventCell::WeekEventCell(std::string reuseIdentifier)
    : UICollectionViewCell(std::move(reuseIdentifier)) {}

WeekEventCell::~WeekEventCell() = default;

UILabel& WeekEventCell::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIView::make<UILabel>();
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_titleLabel->setTextAlignment(NSTextAlignment::center);
        m_titleLabel->setTextColor(UIColor::white());
        m_titleLabel->setFont(
            FontManager::shared().customFont(WeekViewConstants::eventFontSize, UIFontWeight::regular));
        m_titleLabel->setNumberOfLines(1);
        m_titleLabel->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
        m_titleLabel->layer().setCornerRadius(3);
        m_titleLabel->setClipsToBounds(true);
        addSubview(m_titleLabel);
        fillSuperView(*m_titleLabel);
    }
    return *m_titleLabel;
}

void WeekEventCell::configure(const std::optional<std::string>& title,
                              const std::optional<UIColor>& textColor,
                              const std::optional<UIColor>& bgColor) {
    auto& label = titleLabel();
    label.setText(title.value_or(""));
    label.setBackgroundColor(bgColor);
    label.setTextColor(textColor);
}

// --- The day's block ---------------------------------------------------------------------------------

WeekEventsView::WeekEventsView()
    : UIView(CGRect{}),
      m_flowLayout(std::make_shared<WeekEventsFlowLayout>()),
      m_collectionView(UIView::make<UICollectionView>(CGRect{}, m_flowLayout)) {
    m_collectionView->setBackgroundColor(UIColor::clear());
    m_collectionView->setScrollEnabled(false);
    m_collectionView->registerCell<WeekEventCell>(WeekEventCell::reuseIdentifier);
    m_collectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_collectionView);
    fillSafeArea(*m_collectionView);
}

WeekEventsView::~WeekEventsView() = default;

void WeekEventsView::attach() {
    auto self = sharedAs<WeekEventsView>();
    if (!self) return;
    serveAsListSource(*this, *m_collectionView);
    if (!m_longPress) {
        m_longPress = std::make_shared<UILongPressGestureRecognizer>();
        m_longPress->addTarget(self, &WeekEventsView::longPressed);
        addGestureRecognizer(m_longPress);
    }
}

void WeekEventsView::layoutSubviews() {
    attach();
    UIView::layoutSubviews();
    // A new size (a rotation, a resized row) lays the chips out again.
    if (m_collectionView->bounds().size != m_laidOutSize) refreshView();
}

void WeekEventsView::refreshView() {
    attach();
    m_collectionView->layoutIfNeeded();
    m_laidOutSize = m_collectionView->bounds().size;
    WeekEventsViewHelper helper(eventsViewModel, m_laidOutSize);
    m_viewDataSource = helper.dataSource();
    m_flowLayout->cellAttributesCache = helper.cellAttributes();
    m_collectionView->reloadData();
    m_flowLayout->invalidateLayout();
}

long WeekEventsView::numberOfItems(UICollectionView&, long) {
    return m_viewDataSource.events ? long(m_viewDataSource.events->size()) : 0;
}

std::shared_ptr<UICollectionViewCell> WeekEventsView::cellForItem(UICollectionView& chips,
                                                                  const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<WeekEventCell>(
        chips.dequeueReusableCell(WeekEventCell::reuseIdentifier, indexPath));
    const long item = indexPath.item();
    cell->configure(m_viewDataSource.eventsTitle(item), m_viewDataSource.textColor(item),
                    m_viewDataSource.backgroundColor(item));
    return cell;
}

void WeekEventsView::didSelectItem(UICollectionView& chips, const Foundation::IndexPath& indexPath) {
    const auto& items = m_viewDataSource.events;
    if (!items || indexPath.item() < 0 || std::size_t(indexPath.item()) >= items->size()) return;
    std::vector<std::string> recordIDs;
    for (const auto& event : (*items)[std::size_t(indexPath.item())]) recordIDs.push_back(event.recordID);
    auto cell = chips.cellForItem(indexPath);
    if (cell && presenter) presenter->recordIDsTapped(recordIDs, viewDate, cell);
}

void WeekEventsView::removeNewEventView() {
    if (m_newEventView) m_newEventView->removeFromSuperview();
    m_newEventView.reset();
}

void WeekEventsView::longPressed(UIGestureRecognizer& gesture) {
    switch (gesture.state()) {
        case UIGestureRecognizerState::began: {
            removeNewEventView();
            m_newEventView = UIView::make<UIButton>(CGRect{});
            auto& overlay = *m_newEventView;
            overlay.setTranslatesAutoresizingMaskIntoConstraints(false);
            overlay.setTitle(KQLocalizedString("calendar.label.week.newevent"));
            overlay.setTitleColor(UIColor::white());
            overlay.setContentHorizontalAlignment(UIControlContentHorizontalAlignment::leading);
            overlay.setContentVerticalAlignment(UIControlContentVerticalAlignment::center);
            overlay.setTitleEdgeInsets({10, 10, 0, 10});
            if (auto* title = overlay.titleLabel())
                title->setFont(FontManager::shared().customFont(WeekViewConstants::newEventViewFontSize,
                                                                UIFontWeight::regular));
            overlay.layer().setCornerRadius(3);
            overlay.layer().setOpacity(0.7f);
            overlay.setBackgroundColor(CalendarConstants::eventColour());
            addSubview(m_newEventView);
            const CGFloat inset = WeekViewConstants::eventsViewPadding;
            fillSuperView(overlay, {inset, inset, inset, inset});
            break;
        }
        case UIGestureRecognizerState::ended:
            removeNewEventView();
            if (presenter) presenter->addNewEvent(viewDate);
            break;
        case UIGestureRecognizerState::cancelled:
        case UIGestureRecognizerState::failed:
            removeNewEventView();
            break;
        default:
            break;
    }
}

}  // namespace plexora
