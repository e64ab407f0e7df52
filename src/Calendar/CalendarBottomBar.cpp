/*
 * Lays out up to three controls on one bar and turns their taps into calls on a weakly held
 * presenter. The constructor places the segments and the today button, and the filter button when
 * asked; refresh later swaps that button for one with a new count. Segments stand in the same
 * order as m_views, so a segment index is also an index into that vector, both when the initial
 * selection is set and when a tap is turned back into a view type.
 */
#include "Calendar/CalendarBottomBar.h"

#include "Calendar/CalendarProtocols.h"
#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolBar/UIButton+Badge.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a view type is added. The empty key after it covers values outside the three cases.
const char* segmentTitleKey(CalendarViewType type) {
    switch (type) {
        case CalendarViewType::Month:
            return "calendar.label.month";
        case CalendarViewType::Week:
            return "calendar.label.week";
        case CalendarViewType::Day:
            return "calendar.label.day";
    }
    return "";
}

}  // namespace

CalendarBottomBar::CalendarBottomBar(std::vector<CalendarViewType> views, CalendarViewType selectedView,
                                     bool containsFilter, std::weak_ptr<CalendarPresenterProtocol> presenter,
                                     int badge)
    : UIView(CGRect{}),
      badgeCount(badge),
      m_views(std::move(views)),
      m_selectedView(selectedView),
      m_containsFilter(containsFilter),
      m_presenter(std::move(presenter)),
      m_todayButton(UIView::make<UIButton>(UIButtonType::system)),
      m_segmentView(UIView::make<UISegmentedControl>()) {
    setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    for (std::size_t i = 0; i < m_views.size(); ++i)
        m_segmentView->insertSegment(KQLocalizedString(segmentTitleKey(m_views[i])), int(i));
    // A selected view that is not offered falls back to segment 0. With Month, Week, Day offered
    // and Week selected, find stops at offset 1 and segment 1 is lit. With no views the block is
    // skipped, since even index 0 would not exist.
    if (!m_views.empty()) {
        auto found = std::find(m_views.begin(), m_views.end(), m_selectedView);
        m_segmentView->setSelectedSegmentIndex(found == m_views.end() ? 0 : int(found - m_views.begin()));
    }
    m_segmentView->setTintColor(tintColor());
    // A report with no views to switch between (a timeline) shows no empty pill.
    m_segmentView->setHidden(m_views.empty());
    m_segmentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_segmentView);
    activateConstraints({
        {m_segmentView->centerXAnchor().constraintEqualTo(centerXAnchor()),
         m_segmentView->widthAnchor().constraintEqualToConstant(CalendarConstants::segmentViewWidth)},
        verticalEdgesEqual(*m_segmentView, *this, 10),
    });
    // Attached after the initial selection is set, so building the bar cannot report a switch. The
    // handler holds a plain pointer to the bar, because a shared one would form a cycle: the bar
    // owns the segments, and they own the handler.
    m_segmentView->addHandler([this](UIControl&) { segmentAction(); }, UIControlEvents::valueChanged);
    addBorder(*this, UIRectEdge::top, UIColor::separator(), 0.5);
    addToday();
    if (m_containsFilter) addFilter();
}

CalendarBottomBar::~CalendarBottomBar() = default;

void CalendarBottomBar::addToday() {
    m_todayButton->setTitle(KQLocalizedString("ui.label.today"));
    if (auto* label = m_todayButton->titleLabel())
        label->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    // The label colour: black on the light bar, light on a dark one.
    m_todayButton->setTitleColor(ColorConstants::label().value_or(UIColor::black()));
    m_todayButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The handler takes a weak copy of the presenter rather than the bar, so the button neither
    // keeps the presenter alive nor depends on the bar's members.
    std::weak_ptr<CalendarPresenterProtocol> presenter = m_presenter;
    m_todayButton->addHandler(Base::weakCallback(presenter, [](CalendarPresenterProtocol& target,
                                                               UIControl&) { target.todayTapped(); }),
                              UIControlEvents::touchUpInside);
    addSubview(m_todayButton);
    // The width is an upper limit, so a short translation keeps its natural width and a long one
    // cannot spread towards the segments.
    activateConstraints({
        {m_todayButton->trailingAnchor().constraintEqualTo(trailingAnchor(), -10),
         m_todayButton->centerYAnchor().constraintEqualTo(centerYAnchor()),
         m_todayButton->widthAnchor().constraintLessThanOrEqualToConstant(
             CalendarConstants::todayLabelWidth)},
        verticalEdgesEqual(*m_todayButton, *this),
    });
}

void CalendarBottomBar::addFilter() {
    // The old button leaves the bar first, otherwise repeated refreshes would stack buttons on top
    // of each other. On the first call there is none yet.
    if (m_filterButton) m_filterButton->removeFromSuperview();
    m_filterButton = makeBadgeButton(std::nullopt, templateImage(SharedAssets::icFooterFilter), badgeCount);
    // The button is new on each call, so tint, accessibility label, handler and constraints must
    // all be set again here; anything set on the old one from outside is lost.
    m_filterButton->setTintColor(tintColor());
    m_filterButton->setAccessibilityLabel(KQLocalizedString("recordlisting.label.filter"));
    std::weak_ptr<CalendarPresenterProtocol> presenter = m_presenter;
    m_filterButton->addHandler(
        Base::weakCallback(presenter, [](CalendarPresenterProtocol& target,
                                         UIControl& sender) { target.performFilterAction(sender); }),
        UIControlEvents::touchUpInside);
    addSubview(m_filterButton);
    activateConstraints({
        {m_filterButton->leadingAnchor().constraintEqualTo(leadingAnchor(), 10),
         m_filterButton->centerYAnchor().constraintEqualTo(centerYAnchor()),
         m_filterButton->widthAnchor().constraintEqualToConstant(CalendarConstants::todayLabelWidth)},
        verticalEdgesEqual(*m_filterButton, *this),
    });
}

// The count must be stored before addFilter runs, because the new button reads badgeCount; the
// other way round it would show the previous number.
void CalendarBottomBar::refresh(int badge) {
    badgeCount = badge;
    addFilter();
}

void CalendarBottomBar::segmentAction() {
    const int index = m_segmentView->selectedSegmentIndex();
    // A segmented control reports -1 when nothing is selected, and the check also keeps the vector
    // access in range. With Month and Week offered, index 1 reports Week.
    if (index < 0 || index >= int(m_views.size())) return;
    if (auto target = m_presenter.lock()) target->bottomBarSegmentTapped(m_views[std::size_t(index)]);
}

void CalendarBottomBar::tintColorDidChange() {
    UIView::tintColorDidChange();
    m_todayButton->setTitleColor(tintColor());
    // The filter button is null on a bar built without a filter, unlike the other two controls,
    // which the constructor always makes.
    if (m_filterButton) m_filterButton->setTintColor(tintColor());
    m_segmentView->setTintColor(tintColor());
}

}  // namespace plexora
