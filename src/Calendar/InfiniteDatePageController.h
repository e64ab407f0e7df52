#pragma once
// The endless pager of the calendar: a horizontal page view controller that
// makes the page before or after the one shown on demand (the previous or
// next month start, week start or day), reports when a turn begins and ends
// and, half a second after the last of several quick turns, the date it
// settled on. Without swiping (tablets, grouped calendars) pages change only
// when it is refreshed to a date.

#include "Calendar/CalendarProtocols.h"

#include "Foundation/Forward.h"
#include "UIKit/UIPageViewController.h"

#include <memory>
#include <optional>

namespace plexora {

// One page of the pager: a content view and its date.
class ContentViewController final : public UIKit::UIViewController {
public:
    explicit ContentViewController(std::shared_ptr<UIKit::UIView> contentView);
    ~ContentViewController() override;
    const std::shared_ptr<UIKit::UIView>& contentView() const { return m_contentView; }
    Foundation::Date date = Foundation::Date::now();
    void viewDidLoad() override;
    std::string className() const override { return "ContentViewController"; }

private:
    std::shared_ptr<UIKit::UIView> m_contentView;
};

class InfiniteDatePageController final : public UIKit::UIPageViewController,
                                         public InfiniteDatePageProtocol,
                                         public UIKit::UIPageViewControllerDataSource,
                                         public UIKit::UIPageViewControllerDelegate {
public:
    static constexpr double settleDelay = 0.5;

    InfiniteDatePageController(Foundation::Date initialDate, CalendarViewType viewType, bool isScrollable);
    ~InfiniteDatePageController() override;

    CalendarViewType viewType() const { return m_viewType; }
    bool isScrollable() const { return m_isScrollable; }
    Foundation::Date currentDate() const override { return m_currentDate; }
    const std::optional<Foundation::Date>& upcomingDate() const { return m_upcomingDate; }
    void setInputProtocol(std::weak_ptr<InfinitePageInputProtocol> input) {
        m_inputProtocol = std::move(input);
    }
    void setOutputProtocol(std::weak_ptr<InfinitePageOutputProtocol> output) {
        m_outputProtocol = std::move(output);
    }
    // The page shown, when it is a content page.
    ContentViewController* shownPage() const;

    // Jumps to a date without animation.
    void refresh(Foundation::Date date) override;
    void selectMonthViewDate(Foundation::Date date) override;

    void viewDidLoad() override;
    std::shared_ptr<UIKit::UIViewController> viewControllerBefore(
        UIKit::UIPageViewController& pageViewController, UIKit::UIViewController& viewController) override;
    std::shared_ptr<UIKit::UIViewController> viewControllerAfter(
        UIKit::UIPageViewController& pageViewController, UIKit::UIViewController& viewController) override;
    void willTransition(
        UIKit::UIPageViewController& pageViewController,
        const std::vector<std::shared_ptr<UIKit::UIViewController>>& pendingViewControllers) override;
    void didFinishAnimating(
        UIKit::UIPageViewController& pageViewController, bool finished,
        const std::vector<std::shared_ptr<UIKit::UIViewController>>& previousViewControllers,
        bool transitionCompleted) override;
    std::string className() const override { return "InfiniteDatePageController"; }

    // A pager of the presenter's pages filling the host controller's view.
    static std::shared_ptr<InfiniteDatePageController> attach(
        UIKit::UIViewController& host, Foundation::Date initialDate, CalendarViewType viewType,
        bool isScrollable, const std::shared_ptr<CalendarChildViewPresenterProtocol>& presenter);

    // The date the page before or after a date shows.
    static Foundation::Date steppedDate(Foundation::Date date, CalendarViewType viewType, bool forward);

private:
    std::shared_ptr<ContentViewController> page(Foundation::Date date);
    void showPage(Foundation::Date date);
    void transitionCompleted();
    TransitionDirection direction() const;

    CalendarViewType m_viewType;
    bool m_isScrollable;
    Foundation::Date m_currentDate;
    std::optional<Foundation::Date> m_upcomingDate;
    std::weak_ptr<InfinitePageInputProtocol> m_inputProtocol;
    std::weak_ptr<InfinitePageOutputProtocol> m_outputProtocol;
    std::shared_ptr<Foundation::Timer> m_completion;
};

}  // namespace plexora
