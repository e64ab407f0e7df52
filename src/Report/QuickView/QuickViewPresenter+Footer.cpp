// The listing's footer buttons: each opens its footer screen through the
// footer road.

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
        case FooterViewActionType::deselectAll:
            m_router->presentFooterScreen(action, m_component);
            return;
    }
}

}  // namespace plexora
