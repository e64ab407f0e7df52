#pragma once
// The phone screen of a report listing. It hosts one child layout (the list,
// or the grid) chosen by the report's layout and surrounds it with the
// navigation bar (close button when presented, title with the custom-filter
// drop-down, the header actions), the footer bar with the query operations
// and the record count, and a selection mode for bulk actions (cancel and
// action buttons, selected counts, select all up to 1,000 rows with a toast at
// the limit). An embedded screen mirrors its bar to its component UI
// delegate. It forwards every decision to its presenter.

#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/QuickView/QuickViewProtocols.h"
#include "Report/ReportActionFactory.h"
#include "Report/ViewElements/ReportFooterView.h"

#include "Dispatcher/PageComponentBarItems.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "Foundation/NotificationCenter.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {
class NSLayoutConstraint;
class UILabel;
}  // namespace UIKit

namespace plexora {

class ComponentUIDelegate;

class QuickViewController final : public ParentViewController,
                                  public QuickViewViewProtocol,
                                  public BaseReportViewControllerProtocol,
                                  public ReportFooterDelegate,
                                  public DropDownDataSource,
                                  public DropDownDelegate,
                                  public NavigationTitleProtocol,
                                  public ContentLoadingProtocol,
                                  public ErrorHandlingProtocol,
                                  public ProgressiveLoadingProtocol,
                                  public ProgressiveLoadingViewControllerDelegate {
public:
    static constexpr int selectionLimit = 1000;

    explicit QuickViewController(std::shared_ptr<QuickViewDataSource> dataSource);
    ~QuickViewController() override;

    void setPresenter(std::shared_ptr<QuickViewPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<QuickViewPresenterProtocol>& presenter() const { return m_presenter; }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }
    std::shared_ptr<ComponentUIDelegate> componentUIDelegate() const { return m_componentUIDelegate.lock(); }
    const std::shared_ptr<QuickViewDataSource>& dataSource() const { return m_dataSource; }
    const std::shared_ptr<ChildReportViewControllerProtocol>& childReport() const { return m_childReport; }
    const std::shared_ptr<ReportFooterView>& footerView() const { return m_footerView; }
    const std::vector<Foundation::IndexPath>& selectedIndexPaths() const { return m_selectedIndexPaths; }
    const std::shared_ptr<UIKit::UILabel>& selectAllToastLabel();
    const std::shared_ptr<UIKit::UIBarButtonItem>& actionBarButton() const { return m_actionBarButton; }
    const std::shared_ptr<DropDownController>& dropDownController() const { return m_dropDownController; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dismiss(bool animated, UIKit::UIViewController::Completion completion = nullptr) override;
    std::string className() const override;

    // --- QuickViewViewProtocol ---------------------------------------------------------
    using ActionLoadingProtocol::completeLoading;
    using ContentLoadingProtocol::showContentLoader;
    void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool resetSelection) override;
    void updateCount(std::optional<int> count) override;
    void hideAllLoaders() override;
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override;
    void showContentLoader() override { ContentLoadingProtocol::showContentLoader(); }
    void handleError(const Base::Error& error) override { ErrorHandlingProtocol::handle(error); }
    void hideErrorMessage() override { ErrorHandlingProtocol::hideErrorMessage(); }
    void showContentMessage(const std::string& message) override {
        ContentLabelProtocol::showContentMessage(message);
    }
    void hideContentMessage() override { ContentLabelProtocol::hideContentMessage(); }
    void showActionLoading(const std::optional<std::string>& message) override {
        ActionLoadingProtocol::showActionLoader(message);
    }
    void hideActionLoading(std::function<void()> completion) override {
        ActionLoadingProtocol::hideActionLoader(true, std::move(completion));
    }
    ProgressiveLoadingProtocol& progressiveLoading() override { return *this; }
    // The card's pause control.
    void didTapPause(UIKit::UIButton& sender) override;
    void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) override;
    void prepareForSelectionMode(const ReportAction& action) override;
    void resetViewToNormalState() override;
    void networkFailureReloadData() override;
    // Starts the child's refresh animation and refetches.
    void refreshView();

    // --- BaseReportViewControllerProtocol ------------------------------------------------------
    void didInteract(const ReportInteraction& interaction) override;
    void refreshData() override;
    void loadMoreData() override;
    std::optional<ReportAction> currentAction() const override { return m_currentAction; }
    bool canSelectRow(const Foundation::IndexPath& indexPath,
                      const std::optional<ReportAction>& action) override;
    bool canSelectMore() override { return int(m_selectedIndexPaths.size()) < selectionLimit; }
    void didSelect(const std::optional<std::vector<Foundation::IndexPath>>& indexPaths,
                   const std::optional<Foundation::IndexPath>& indexPath) override;
    std::shared_ptr<UIKit::UIViewController> detailView(
        const RIRavaRodidirov::Reports::Record& record) override;
    void performRecordAction(const ReportAction& action,
                             const RIRavaRodidirov::Reports::Record& record) override;
    void updateChildReportHeight(UIKit::CGFloat height) override;
    void footerViewActionTapped(FooterViewActionType action, UIKit::UIButton& button) override;

    // --- Title drop-down ---------------------------------------------------------------------
    long numberOfElements(DropDownView& view) override;
    DropDownElement element(DropDownView& view, long index) override;
    void didSelectIndex(DropDownView& view, long index) override;
    void dropDownViewWillAppear(DropDownView& view) override;
    void dropDownViewWillDisappear(DropDownView& view) override;
    void toolbarTitleViewTapped();

    // Selection mode.
    void selectAll();
    void deselectAll();
    void didCancelSelectionMode();
    void didPerformActionInSelectionMode(const std::shared_ptr<UIKit::UIBarButtonItem>& sender);

private:
    void configureNavigation(const QuickViewDataSource& dataSource);
    void configureFooter(const QuickViewDataSource& dataSource);
    void configureRefreshControl(const QuickViewDataSource& dataSource);
    void configureChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource);
    void setupConstraints();
    void resetSelectionModeProperties(std::optional<ReportAction> action);
    void enableSelectionMode(bool on, const std::optional<ReportAction>& action);
    // Replaces the selection (the observer runs once).
    void setSelectedIndexPaths(std::vector<Foundation::IndexPath> indexPaths);
    void selectionDidChange();
    void updateSelectionFooter();
    ReportActionFactory::Header* headerActionFactory();
    std::shared_ptr<QuickViewController> self();

    std::shared_ptr<DropDownController> m_dropDownController;
    std::shared_ptr<ReportFooterView> m_footerView;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::optional<ReportActionFactory::Header> m_headerActionFactory;
    bool m_headerFactoryMade = false;
    std::shared_ptr<UIKit::UILabel> m_selectAllToastLabel;
    std::vector<Foundation::IndexPath> m_selectedIndexPaths;
    std::shared_ptr<ChildReportViewControllerProtocol> m_childReport;
    QuickViewDataSource::LayoutProperties m_childLayout;
    std::shared_ptr<QuickViewPresenterProtocol> m_presenter;
    std::optional<ReportAction> m_currentAction;
    std::shared_ptr<UIKit::UIBarButtonItem> m_actionBarButton;
    std::optional<PageComponentBarButtonItem> m_actionPageButton;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_multableConstraints;
    std::shared_ptr<QuickViewDataSource> m_dataSource;
    std::optional<Foundation::ObserverToken> m_imageLoadedObserver;
};

}  // namespace plexora
