/*
 * Turns a footer operation into UIKit screens: a menu that asks what to do with it, and its
 * editing screen as a form sheet or a popover; the aggregate summary has a router of its own at
 * the end. The form sheet and both popover overloads get their screen from getViewController,
 * which picks the module by the alternative the operation holds. Answers travel back through the
 * menu's completion or the delegate carried in the operation, so nothing is kept here between
 * calls. The presenting controller is asked for at each call and may be null, in which case what
 * was built is dropped unshown.
 */
#include "Report/ReportFooter/ReportFooterRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/SelectionList/SelectionRouter.h"
#include "Form/SelectionList/SelectionViewController.h"
#include "Parent/ParentNavigationController.h"
#include "Report/AutoFilter/AutoFilterRouter.h"
#include "Report/ReportFooter/AggregateViewController.h"
#include "Report/ReportFooter/FilterSelectionModel.h"
#include "Report/ReportFooter/GroupSortRouter.h"
#include "Report/ReportFooter/QuerySummaryRouter.h"
#include "Report/ReportFooter/ReportFooterOperation.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;
using Op = ReportFooterOperation;

ReportFooterRouterProtocol::~ReportFooterRouterProtocol() = default;
ReportFooterRouter::~ReportFooterRouter() = default;

// The first and last actions report their answer directly; the middle one opens a second question
// and passes on that answer instead. The completion is copied into each handler because the
// handlers run long after this method has returned. Without a presenting controller the sheet is
// dropped and the completion does not run, so a caller must not hold work that waits for it.
void ReportFooterRouter::showFooterMenuOptions(UIView& sender, const Op& action,
                                               std::function<void(ReportFooterMenuOption)> completion) {
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt,
                                                           UIAlertControllerStyle::actionSheet);
    sheet->addAction(
        UIAlertAction::make(action.defaultButtonTitle().value_or(""), UIAlertActionStyle::default_,
                            [completion](UIAlertAction&) { completion(ReportFooterMenuOption::perform); }));
    // The confirmation comes from the same controller, named weakly: the
    // menu's handlers outlive this call.
    auto* presenting = footerPresentingController();
    // shared_from_this needs a controller that is already owned by a shared_ptr; a controller on
    // the stack would throw here. The cast brings the result back to the controller type.
    std::weak_ptr<UIViewController> from =
        presenting ? std::static_pointer_cast<UIViewController>(presenting->shared_from_this()) : nullptr;
    // Both captures are copies: the operation arrives by reference and may be gone by the time the
    // user taps, yet its message and button title are still needed for the confirmation.
    sheet->addAction(UIAlertAction::make(
        action.destructiveButtonTitle().value_or(""), UIAlertActionStyle::destructive,
        Base::weakCallback(from, [action, completion](UIViewController& controller, UIAlertAction&) {
            // Anything but an explicit remove is turned into cancel, so criteria are cleared only
            // after the second, destructive tap.
            presentClearConfirmation(controller, action, [completion](ReportFooterMenuOption answer) {
                completion(answer == ReportFooterMenuOption::remove ? ReportFooterMenuOption::remove
                                                                    : ReportFooterMenuOption::cancel);
            });
        })));
    sheet->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel,
                            [completion](UIAlertAction&) { completion(ReportFooterMenuOption::cancel); }));
    // On a tablet UIKit shows an action sheet as a popover and raises an exception if it has no
    // anchor, so the source must be set before present. Where there is no popover controller this
    // step is skipped.
    if (auto popover = sheet->popoverPresentationController()) {
        popover->setSourceView(sender.sharedView());
        popover->setSourceRect(sender.bounds());
    }
    if (!presenting) return;
    presenting->present(sheet, true);
}

// Static, as the menu's handler calls it with only the controller and no router. The style depends
// on the device because no sender view reaches this point: a tablet's action sheet would need one
// as its anchor, while an alert needs none.
void ReportFooterRouter::presentClearConfirmation(UIViewController& from, const Op& action,
                                                  std::function<void(ReportFooterMenuOption)> completion) {
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt, action.clearMessage(),
        isPadIdiom() ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    alert->addAction(
        UIAlertAction::make(action.destructiveButtonTitle().value_or(""), UIAlertActionStyle::destructive,
                            [completion](UIAlertAction&) { completion(ReportFooterMenuOption::remove); }));
    alert->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel,
                            [completion](UIAlertAction&) { completion(ReportFooterMenuOption::cancel); }));
    from.present(alert, true);
}

