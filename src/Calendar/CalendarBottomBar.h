#pragma once
// The bar along the bottom of the calendar: an optional filter button with
// a badge, the view-type segments (month, week, day, as the report offers)
// and a today button. Every tap goes to the calendar presenter; the bar
// never changes the calendar itself.

#include "Calendar/Shared/CalendarConstants.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <vector>

namespace plexora {

class CalendarPresenterProtocol;

class CalendarBottomBar final : public UIKit::UIView {
public:
    CalendarBottomBar(std::vector<CalendarViewType> views, CalendarViewType selectedView, bool containsFilter,
                      std::weak_ptr<CalendarPresenterProtocol> presenter, int badge);
    ~CalendarBottomBar() override;

    const std::vector<CalendarViewType>& views() const { return m_views; }
    int badgeCount = 0;
    // Replaces the filter button by one with the current badge count.
    void addFilter();
    void refresh(int badge);

    const std::shared_ptr<UIKit::UIButton>& filterButton() const { return m_filterButton; }
    const std::shared_ptr<UIKit::UIButton>& todayButton() const { return m_todayButton; }
    const std::shared_ptr<UIKit::UISegmentedControl>& segmentView() const { return m_segmentView; }

    void tintColorDidChange() override;
    std::string className() const override { return "CalendarBottomBar"; }

private:
    void addToday();
    void segmentAction();

    std::vector<CalendarViewType> m_views;
    CalendarViewType m_selectedView;
    bool m_containsFilter;
    std::weak_ptr<CalendarPresenterProtocol> m_presenter;
    std::shared_ptr<UIKit::UIButton> m_filterButton;
    std::shared_ptr<UIKit::UIButton> m_todayButton;
    std::shared_ptr<UIKit::UISegmentedControl> m_segmentView;
};

}  // namespace plexora
