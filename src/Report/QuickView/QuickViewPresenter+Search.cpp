// The listing's search: the model it opens the search screen with, and the
// applied search turned into the query's searched columns.

#include "Report/QuickView/QuickViewPresenter.h"

#include "Report/ReportFooter/ReportFooterOperation.h"

#include "Base/SharedSelf.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

SearchModel QuickViewPresenter::searchModel() const {
    return SearchModel::ofReport(m_state.report, m_component);
}

void QuickViewPresenter::openSearch(const std::optional<RR::Column>& column,
                                    const std::optional<ActionAnchor>& anchor) {
    if (!m_state.report) return;
    m_router->presentSearch(searchModel(), Base::sharedSelf(this), column, anchor);
}

void QuickViewPresenter::performSearchAction(UIKit::UIView& sender) {
    if (!footerReport()) return;
    perform(ReportFooterOperation{ReportFooterOperation::Search{Base::sharedSelf(this), searchModel()}},
            sender);
}

void QuickViewPresenter::didApply(const SearchModel& applied) {
    // The footer road: the searching loader, the whole search replaced and
    // remembered, the header redrawn, the listing refetched.
    refresh(ReportFooterOperation{ReportFooterOperation::Search{{}, applied}});
}

}  // namespace plexora
