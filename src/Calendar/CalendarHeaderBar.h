#pragma once
// The bar above the calendar's content: the title of the period on show as
// a button (which opens the date picker), previous and next arrows where the
// content cannot be swiped, and optionally a today button. Taps go to the
// calendar presenter.

#include "Calendar/Shared/CalendarConstants.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include "Foundation/Date.h"

#include <memory>

namespace plexora {

class CalendarPresenterProtocol;

class CalendarHeaderBar final : public UIKit::UIView {
public:
    CalendarHeaderBar(Foundation::Date date, bool navigationOption, bool containsToday,
                      std::weak_ptr<CalendarPresenterProtocol> presenter);
    ~CalendarHeaderBar() override;

    CalWeekDay firstWeekDay = CalWeekDay::Sun;
    bool navigationOption() const { return m_navigationOption; }

    void updateHeader(Foundation::Date date, CalendarViewType type);
    const std::shared_ptr<UIKit::UIButton>& titleView() const { return m_titleView; }
    // Null where the bar shows none.
    const std::shared_ptr<UIKit::UIButton>& backwardNavigationBtn() const { return m_backwardNavigationBtn; }
    const std::shared_ptr<UIKit::UIButton>& forwardNavigationBtn() const { return m_forwardNavigationBtn; }
    const std::shared_ptr<UIKit::UIButton>& todayButton() const { return m_todayButton; }

    void tintColorDidChange() override;
    std::string className() const override { return "CalendarHeaderBar"; }

private:
    std::weak_ptr<CalendarPresenterProtocol> m_presenter;
    bool m_navigationOption;
    bool m_containsToday;
    std::shared_ptr<UIKit::UIButton> m_forwardNavigationBtn;
    std::shared_ptr<UIKit::UIButton> m_todayButton;
    std::shared_ptr<UIKit::UIButton> m_backwardNavigationBtn;
    std::shared_ptr<UIKit::UIButton> m_titleView;
};

}  // namespace plexora
