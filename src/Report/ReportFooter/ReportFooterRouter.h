#pragma once
// The footer's navigation: the modify, clear and cancel menu of an operation
// (a clear confirmed first), and the operation's screen built and presented
// as a 630-point form sheet or as a popover, inside a navigation controller
// that cannot be swiped away. Report routers adopt the mixin and name the
// controller that presents; without it nothing is shown.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/Forward.h"

#include <functional>
#include <memory>

namespace plexora {

struct ReportFooterOperation;
enum class ReportFooterMenuOption : unsigned char;

class ReportFooterRouterProtocol {
public:
    virtual ~ReportFooterRouterProtocol();
    // The completion runs once with the user's answer; a declined clear is cancel.
    virtual void showFooterMenuOptions(UIKit::UIView& sender, const ReportFooterOperation& action,
                                       std::function<void(ReportFooterMenuOption)> completion) = 0;
    // The offline flag changes nothing that is built or shown.
    virtual void presentView(const ReportFooterOperation& operation, bool offlineReport) = 0;
    virtual void presentViewAsPopover(UIKit::UIView& sourceView, const ReportFooterOperation& operation,
                                      bool offlineReport) = 0;
    virtual void presentViewAsPopover(const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem,
                                      const ReportFooterOperation& operation, bool offlineReport) = 0;
};

class ReportFooterRouter : public virtual ReportFooterRouterProtocol {
public:
    ~ReportFooterRouter() override;
    void showFooterMenuOptions(UIKit::UIView& sender, const ReportFooterOperation& action,
                               std::function<void(ReportFooterMenuOption)> completion) override;
    void presentView(const ReportFooterOperation& operation, bool offlineReport) override;
    void presentViewAsPopover(UIKit::UIView& sourceView, const ReportFooterOperation& operation,
                              bool offlineReport) override;
    void presentViewAsPopover(const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem,
                              const ReportFooterOperation& operation, bool offlineReport) override;

    // The operation's screen: search, auto filter, group or sort, the column
    // list or the query summary.
    static std::shared_ptr<UIKit::UIViewController> getViewController(const ReportFooterOperation& operation,
                                                                      bool offlineReport);

protected:
    // The controller that presents the menus and screens, held weakly.
    virtual UIKit::UIViewController* footerPresentingController() const = 0;

private:
    static void presentClearConfirmation(UIKit::UIViewController& from, const ReportFooterOperation& action,
                                         std::function<void(ReportFooterMenuOption)> completion);
    std::shared_ptr<UIKit::UINavigationController> popoverOf(const ReportFooterOperation& operation);
};

// The aggregate summary: full screen on a phone, a 375 by 500 popover on
// the tapped view on a tablet.
class ReportAggregateSummaryRouterProtocol {
public:
    virtual ~ReportAggregateSummaryRouterProtocol();
    virtual void presentAggregateSummary(const RIRavaRodidirov::ListReport& report,
                                         UIKit::UIView& sender) = 0;
};

class ReportAggregateSummaryRouter : public virtual ReportAggregateSummaryRouterProtocol {
public:
    ~ReportAggregateSummaryRouter() override;
    void presentAggregateSummary(const RIRavaRodidirov::ListReport& report, UIKit::UIView& sender) override;

protected:
    virtual UIKit::UIViewController* aggregatePresentingController() const = 0;
};

}  // namespace plexora
