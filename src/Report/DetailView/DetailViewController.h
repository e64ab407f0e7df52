#pragma once
// The record detail screen: one record at a time in a horizontal pager of
// summary pages; swiping moves to the neighbouring loaded records, and past
// the last one of a report that has more, to a loading page that asks the
// presenter for the next records. The bar shows the report's title and its
// header actions (at most two, the rest under "more"). The record on screen
// keeps its place when a refresh moves it; when it is gone the screen shows
// the record now at its position, or closes when none is left.

#include "Parent/ParentViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "PluginController/Views/ProgressiveLoadingProtocol.h"
#include "Report/DetailView/BlueprintStripViewController.h"
#include "Report/DetailView/DetailViewCell/IPadDatablockHeaderView.h"
#include "Report/DetailView/DetailViewProtocols.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"
#include "Report/ReportActionFactory.h"

#include "UIKit/Forward.h"
#include "UIKit/UIPageViewController.h"

#include <memory>
#include <optional>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class DetailViewDataSource;
class DetailViewSummaryController;
class ComponentUIDelegate;

class DetailViewController final : public ParentViewController,
                                   public DetailViewViewProtocol,
                                   public ContentLoading<DetailViewController>,
                                   public ErrorHandling<DetailViewController>,
                                   public UIKit::UIPageViewControllerDataSource,
                                   public UIKit::UIPageViewControllerDelegate,
                                   public DetailViewSummaryControllerDelegate,
                                   public CommentCountsUpdateDelegate,
                                   public ProgressiveLoading<DetailViewController>,
                                   public ProgressiveLoadingViewControllerDelegate,
                                   public BlueprintStripDelegate,
                                   public IPadDataBlockHeaderViewDelegate,
                                   public DatablockSummaryViewControllerDelegate,
                                   public KeyboardToggle<DetailViewController> {
public:
    using ViewConfiguration = DetailViewConfiguration;

    explicit DetailViewController(ViewConfiguration configuration);
    ~DetailViewController() override;

    void setPresenter(std::shared_ptr<DetailViewPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<DetailViewPresenterProtocol>& presenter() const { return m_presenter; }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }
    const ViewConfiguration& viewConfiguration() const { return m_configuration; }
    const std::shared_ptr<DetailViewDataSource>& dataSource() const { return m_dataSource; }
    const std::shared_ptr<UIKit::UIPageViewController>& pageViewController() const {
        return m_pageViewController;
    }
    // The summary page on screen, if any.
    std::shared_ptr<DetailViewSummaryController> currentPage() const;
    // A picture of the record page on screen, laid out in this screen's
    // bounds; fails (invalid state) without a page.
    Promises::Promise<std::shared_ptr<UIKit::UIImage>> snapshotIfDatablockPage();
    bool canDisplayPageNumber() const { return m_canDisplayPageNumber; }

    void viewDidLoad() override;
    // Leaving its container (a pop) takes the record's own action card
    // along: it covers the container, which stays.
    void willMove(UIKit::UIViewController* parent) override;
    std::string className() const override;
    void dismiss(bool animated, UIKit::UIViewController::Completion completion = nullptr) override;

    // --- DetailViewViewProtocol -------------------------------------------------------------
    long currentRecordIndex() const override { return m_currentRecordIndex; }
    void setCurrentRecordIndex(long index) override { m_currentRecordIndex = index; }
    void setCanDisplayPageNumber(bool on) override { m_canDisplayPageNumber = on; }
    void showRecordSummary(const std::shared_ptr<DetailViewDataSource>& dataSource,
                           bool resetSelection) override;
    void updateCount(std::optional<int> count) override;
    void countFailed() override;
    void closeDetail() override { dismiss(true); }
    using ActionLoadingProtocol::completeLoading;
    void hideAllLoaders() override;
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override;
    void showDetailContentLoader() override { ContentLoadingProtocol::showContentLoader(); }
    void handleDetailError(const Base::Error& error) override { ErrorHandlingProtocol::handle(error); }
    void showDetailContentMessage(const std::string& message) override {
        ContentLabelProtocol::showContentMessage(message);
    }
    void hideDetailContentMessage() override { ContentLabelProtocol::hideContentMessage(); }
    void hideDetailErrorMessage() override { ErrorHandlingProtocol::hideErrorMessage(); }
    void showDetailActionLoader(const std::optional<std::string>& message) override {
        ActionLoadingProtocol::showActionLoader(message);
    }
    void hideDetailActionLoader(std::function<void()> completion) override {
        ActionLoadingProtocol::hideActionLoader(true, std::move(completion));
    }
    ProgressiveLoadingProtocol& detailProgressiveLoading() override { return *this; }
    // The download card's pause control.
    void didTapPause(UIKit::UIButton& sender) override;
    void networkFailureReloadData() override;

    // --- Comments ---------------------------------------------------------------------------
    // The record's comments button, titled with its count; none when the
    // report shows no comments button.
    std::shared_ptr<UIKit::UIButton> commentFooterButton(
        const RIRavaRodidirov::Reports::Record& record) override;
    void commentsButtonTapped();
    void updateCommentsCount(long count) override;

    // --- Pager --------------------------------------------------------------------------------
    std::shared_ptr<UIKit::UIViewController> viewControllerBefore(UIKit::UIPageViewController& pager,
                                                                  UIKit::UIViewController& page) override;
    std::shared_ptr<UIKit::UIViewController> viewControllerAfter(UIKit::UIPageViewController& pager,
                                                                 UIKit::UIViewController& page) override;
    void didFinishAnimating(UIKit::UIPageViewController& pager, bool finished,
                            const std::vector<std::shared_ptr<UIKit::UIViewController>>& previous,
                            bool transitionCompleted) override;

    // --- Tablet stack (newUI): blueprint strip, one block per data block, comments ---
    const std::shared_ptr<UIKit::UIScrollView>& contentScrollView() const { return m_contentScrollView; }
    const std::shared_ptr<UIKit::UIStackView>& contentStackView() const { return m_contentStackView; }
    const std::vector<std::shared_ptr<UIKit::UIViewController>>& datablockViewControllers() const {
        return m_datablockViewControllers;
    }
    const std::vector<std::shared_ptr<UIKit::UIView>>& contentBlockViews() const {
        return m_contentBlockViews;
    }
    // The height constraint of a stacked screen; none for the blueprint strip.
    std::shared_ptr<UIKit::NSLayoutConstraint> heightConstraint(const UIKit::UIViewController& child) const;
    static constexpr UIKit::CGFloat contentBlockViewsBorderWidth = 1.0;
    // The comment a notification names: the first comments screen opens at it.
    void setNotificationCommentId(std::optional<std::string> commentID) {
        m_notificationCommentId = std::move(commentID);
    }
    void reloadDatablockViews(long index);
    void removeBluePrintStrip() override;
    void showToolTip(const std::string& message, UIKit::UIView& on) override;
    void didSelectTransition(const RIRavaRodidirov::Reports::Transition& transition,
                             const RIRavaRodidirov::Reports::BlueprintInfo& in,
                             const RIRavaRodidirov::Reports::Record& on) override;
    void didTapAdd(IPadDatablockHeaderView& header) override;
    void didUpdateHeight(UIKit::UIViewController& controller, UIKit::CGFloat height) override;

    // --- DatablockSummaryViewControllerDelegate: what the summary pages ask ----------------
    std::shared_ptr<UIKit::UIViewController> summaryPresentingController() override;
    using UIKit::UIResponder::performAction;
    void performAction(const RIRavaRodidirov::Reports::CustomAction& action,
                       const RIRavaRodidirov::Reports::Record& record) override;
    void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   std::vector<std::shared_ptr<UIKit::UIAlertAction>> actions,
                   UIKit::UIAlertControllerStyle preferredStyle, UIKit::CGRect sourceRect,
                   UIKit::UIView& sourceView) override;
    void previewFileInFilePath(const std::string& localPath, const RIRavaRodidirov::Column& column,
                               const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    void previewARData(const RIRavaRodidirov::Reports::ARData& data) override;
    void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) override;
    void showSummaryForCrmWithURL(const Foundation::URL& url) override;
    void setupToAddRecord(const RIRavaRodidirov::Reports::Record& record,
                          const RIRavaRodidirov::Reports::DataBlock& block) override;
    void didTapTransition(const RIRavaRodidirov::Reports::Transition& transition,
                          const RIRavaRodidirov::Reports::BlueprintInfo& blueprint,
                          const RIRavaRodidirov::Reports::Record& record) override;
    void refreshData() override { networkFailureReloadData(); }
    bool shouldRespondForKeyboardNotification() const override;
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

