#pragma once
// The kanban board screen: a horizontally scrolling row of equally wide
// columns, one per category of the board, above the report footer bar. It
// builds a column view per category, starts the first fetch of columns that
// came without data once they scroll into view, shows the title (the report's
// or the custom filter's name) with the custom-filter drop-down and the add
// action, and moves cards between columns by drag and drop
// (KanbanViewController+Drag.cpp).

#include "Kanban/KanbanListReport/KanbanReportListProtocols.h"
#include "Kanban/KanbanListReport/KanbanReportListView/KanbanReportListView.h"
#include "Kanban/KanbanProtocols.h"

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "RIRavaRodidirov/Component.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIScrollView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ComponentUIDelegate;
class CustomFilterTitleList;
class KanbanPresenter;
class SwipeCell;

class KanbanViewController final : public ParentViewController,
                                   public KanbanViewProtocol,
                                   public KanbanBaseRefreshProtocol,
                                   public KanbanReportListViewInteractionDelegate,
                                   public ContentLoading<KanbanViewController>,
                                   public ErrorHandling<KanbanViewController>,
                                   public NavigationTitle<KanbanViewController>,
                                   public CustomFilterPresenterProtocol,
                                   public ReportFooterDelegate,
                                   public UIKit::UIScrollViewDelegate {
public:
    // The drag's state; a fresh one after every drag.
    struct ViewProperty {
        UIKit::CGFloat touchPointDiffereneceValue = 0;
        std::optional<Foundation::IndexPath> currentSelectedIndexPath;
        std::shared_ptr<SwipeCell> currentSelectedCell;
        std::shared_ptr<Foundation::Timer> rightScrollTimer;
        std::shared_ptr<Foundation::Timer> leftScrollTimer;
        bool shouldAllowLongGesture = true;
        UIKit::CGPoint longPressStartReferncePoint;
        UIKit::CGFloat initialXPositionOfTableViewRefenceToSelf = 0;
        std::shared_ptr<KanbanReportListView> fromReportView;
        std::shared_ptr<KanbanReportListView> previouslyHighlitedReportView;
        std::shared_ptr<UIKit::UIView> panningView;
        std::optional<UIKit::CGRect> panViewRect;
        UIKit::CGFloat scrollViewSpeed = 0;
        std::optional<Foundation::IndexPath> selectedIndexPath;
        std::shared_ptr<UIKit::UITableViewCell> selectedCell;
        std::optional<UIKit::CGFloat> initialCellPoint;
    };
    // The dimming view over the dragged card's place.
    static constexpr long dimmingViewTag = 77;
    static constexpr double minimumPressDuration = 0.2;
    static constexpr double autoScrollInterval = 0.0025;
    static constexpr UIKit::CGFloat stackSpacing = 25;

    explicit KanbanViewController(RIRavaRodidirov::Component component);
    ~KanbanViewController() override;

    const std::shared_ptr<KanbanPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<KanbanPresenter> presenter) { m_presenter = std::move(presenter); }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }
    const std::optional<RIRavaRodidirov::Reports::KanbanReport>& report() const { return m_report; }
    const std::vector<std::shared_ptr<KanbanReportListView>>& reportViewControllers() const {
        return m_reportViewControllers;
    }
    const std::optional<RIRavaRodidirov::Reports::CustomFilter>& appliedCustomFilter() const {
        return m_appliedCustomFilter;
    }
    std::optional<int> totalRecordsCount() const { return m_totalRecordsCount; }
    const ViewProperty& viewProperty() const { return m_viewProperty; }
    const std::shared_ptr<UIKit::UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIKit::UIStackView>& stackView() const { return m_stackView; }
    const std::shared_ptr<ReportFooterView>& footerView() const { return m_footerView; }
    const std::shared_ptr<DropDownController>& dropDownController();
    // The width of every column: 340 on a tablet, else 80 % of the screen's width.
    UIKit::CGFloat reportViewWidth();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    std::string className() const override { return "KanbanViewController"; }

    // --- KanbanViewProtocol ---------------------------------------------------------------
    void reloadCompleteUI(const RIRavaRodidirov::Reports::KanbanReport& report) override;
    void reportDidLoaded(const Base::Error& error) override { handle(error); }
    void updateViewRecordCount(std::optional<int> count) override;
    void viewRecordCountFailed() override;
    using ContentLoadingProtocol::showContentLoader;
    void showContentLoader() override { ContentLoadingProtocol::showContentLoader(); }
    void hideAllLoaders() override;

    // --- KanbanBaseRefreshProtocol, pull on the board ----------------------------------------
    void reloadReport() override;
    void refreshColumnsBeside(const std::string& editedKey) override;
    void refreshView();
    void networkFailureReloadData() override { refreshView(); }

    // --- KanbanReportListViewInteractionDelegate ------------------------------------------------
    void updateReport(const RIRavaRodidirov::Reports::KanbanReport& report) override;
    void setDragCandidate(const Foundation::IndexPath& indexPath,
                          const std::shared_ptr<UIKit::UITableViewCell>& cell) override;
    void resetBoard() override;
    void updateTotalRecordsCount(std::optional<int> count) override;

    // Starts the first fetch of every column in view that has no data yet.
    void fetchViewingReportController();

    // --- Title, header action, custom filters -----------------------------------------------------
    void configureNavigation();
    // The title's choice, remembered to apply again when the board is reset.
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;
    void toolbarTitleViewTapped();

    // --- Footer and scrolling ----------------------------------------------------------------------
    void footerViewActionTapped(FooterViewActionType action, UIKit::UIButton& button) override;
    // The footer's results: the board shows its criteria when it arrives again.
    void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>&) override {}
    void showActionLoading(const std::optional<std::string>& message) override { showActionLoader(message); }
    void scrollViewDidEndDecelerating(UIKit::UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIKit::UIScrollView& scrollView, bool willDecelerate) override;

    // --- Drag and drop (KanbanViewController+Drag.cpp) --------------------------------------------------
    void longGestureAction(UIKit::UIGestureRecognizer& gesture);
    void beganingState(UIKit::CGPoint point, UIKit::CGPoint touchPointToSelf);
    void changingState(UIKit::CGPoint point, UIKit::CGPoint touchPointToSelf);
    void finishingState(UIKit::CGPoint point, UIKit::CGPoint touchPointToSelf);
    // The first column whose frame holds the point of the scroll view's content.
    std::shared_ptr<KanbanReportListView> getCurrentReportView(UIKit::CGPoint point) const;
    void scrollWithSpeed(UIKit::CGPoint touchPointToSelf);
    void scrollRight();
    void scrollLeft();
    void invalidateAllTimer();

