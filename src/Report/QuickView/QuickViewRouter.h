#pragma once
// The report listing module's router: builds and wires a complete module
// (screen, presenter, interactor, router, data source) for a report
// component, and performs the module's navigation (the column menu, the
// confirmation before a query criterion is cleared; the footer screens come
// through the footer router). The screen is the module's only root.

#include "Report/Actions/ReportActionRouter.h"
#include "Report/QuickView/QuickViewProtocols.h"
#include "Report/ReportFooter/ReportFooterRouter.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class DraggableTransitionDelegate;
struct ReportModuleArguments;

class QuickViewRouter final : public QuickViewRouterProtocol,
                              public ReportActionRouter,
                              public ReportFooterRouter,
                              public ReportAggregateSummaryRouter {
public:
    QuickViewRouter();
    ~QuickViewRouter() override;

    static std::shared_ptr<UIKit::UIViewController> createReportModule(
        const ReportModuleArguments& arguments);
    // The tablet module: the tablet screen, whose draggable sheets name it as their parent.
    static std::shared_ptr<UIKit::UIViewController> createiPadReportModule(
        const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() const override { return m_viewController.lock().get(); }
    void attach(std::weak_ptr<UIKit::UIViewController> screen) { m_viewController = std::move(screen); }
    UIKit::UIViewController* actionPresentingController() const override { return presentingController(); }
    UIKit::UIViewController* detailPresentingController() const override { return viewController(); }
    const std::shared_ptr<DraggableTransitionDelegate>& draggableTransitionDelegate() const {
        return m_draggableTransitionDelegate;
    }

    std::shared_ptr<DraggableTransitionDelegate> detailSideSheetDelegate() const override;

    void showSelectionMenuOptions(const std::vector<ColumnAction>& actions, UIKit::UIView& through,
                                  std::function<void(ColumnAction)> completion) override;
    void showCriteriaDeletionConfirmation(const QueryElement& element, bool hasMultipleCriteria,
                                          UIKit::UIView& on,
                                          std::function<void(CriteriaRemoveOptions)> completion) override;
    void setAdjustableScrollView(const std::shared_ptr<UIKit::UIView>& scrollView) override;
    void push(const std::shared_ptr<UIKit::UIViewController>& screen) override;
    void showGridActionChooser(const std::vector<GridAction>& actions, const ActionAnchor& anchor,
                               std::weak_ptr<GridActionPerformerProtocol> handler) override;
    void presentSearch(const SearchModel& searchModel, std::weak_ptr<SearchModuleDelegate> delegate,
                       const std::optional<RIRavaRodidirov::Column>& column,
                       const std::optional<ActionAnchor>& anchor) override;

private:
    UIKit::UIViewController* footerPresentingController() const override { return presentingController(); }
    UIKit::UIViewController* aggregatePresentingController() const override { return presentingController(); }
    void present(const std::shared_ptr<UIKit::UIViewController>& sheet);

    std::shared_ptr<DraggableTransitionDelegate> m_draggableTransitionDelegate;
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