// The operation holds one alternative at a time and get gives null for the others, so the order of
// the tests does not matter. Each branch passes on the model and delegate stored in the operation,
// and the delegate is how the screen reports its result.
std::shared_ptr<UIViewController> ReportFooterRouter::getViewController(const Op& operation, bool) {
    if (const auto* search = operation.get<Op::Search>())
        return SearchRouter::createModule(search->model, search->delegate, std::nullopt,
                                          RIRavaRodidirov::ColumnAccessType::standard);
    if (const auto* filter = operation.get<Op::Filter>())
        return AutoFilterRouter::createModule(KQLocalizedString("recordlisting.label.filter"), filter->model,
                                              filter->delegate);
    if (const auto* group = operation.get<Op::GroupBy>())
        return GroupSortRouter::viewController(GroupSortModuleType::group, group->model, group->delegate);
    if (const auto* sort = operation.get<Op::SortBy>())
        return GroupSortRouter::viewController(GroupSortModuleType::sort, sort->model, sort->delegate);
    if (const auto* columns = operation.get<Op::ShowHideColumns>())
        return SelectionRouter::plainStyleSelection(std::any{}, columns->model, columns->configuration,
                                                    columns->delegate,
                                                    KQLocalizedString("report.label.showhide"));
    // The last alternative is taken without a test. A new kind of operation needs its own branch
    // above, or std::get throws std::bad_variant_access here.
    const auto& summary = std::get<Op::QuerySummary>(operation.kind);
    return QuerySummaryRouter::createModule(summary.model, summary.delegate);
}

namespace {

// Lets a screen that implements the popover delegate protocol control its own popover; other
// screens are left alone. Call it after the presentation style is set, since UIKit creates the
// popover controller according to that style.
void adoptPopoverDelegate(UINavigationController& navigation,
                          const std::shared_ptr<UIViewController>& screen) {
    auto popover = navigation.popoverPresentationController();
    auto adapts = std::dynamic_pointer_cast<UIPopoverPresentationControllerDelegate>(screen);
    if (popover && adapts) popover->setDelegate(adapts);
}

}  // namespace

void ReportFooterRouter::presentView(const Op& operation, bool offlineReport) {
    auto screen = getViewController(operation, offlineReport);
    screen->setPreferredContentSize({630, 630});
    auto navigation = UIViewController::make<ParentNavigationController>(screen);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::formSheet);
    navigation->setModalInPresentation(true);
    adoptPopoverDelegate(*navigation, screen);
    auto* from = footerPresentingController();
    if (!from) return;
    from->present(navigation, true);
}

// Builds the popover without an anchor. The caller must add a source view or a bar button before
// presenting it, as UIKit refuses a popover that has neither. The offline flag is passed as false
// because getViewController ignores it.
std::shared_ptr<UINavigationController> ReportFooterRouter::popoverOf(const Op& operation) {
    auto screen = getViewController(operation, false);
    auto navigation = UIViewController::make<ParentNavigationController>(screen);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
    // For a popover this also means that a tap outside does not close it, so edits are not lost by
    // accident.
    navigation->setModalInPresentation(true);
    // Wide enough for a title such as "Show or hide columns" between Cancel and Done.
    navigation->setPreferredContentSize({375, 0});
    adoptPopoverDelegate(*navigation, screen);
    return navigation;
}

// Anchors to the whole button. The source rectangle is read in the source view's own coordinates,
// hence bounds and not frame: for a 40-point button at x 300, bounds start at 0 and cover it,
// while its frame would move the anchor 300 points to the right.
void ReportFooterRouter::presentViewAsPopover(UIView& sourceView, const Op& operation, bool) {
    auto navigation = popoverOf(operation);
    if (auto popover = navigation->popoverPresentationController()) {
        popover->setSourceView(sourceView.sharedView());
        popover->setSourceRect(sourceView.bounds());
    }
    auto* from = footerPresentingController();
    if (!from) return;
    from->present(navigation, true);
}

// A bar button item is an anchor in itself, so no source view or rectangle is set.
void ReportFooterRouter::presentViewAsPopover(const std::shared_ptr<UIBarButtonItem>& barButtonItem,
                                              const Op& operation, bool) {
    auto navigation = popoverOf(operation);
    if (auto popover = navigation->popoverPresentationController()) popover->setBarButtonItem(barButtonItem);
    auto* from = footerPresentingController();
    if (!from) return;
    from->present(navigation, true);
}

ReportAggregateSummaryRouterProtocol::~ReportAggregateSummaryRouterProtocol() = default;
ReportAggregateSummaryRouter::~ReportAggregateSummaryRouter() = default;

// The popover style must be set before the popover controller is asked for, and the anchor before
// presenting. Unlike the operation screens, this one is not made modal in presentation, so a tap
// outside the popover may close it.
void ReportAggregateSummaryRouter::presentAggregateSummary(const RIRavaRodidirov::ListReport& report,
                                                           UIView& sender) {
    auto screen = UIViewController::make<AggregateViewController>(queryReport(report));
    auto navigation = UIViewController::make<ParentNavigationController>(screen);
    if (isPadIdiom()) {
        navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
        navigation->setPreferredContentSize({375, 500});
        if (auto popover = navigation->popoverPresentationController()) {
            // The screen's type is known here, so the conversion is checked at compile time, with
            // no run-time test as in adoptPopoverDelegate.
            popover->setDelegate(std::static_pointer_cast<UIPopoverPresentationControllerDelegate>(screen));
            popover->setSourceView(sender.sharedView());
            popover->setSourceRect(sender.bounds());
        }
    } else {
        navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    }
    auto* from = aggregatePresentingController();
    if (!from) return;
    from->present(navigation, true);
}

}  // namespace plexora