private:
    void setupViews();
    // Places the stack of columns by frame and sizes the board's content.
    void layoutColumns();
    void addReportView(const std::shared_ptr<KanbanReportListView>& column);
    void removeChildViewControllers();
    void refreshFooter(const RIRavaRodidirov::Reports::KanbanReport& report, std::optional<int> total);
    ReportFooterView::NormalViewModel footerState(const RIRavaRodidirov::Reports::KanbanReport& report,
                                                  std::optional<int> total) const;

    // Drag steps.
    void renderScreenShot(const std::shared_ptr<UIKit::UIImage>& image, UIKit::CGRect rect);
    void scrollRightWithTimer();
    void scrollLeftWithTimer();
    void highlightTableView(UIKit::CGPoint point);
    void closeDropArea(KanbanReportListView& column);
    void hideDropViewForPreviouslyHighlightedView();
    using LandingCompletion = std::function<void(bool success)>;
    void updatePanViewRect(UIKit::CGPoint point, LandingCompletion completion);
    void animateToFromReportView(LandingCompletion completion);
    void animateToDefaultposition(KanbanReportListView& column, const Foundation::IndexPath& indexPath,
                                  LandingCompletion completion);
    void animateTo(KanbanReportListView& column, LandingCompletion completion);
    void animatedToPosition(std::optional<UIKit::CGPoint> position, bool success,
                            LandingCompletion completion);
    void moveRecord(const std::shared_ptr<KanbanReportListView>& from,
                    const std::shared_ptr<KanbanReportListView>& to, const Foundation::IndexPath& indexPath,
                    const RIRavaRodidirov::Reports::Record& record);
    void hideTableViewHeaderView();
    void setAllDefaultValues();
    void showNoNetworkAlert();
    UIKit::CGFloat cardOffset(const KanbanReportListView& column) const;

    template <typename T>
    std::shared_ptr<T> self() {
        return sharedAs<KanbanViewController>();
    }

    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::shared_ptr<ReportFooterView> m_footerView;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::vector<std::shared_ptr<KanbanReportListView>> m_reportViewControllers;
    ViewProperty m_viewProperty;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPress;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    std::shared_ptr<KanbanPresenter> m_presenter;
    std::optional<RIRavaRodidirov::Reports::CustomFilter> m_appliedCustomFilter;
    RIRavaRodidirov::Component m_component;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::optional<int> m_totalRecordsCount;
    // Its answers reach the screen, which owns it.
    std::shared_ptr<CustomFilterTitleList> m_titleFilters;
};

}  // namespace plexora
