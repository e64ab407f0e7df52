#include "Calendar/InfiniteDatePageController.h"

#include "Calendar/MonthView/MonthView.h"
#include "Extensions/UIView+Layout.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"

namespace plexora {

using namespace UIKit;
namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

ContentViewController::ContentViewController(std::shared_ptr<UIView> contentView)
    : m_contentView(std::move(contentView)) {}

ContentViewController::~ContentViewController() = default;

void ContentViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!m_contentView) return;
    view()->addSubview(m_contentView);
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    fillSuperView(*m_contentView);
}

InfiniteDatePageController::InfiniteDatePageController(Foundation::Date initialDate,
                                                       CalendarViewType viewType, bool isScrollable)
    : UIPageViewController(UIPageViewControllerTransitionStyle::scroll,
                           UIPageViewControllerNavigationOrientation::horizontal),
      m_viewType(viewType),
      m_isScrollable(isScrollable),
      m_currentDate(initialDate) {}

InfiniteDatePageController::~InfiniteDatePageController() {
    if (m_completion) m_completion->invalidate();
}

std::shared_ptr<InfiniteDatePageController> InfiniteDatePageController::attach(
    UIKit::UIViewController& host, Foundation::Date initialDate, CalendarViewType viewType, bool isScrollable,
    const std::shared_ptr<CalendarChildViewPresenterProtocol>& presenter) {
    auto pager =
        UIKit::UIViewController::make<InfiniteDatePageController>(initialDate, viewType, isScrollable);
    pager->setInputProtocol(presenter);
    pager->setOutputProtocol(presenter);
    host.addChild(pager);
    auto pages = pager->view();
    pages->setTranslatesAutoresizingMaskIntoConstraints(false);
    host.view()->addSubview(pages);
    fillSuperView(*pages);
    pager->didMove(&host);
    return pager;
}

Foundation::Date InfiniteDatePageController::steppedDate(Foundation::Date date, CalendarViewType viewType,
                                                         bool forward) {
    switch (viewType) {
        case CalendarViewType::Month:
            return forward ? Dates::nextMonthStartDate(date) : Dates::previousMonthStartDate(date);
        case CalendarViewType::Week:
            // Seven days on keep the weekday, so the page is the next week
            // whichever weekday the calendar's weeks start on.
            return Dates::dateByAddingDays(date, forward ? 7 : -7).value_or(date);
        case CalendarViewType::Day:
            return forward ? Dates::nextDate(date) : Dates::previousDate(date);
    }
    return date;
}

void InfiniteDatePageController::viewDidLoad() {
    UIPageViewController::viewDidLoad();
    auto self = sharedAs<InfiniteDatePageController>();
    setDelegate(self);
    if (m_isScrollable) setDataSource(self);
    showPage(m_currentDate);
}

std::shared_ptr<ContentViewController> InfiniteDatePageController::page(Foundation::Date date) {
    auto input = m_inputProtocol.lock();
    if (!input) return nullptr;
    auto content = UIViewController::make<ContentViewController>(input->view(date));
    content->date = date;
    return content;
}

void InfiniteDatePageController::showPage(Foundation::Date date) {
    if (auto shown = page(date))
        setViewControllers({shown}, UIPageViewControllerNavigationDirection::forward, false);
}

ContentViewController* InfiniteDatePageController::shownPage() const {
    const auto& pages = viewControllers();
    return pages.empty() ? nullptr : dynamic_cast<ContentViewController*>(pages.front().get());
}

std::shared_ptr<UIViewController> InfiniteDatePageController::viewControllerBefore(UIPageViewController&,
                                                                                   UIViewController& shown) {
    auto* content = dynamic_cast<ContentViewController*>(&shown);
    if (!content) return nullptr;
    return page(steppedDate(content->date, m_viewType, false));
}

std::shared_ptr<UIViewController> InfiniteDatePageController::viewControllerAfter(UIPageViewController&,
                                                                                  UIViewController& shown) {
    auto* content = dynamic_cast<ContentViewController*>(&shown);
    if (!content) return nullptr;
    return page(steppedDate(content->date, m_viewType, true));
}

TransitionDirection InfiniteDatePageController::direction() const {
    if (!m_upcomingDate) return TransitionDirection::Same;
    if (*m_upcomingDate > m_currentDate) return TransitionDirection::Next;
    if (*m_upcomingDate < m_currentDate) return TransitionDirection::Previous;
    return TransitionDirection::Same;
}

void InfiniteDatePageController::willTransition(
    UIPageViewController&, const std::vector<std::shared_ptr<UIViewController>>& pending) {
    if (pending.empty()) return;
    auto* content = dynamic_cast<ContentViewController*>(pending.front().get());
    if (!content) return;
    m_upcomingDate = content->date;
    if (auto output = m_outputProtocol.lock()) output->transitionsBegin(direction(), *m_upcomingDate);
}

void InfiniteDatePageController::didFinishAnimating(UIPageViewController&, bool,
                                                    const std::vector<std::shared_ptr<UIViewController>>&,
                                                    bool transitionCompleted) {
    if (!transitionCompleted || !m_upcomingDate) return;
    if (auto output = m_outputProtocol.lock())
        output->transitionAnimationCompleted(direction(), *m_upcomingDate);
    // Quick turns end in one completion, half a second after the last.
    if (m_completion) m_completion->invalidate();
    m_completion = Foundation::Timer::scheduledTimer(
        settleDelay, false,
        Base::weakCallback(
            std::weak_ptr<InfiniteDatePageController>(sharedAs<InfiniteDatePageController>()),
            [](InfiniteDatePageController& pager, Foundation::Timer&) { pager.transitionCompleted(); }));
    m_currentDate = *m_upcomingDate;
}

void InfiniteDatePageController::transitionCompleted() {
    m_completion.reset();
    auto* shown = shownPage();
    auto output = m_outputProtocol.lock();
    if (!shown || !output || !m_upcomingDate || !shown->contentView()) return;
    output->transitionCompleted(direction(), *m_upcomingDate, shown->contentView());
}

void InfiniteDatePageController::refresh(Foundation::Date date) {
    m_currentDate = date;
    showPage(date);
    selectMonthViewDate(date);
}

void InfiniteDatePageController::selectMonthViewDate(Foundation::Date date) {
    auto* shown = shownPage();
    if (!shown) return;
    if (auto* month = dynamic_cast<MonthViewProtocol*>(shown->contentView().get())) month->selectDate(date);
}

}  // namespace plexora