private:
    void setupViewsForIPad();
    void setupContentStackView();
    // How a block sits in the tablet's stack: a blueprint strip keeps its own
    // height instead of the first block's.
    struct BlockPlacement {
        bool bordered = false;
        std::shared_ptr<IPadDatablockHeaderView> header;
        bool blueprint = false;
    };
    void addViewController(const std::shared_ptr<UIKit::UIViewController>& child,
                           const BlockPlacement& placement);
    void clearDataBlockViews();
    // Opens the comments screen at the notification's comment (pager layout).
    void pushtoCommentContollerFromNotification(const std::optional<std::string>& commentID);

    // The record at an index, clamped to the loaded records (moving the
    // current index with it).
    const RIRavaRodidirov::Reports::Record* record(long index);
    std::shared_ptr<UIKit::UIViewController> summaryViewController(long index);
    std::shared_ptr<UIKit::UIViewController> loadMoreViewController();
    std::optional<std::string> pageLabel(long index) const;
    void reloadPage(long index);
    void configureNavigation();
    ReportActionFactory::Header* headerActionFactory();
    // The report screen's cache of related blocks, shared by every page.
    std::shared_ptr<DatablockSummaryStore> datablockStore();
    // The page on screen may now reload.
    void letVisiblePageUpdate();

    ViewConfiguration m_configuration;
    std::shared_ptr<DetailViewPresenterProtocol> m_presenter;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::shared_ptr<DetailViewDataSource> m_dataSource;
    std::shared_ptr<UIKit::UIPageViewController> m_pageViewController;
    std::optional<ReportActionFactory::Header> m_headerActionFactory;
    long m_currentRecordIndex = 0;
    bool m_canDisplayPageNumber = false;

    std::shared_ptr<UIKit::UIScrollView> m_contentScrollView;
    std::shared_ptr<UIKit::UIStackView> m_contentStackView;
    std::vector<std::shared_ptr<UIKit::UIViewController>> m_datablockViewControllers;
    std::vector<std::pair<const UIKit::UIViewController*, std::shared_ptr<UIKit::NSLayoutConstraint>>>
        m_heightConstraints;
    std::vector<std::shared_ptr<UIKit::UIView>> m_contentBlockViews;
    std::shared_ptr<BlueprintStripViewController> m_blueprintStripViewController;
    std::shared_ptr<UIKit::UIView> m_blueprintBlockView;
    std::optional<std::string> m_notificationCommentId;
    // Without a report screen's cache (a record opened on its own).
    std::shared_ptr<DatablockSummaryStore> m_ownDatablockStore;
};

}  // namespace plexora
