#pragma once
// The footer's road for a report presenter. Each button's entry point builds
// its screen's model from the report's current criteria and hands the
// operation to the dispatcher, which offers the modify-or-clear menu first
// when such criteria are in force (and not from the report's link), or opens
// the screen. A screen's answer comes back through the delegate protocols;
// it is applied or cleared through the interactor, the view shows the new
// criteria and the report is fetched again, offline when the screen shows
// the offline copy. The search button belongs to the search module's own
// road; the dispatcher takes a search operation all the same.

#include "Form/SelectionList/SelectionProtocols.h"
#include "Report/ReportFooter/QuerySummaryModel.h"
#include "Report/ReportFooter/ReportFooterOperation.h"
#include "Report/ReportFooter/ReportFooterViewProtocol.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/ListReport.h"

#include "UIKit/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class ReportFooterInteractorProtocol;
class ReportFooterRouterProtocol;

class ReportFooterPresenter : public virtual ReportPresenterProperties,
                              public SelectionModuleDelegate,
                              public GroupSortModuleDelegate,
                              public QuerySummaryModuleDelegate {
public:
    ~ReportFooterPresenter() override;

    // --- Entry points: one per footer button; nothing without a report ---------------------
    void performFilterAction(UIKit::UIView& sender);
    void performGroupbyAction(UIKit::UIView& sender);
    void performSortAction(UIKit::UIView& sender);
    void performShowQuerySummary(UIKit::UIView& sender);
    // Always a popover on the button, with no menu.
    void performShowHideColumn(UIKit::UIView& sender);
    // The figures of the report's summarised columns, when the router shows them.
    void performShowAggregateSummary(UIKit::UIView& sender);

    // The operations those buttons open, made from the report's criteria in
    // force, with the presenter as their screen's delegate; none without a report.
    std::optional<ReportFooterOperation> filterOperation();
    std::optional<ReportFooterOperation> groupByOperation();
    std::optional<ReportFooterOperation> sortByOperation();

    // --- Result handlers -----------------------------------------------------------------------
    // A filter or a column choice; other models are dropped.
    void didApply(const SelectionModel& model, const std::any& source) override;
    void didApply(const SortModel& model, GroupSortModuleType module) override;
    void didClear(const QuerySummaryModel& model) override;

    // --- The dispatcher ------------------------------------------------------------------------
    void perform(const ReportFooterOperation& footerOperation, UIKit::UIView& sender);
    bool showOperationMenu(const ReportFooterOperation& operation) const;
    void clear(const ReportFooterOperation& footerOperation);
    void refresh(const ReportFooterOperation& operation);

protected:
    // The report whose criteria are in force (the interactor's).
    virtual const std::optional<RIRavaRodidirov::ListReport>& footerReport() const = 0;
    virtual ReportFooterInteractorProtocol* footerInteractor() const = 0;
    virtual ReportFooterRouterProtocol* footerRouter() const = 0;
    virtual std::shared_ptr<ReportFooterViewProtocol> footerView() const = 0;

private:
    template <class Delegate>
    std::weak_ptr<Delegate> footerDelegate();
};

}  // namespace plexora
