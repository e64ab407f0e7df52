#pragma once
// The tablet screen of a report listing. It keeps no data of its own: every
// data source the presenter hands it rebuilds, top to bottom, the report
// header bar (custom filters, or the bulk actions while selecting), the
// embedded list or grid, and a floating footer in the bottom trailing corner
// with the count, the selected count, a refreshing message or the offline
// mark. The navigation bar (or an embedding page's bar) carries the title and
// the grid header's buttons; in selection mode cancel and select all or
// deselect all. Selection stops at 1,000 rows, with a toast at the limit.

#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/QuickView/QuickViewProtocols.h"
#include "Report/ReportActionFactory.h"
#include "Report/ViewElements/FloatingFooterView.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "Report/ViewElements/ReportHeaderView.h"

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Presentation/AdjustableScrollView.h"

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

class IPadQuickViewController final : public ParentViewController,
                                      public QuickViewViewProtocol,
                                      public BaseReportViewControllerProtocol,
                                      public ReportFooterDelegate,
                                      public FloatingFooterViewDelegate,
                                      public ReportHeaderViewDelegate,
                                      public DraggableTransitionParent,
                                      public ContentLoadingProtocol,
                                      public ErrorHandlingProtocol,
                                      public ProgressiveLoadingProtocol,
                                      public ProgressiveLoadingViewControllerDelegate {
public:
    static constexpr int selectionLimit = 1000;

    explicit IPadQuickViewController(std::shared_ptr<QuickViewDataSource> dataSource);
    ~IPadQuickViewController() override;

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
    const std::shared_ptr<ReportHeaderView>& reportHeaderView() const { return m_reportHeaderView; }
    const std::shared_ptr<FloatingFooterView>& floatingFooterView() const { return m_floatingFooterView; }
    const std::shared_ptr<UIKit::UIView>& titleSeperator();
    const std::shared_ptr<UIKit::UILabel>& selectAllToastLabel();
    const std::vector<Foundation::IndexPath>& selectedIndexPaths() const { return m_selectedIndexPaths; }
    // The bulk actions the header offers in selection mode.
    std::vector<ReportAction> multiRecordActions() const;

    void viewDidLoad() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void setEditing(bool editing, bool animated) override;
    void dismiss(bool animated, UIKit::UIViewController::Completion completion = nullptr) override;
    std::string className() const override;

    // --- QuickViewViewProtocol ---------------------------------------------------------
    using ActionLoadingProtocol::completeLoading;
    using ContentLoadingProtocol::showContentLoader;
    void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool resetSelection) override;
    void updateCount(std::optional<int> count) override;
    std::shared_ptr<UIKit::UIBarButtonItem> searchBarButtonItem() const override;
    std::shared_ptr<UIKit::UIBarButtonItem> filterBarButtonItem() const override;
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
    void prepareForSelectionMode(const ReportAction&) override {}
    void resetViewToNormalState() override { setEditing(false, true); }
    void networkFailureReloadData() override;
    void refreshView();

    // --- BaseReportViewControllerProtocol ------------------------------------------------------
    void didInteract(const ReportInteraction& interaction) override;
    void refreshData() override;
    void loadMoreData() override;
    bool canSelectRow(const Foundation::IndexPath& indexPath,
                      const std::optional<ReportAction>& action) override;
    bool canSelectMore() override { return int(m_selectedIndexPaths.size()) < selectionLimit; }
    void didSelect(const std::optional<std::vector<Foundation::IndexPath>>& indexPaths,
                   const std::optional<Foundation::IndexPath>& indexPath) override;
    std::shared_ptr<UIKit::UIViewController> detailView(
        const RIRavaRodidirov::Reports::Record& record) override;
    void performRecordAction(const ReportAction& action,
                             const RIRavaRodidirov::Reports::Record& record) override;
    void footerViewActionTapped(FooterViewActionType action, UIKit::UIButton& button) override;
    void didSelectColumn(const RIRavaRodidirov::Column& column, UIKit::UIView& sender) override;
    void previewFile(const std::string& url, const RIRavaRodidirov::Column& column,
                     const std::optional<RIRavaRodidirov::Reports::Record>& record) override;

    // --- The bars' delegates ---------------------------------------------------------------
    void didTapFloatingFooter(FloatingFooterView& footer) override;
    std::optional<RIRavaRodidirov::ThemeInfo> getTheme() override;
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;
    void didPerform(const ReportAction& action, UIKit::UIButton& sender) override;

    // A sheet over the screen is closing: the rows lose their highlight, the
    // selection stays (a later reload selects them again).
    void willDismiss(UIKit::UIViewController& controller) override;

    // Selection mode.
    void selectAll();
    void deselectAll();

private:
    void configureNavigation(const QuickViewDataSource& dataSource);
    void updateBarButtons(const QuickViewDataSource& dataSource);
    std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> rightBarButtonItems(
        const QuickViewDataSource& dataSource);
    void configureChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource);
    void configureReportHeader(const QuickViewDataSource& dataSource);
    void configureFloatingFooter(const QuickViewDataSource& dataSource);
    void configureRefreshControl(const QuickViewDataSource& dataSource);
    void setupConstraints();
    // Replaces the selection; the observer runs once.
    void setSelectedIndexPaths(std::vector<Foundation::IndexPath> indexPaths);
    void selectionDidChange();
    ReportActionFactory::GridHeader* headerActionFactory() const;
    std::shared_ptr<IPadQuickViewController> self();

    mutable std::optional<ReportActionFactory::GridHeader> m_headerActionFactory;
    std::shared_ptr<UIKit::UIView> m_titleSeperator;
    std::shared_ptr<UIKit::UILabel> m_selectAllToastLabel;
    std::vector<Foundation::IndexPath> m_selectedIndexPaths;
    std::shared_ptr<FloatingFooterView> m_floatingFooterView;
    std::shared_ptr<ChildReportViewControllerProtocol> m_childReport;
    QuickViewDataSource::LayoutProperties m_childLayout;
    std::shared_ptr<ReportHeaderView> m_reportHeaderView;
    std::shared_ptr<QuickViewPresenterProtocol> m_presenter;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_multableConstraints;
    std::shared_ptr<QuickViewDataSource> m_dataSource;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::optional<Foundation::ObserverToken> m_imageLoadedObserver;
};

}  // namespace plexora
