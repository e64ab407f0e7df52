#pragma once
// What the phone and tablet listing screens share: the embedded list or grid
// (made anew when the layout changes), the selection with its limit and
// toast, the loaders and error display, and the child's requests, which go
// to the presenter. Each screen draws its own bars around the child.

#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/QuickView/QuickViewProtocols.h"
#include "Report/ViewElements/ReportFooterView.h"

#include "Parent/ParentViewController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ComponentUIDelegate;
class ListReportViewController;

class BaseQuickViewController : public ParentViewController,
                                public QuickViewViewProtocol,
                                public BaseReportViewControllerProtocol,
                                public ReportFooterDelegate,
                                public ContentLoading<BaseQuickViewController>,
                                public ErrorHandling<BaseQuickViewController>,
                                public ProgressiveLoading<BaseQuickViewController>,
                                public ProgressiveLoadingViewControllerDelegate,
                                public RefreshViewProtocol {
public:
    static constexpr int selectionLimit = 1000;

    // Posted when a record's picture has arrived: the listing lays its rows out again.
    static const Foundation::Notification::Name& imageLoadedNotification();

    ~BaseQuickViewController() override;
    // Leaving its container (a pop) takes the listing's own action card
    // along: it covers the container, which stays.
    void willMove(UIKit::UIViewController* parent) override;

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
    const std::vector<Foundation::IndexPath>& selectedIndexPaths() const { return m_selectedIndexPaths; }
    const std::shared_ptr<UIKit::UILabel>& selectAllToastLabel();

    void dismiss(bool animated, UIKit::UIViewController::Completion completion = nullptr) override;

    // --- QuickViewViewProtocol ---------------------------------------------------------
    using ActionLoadingProtocol::completeLoading;
    using ContentLoadingProtocol::showContentLoader;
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
    void networkFailureReloadData() override;
    // Starts the child's refresh animation and refetches (a second tap on
    // the shown tab of a bottom bar, after going back to this screen).
    void refreshView() override;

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

    // Selection mode.
    void selectAll() override;
    void deselectAll() override;

protected:
    explicit BaseQuickViewController(std::shared_ptr<QuickViewDataSource> dataSource);

    // Reloads the child when a record's picture arrives; from viewDidLoad.
    void observeImageLoads();
    // Embeds the list or grid the data source's layout asks for (a new one
    // when the layout changed) and reloads it with the data source.
    void configureChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource);
    // The list's scroll view the presenter is told of.
    virtual std::shared_ptr<UIKit::UIView> listScrollView(ListReportViewController& list) = 0;
    // The child is in place (`attached`: its view was added just now).
    virtual void childReportPlaced(ReportLayout layout, bool attached) = 0;
    // Replaces the selection; the observer runs once.
    void setSelectedIndexPaths(std::vector<Foundation::IndexPath> indexPaths);
    virtual void selectionDidChange() = 0;

    std::shared_ptr<QuickViewPresenterProtocol> m_presenter;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::shared_ptr<QuickViewDataSource> m_dataSource;
    std::shared_ptr<ChildReportViewControllerProtocol> m_childReport;
    QuickViewDataSource::LayoutProperties m_childLayout;
    std::vector<Foundation::IndexPath> m_selectedIndexPaths;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_multableConstraints;

private:
    std::shared_ptr<UIKit::UILabel> m_selectAllToastLabel;
    std::optional<Foundation::ObserverToken> m_imageLoadedObserver;
};

}  // namespace plexora
