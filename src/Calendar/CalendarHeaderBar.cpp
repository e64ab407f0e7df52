/*
 * Builds the whole bar in the constructor; later calls change only its title and colours. The
 * arrows and the today button are created only when their flags ask for them, so their pointers
 * may stay null. Constraints are collected while the views are added and switched on together at
 * the end. Taps are passed to the presenter, which the bar holds weakly.
 */
#include "Calendar/CalendarHeaderBar.h"

#include "Calendar/CalendarProtocols.h"
#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

namespace {

// Makes one arrow without a position or an action; the constructor adds both. The name is used
// only as the accessibility label, as the button shows just an image.
std::shared_ptr<UIButton> headerArrow(SharedAssets asset, const char* nameKey) {
    auto button = UIView::make<UIButton>(UIButtonType::system);
    button->setAccessibilityLabel(KQLocalizedString(nameKey));
    auto image = templateImage(asset);
    // Right-to-left layouts swap the leading and trailing edges, so the arrows change sides and
    // their images must be mirrored to keep pointing outwards.
    if (image &&
        UIApplication::shared().userInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft)
        image = image->withHorizontallyFlippedOrientation();
    button->setImage(image);
    // Otherwise the constraints derived from the button's frame would conflict with those the
    // constructor adds.
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    return button;
}

// The handler keeps its own copy of the call, since it runs long after this function returns. The
// tapped control is passed along for calls that need it, as the title's does.
template <typename Call>
void onTap(UIButton& button, std::weak_ptr<CalendarPresenterProtocol> presenter, Call call) {
    button.addHandler(Base::weakCallback(presenter, [call](CalendarPresenterProtocol& target,
                                                           UIControl& sender) { call(target, sender); }),
                      UIControlEvents::touchUpInside);
}

}  // namespace

CalendarHeaderBar::CalendarHeaderBar(Foundation::Date date, bool navigationOption, bool containsToday,
                                     std::weak_ptr<CalendarPresenterProtocol> presenter)
    : UIView(CGRect{}),
      m_presenter(std::move(presenter)),
      m_navigationOption(navigationOption),
      m_containsToday(containsToday),
      m_titleView(UIView::make<UIButton>(UIButtonType::system)) {
    setBackgroundColor(ColorConstants::secondaryGroupedBackground().value_or(UIColor::white()));
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
    if (m_navigationOption) {
        m_backwardNavigationBtn = headerArrow(SharedAssets::icCalendarPrev, "recordComments.previous");
        m_forwardNavigationBtn = headerArrow(SharedAssets::icCalendarNext, "ui.label.next");
        for (const auto& arrow : {m_backwardNavigationBtn, m_forwardNavigationBtn}) {
            addSubview(arrow);
            constraints.push_back(arrow->topAnchor().constraintEqualTo(topAnchor()));
            constraints.push_back(arrow->bottomAnchor().constraintEqualTo(bottomAnchor()));
            // Fixed, so the title takes up the remaining width: a bar 375 points wide leaves it
            // 375 - 2 * 60 = 255.
            constraints.push_back(arrow->widthAnchor().constraintEqualToConstant(60));
        }
        constraints.push_back(m_backwardNavigationBtn->leadingAnchor().constraintEqualTo(leadingAnchor()));
        constraints.push_back(m_forwardNavigationBtn->trailingAnchor().constraintEqualTo(trailingAnchor()));
        onTap(*m_backwardNavigationBtn, m_presenter,
              [](CalendarPresenterProtocol& p, UIControl&) { p.previousTapped(); });
        onTap(*m_forwardNavigationBtn, m_presenter,
              [](CalendarPresenterProtocol& p, UIControl&) { p.nextTapped(); });
    }
    m_titleView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Starts as the plain month name whatever the view type; updateHeader replaces it with the
    // title for the type.
    m_titleView->setTitle(RIRavaRodidirov::Reports::CalendarDates::shownString(date, "MMMM"));
    if (auto* label = m_titleView->titleLabel())
        label->setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    m_titleView->setTitleColor(tintColor());
    addSubview(m_titleView);
    constraints.push_back(m_titleView->topAnchor().constraintEqualTo(topAnchor()));
    constraints.push_back(m_titleView->bottomAnchor().constraintEqualTo(bottomAnchor()));
    // The title fills all the space between the arrows, or the whole bar without them, so a tap
    // anywhere in that stretch counts as a tap on the title.
    if (m_navigationOption) {
        constraints.push_back(
            m_titleView->leadingAnchor().constraintEqualTo(m_backwardNavigationBtn->trailingAnchor()));
        constraints.push_back(
            m_titleView->trailingAnchor().constraintEqualTo(m_forwardNavigationBtn->leadingAnchor()));
    } else {
        constraints.push_back(m_titleView->leadingAnchor().constraintEqualTo(leadingAnchor()));
        constraints.push_back(m_titleView->trailingAnchor().constraintEqualTo(trailingAnchor()));
    }
    // Hands over the title button itself, so the presenter knows which control was tapped.
    onTap(*m_titleView, m_presenter,
          [](CalendarPresenterProtocol& p, UIControl& title) { p.headerTapped(title.sharedAs<UIButton>()); });
    if (m_containsToday) {
        m_todayButton = UIView::make<UIButton>(UIButtonType::system);
        m_todayButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_todayButton->setTitle(KQLocalizedString("ui.label.today"));
        if (auto* label = m_todayButton->titleLabel())
            label->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
        // The label colour: black on the light bar, light on a dark one.
        m_todayButton->setTitleColor(ColorConstants::label().value_or(UIColor::black()));
        // Added after the title, so it lies in front where the two overlap and receives the taps
        // there.
        addSubview(m_todayButton);
        constraints.push_back(m_todayButton->leadingAnchor().constraintEqualTo(leadingAnchor(), 10));
        constraints.push_back(m_todayButton->centerYAnchor().constraintEqualTo(centerYAnchor()));
        constraints.push_back(m_todayButton->heightAnchor().constraintEqualTo(heightAnchor()));
        // Only an upper limit: a short translation keeps its natural width, while a long one
        // cannot spread across the title.
        constraints.push_back(m_todayButton->widthAnchor().constraintLessThanOrEqualToConstant(
            CalendarConstants::todayLabelWidth));
        onTap(*m_todayButton, m_presenter, [](CalendarPresenterProtocol& p, UIControl&) { p.todayTapped(); });
    }
    // Waits until every view has been added, because constraints between views without a common
    // ancestor cannot be activated.
    NSLayoutConstraint::activate(constraints);
    addBorder(*this, UIRectEdge::bottom, UIColor::separator(), 0.5);
}

CalendarHeaderBar::~CalendarHeaderBar() = default;

// Reads firstWeekDay at the time of the call, so set that field beforehand; changing it alone
// leaves the shown title as it was.
void CalendarHeaderBar::updateHeader(Foundation::Date date, CalendarViewType type) {
    m_titleView->setTitle(CalendarHelper::headerTitle(type, firstWeekDay, date));
}

void CalendarHeaderBar::tintColorDidChange() {
    UIView::tintColorDidChange();
    // The title was given a fixed colour taken from the tint at construction, so it has to be set
    // again when the tint changes.
    m_titleView->setTitleColor(tintColor());
    if (m_todayButton) m_todayButton->setTitleColor(tintColor());
    // Both arrows are null in a bar without navigation, hence the check inside the loop.
    for (const auto& arrow : {m_backwardNavigationBtn, m_forwardNavigationBtn}) {
        if (arrow) arrow->setTintColor(tintColor());
    }
}

}  // namespace plexora
