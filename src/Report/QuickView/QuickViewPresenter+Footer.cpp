// The listing's footer buttons: each opens its footer screen through the
// footer road; the tablet header's filter, group and sort open the same
// screens as popovers on the tapped control.

#include "Report/QuickView/QuickViewPresenter.h"

#include "Report/ReportFooter/ReportFooterRouter.h"

#include "UIKit/UIButton.h"

namespace plexora {

ReportFooterRouterProtocol* QuickViewPresenter::footerRouter() const {
    return dynamic_cast<ReportFooterRouterProtocol*>(m_router.get());
}

void QuickViewPresenter::performQueryFooterOperation(FooterViewActionType action, UIKit::UIButton& sender) {
    switch (action) {
        case FooterViewActionType::filter:
            return performFilterAction(sender);
        case FooterViewActionType::group:
            return performGroupbyAction(sender);
        case FooterViewActionType::sort:
            return performSortAction(sender);
        case FooterViewActionType::showHideColumn:
            return performShowHideColumn(sender);
        case FooterViewActionType::querySummary:
            return performShowQuerySummary(sender);
        case FooterViewActionType::aggregateSummary:
            return performShowAggregateSummary(sender);
        case FooterViewActionType::search:
            return performSearchAction(sender);
        case FooterViewActionType::selectAll:
            if (auto screen = view()) screen->selectAll();
            return;
        case FooterViewActionType::deselectAll:
            if (auto screen = view()) screen->deselectAll();
            return;
    }
}

void QuickViewPresenter::presentFooterPopover(const std::optional<ReportFooterOperation>& operation,
                                              const ActionAnchor& anchor) {
    auto* router = footerRouter();
    if (!operation || !router) return;
    const bool offline = accessingOfflineReport();
    if (anchor.barButtonItem) {
        router->presentViewAsPopover(anchor.barButtonItem, *operation, offline);
    } else if (anchor.sourceView) {
        router->presentViewAsPopover(*anchor.sourceView, *operation, offline);
    } else {
        router->presentView(*operation, offline);
    }
}

}  // namespace plexora
