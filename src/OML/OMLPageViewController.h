#pragma once
// The markup page screen: a vertically scrolling area with pull-to-refresh
// that holds the laid-out page (or, for a page that is one HTML snippet, that
// snippet's HTML page screen), print and PDF items in the bar, the loading,
// error and refreshing views, and the height an embedding screen follows.
// It fetches nothing itself: its presenter tells it what to show.

#include "Html/HtmlPageProtocols.h"
#include "Html/HtmlPageViewController.h"
#include "Parent/ParentViewController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "PluginController/Views/PageSyncingBarProtocol.h"

#include "Foundation/NotificationCenter.h"
#include "OMLKit/Page.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ComponentUIDelegate;
class OMLPagePresenter;
class PageView;

class OMLPageViewController final : public ParentViewController,
                                    public OMLPageViewProtocol,
                                    public ContentLoading<OMLPageViewController>,
                                    public ErrorHandling<OMLPageViewController>,
                                    public PageSyncingBar<OMLPageViewController>,
                                    public RefreshViewProtocol,
                                    public NavigationPanProtocol,
                                    public KeyboardToggle<OMLPageViewController> {
public:
    static constexpr UIKit::CGFloat cardLayoutPadding = 10;
    // The pause before a focused form cell is scrolled into view.
    static constexpr double focusedCellScrollDelay = 0.2;
    static constexpr const char* contentSizeObserverKeyPath = "contentSize";

    OMLPageViewController();
    ~OMLPageViewController() override;

    void setPresenter(std::shared_ptr<OMLPagePresenter> presenter) { m_presenter = std::move(presenter); }
    const std::shared_ptr<OMLPagePresenter>& presenter() const { return m_presenter; }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }
    std::shared_ptr<ComponentUIDelegate> componentUIDelegate() const { return m_componentUIDelegate.lock(); }
    UIKit::UIScrollView& scrollView();
    UIKit::UIRefreshControl& refreshControl();
    const std::shared_ptr<PageView>& pageView() const { return m_pageView; }
    // The HTML page screen of a one-snippet page.
    const std::shared_ptr<HtmlPageViewController>& controller() const { return m_controller; }
    const std::shared_ptr<UIKit::UIView>& singleHtmlSnippetView() const { return m_singleHtmlSnippetView; }
    UIKit::CGFloat singleHtmlViewPadding() const { return m_singleHtmlViewPadding; }
    bool isPagePrintEnabled() const { return m_isPagePrintEnabled; }
    bool isPagePdfEnabled() const { return m_isPagePdfEnabled; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dismiss(bool animated, UIKit::UIViewController::Completion completion = nullptr) override;
    std::string className() const override { return "OMLPageViewController"; }

    // The drawn content leaves the screen; the settings stay.
    void empty();
    // The page view shares the page with the interactor.
    void configureNormalOMLPage(std::shared_ptr<const OMLKit::Page> page);
    // The page is one HTML snippet: an HTML page screen for it fills the
    // screen. Colours are hex texts; no colour is white.
    void configureSingleHtmlSnippetPage(const OMLKit::Page& page, std::optional<std::string> html,
                                        std::optional<std::string> colour);
    // The page's own print and PDF items.
    void configureRightBarButtonItems(bool print, bool pdf);
    // The content to print: a one-snippet page's snippet view, else the scroll view.
    std::shared_ptr<UIKit::UIView> getPrintOrPdfView();
    std::shared_ptr<UIKit::UIScrollView> parentScrollView();
    void printPage(UIKit::UIBarButtonItem&);
    void pdf(UIKit::UIBarButtonItem&);
    void resignAllActiveTextFields();
    // An embedded page tells its embedding screen each new content height.
    void observeContentSize();
    // The shell changed the component or opened its pane: a presented popover closes.
    void didChangeComponent();
    void didTapSlidingPaneButton();

    // --- Loading and errors -----------------------------------------------------------
    bool showSlowNetworkLabel() override { return true; }
    void networkFailureReloadData() override;
    void refreshView() override;

    // --- OMLPageViewProtocol ---------------------------------------------------------
    std::shared_ptr<OMLPagePresenterProtocol> omlPagePresenter() const override;
    bool isSingleSnippetView() const override { return m_isSingleSnippetView; }
    void setSingleHtmlSnippetView(std::shared_ptr<UIKit::UIView> view) override {
        m_singleHtmlSnippetView = std::move(view);
    }
    void configureRightBarButtonItemsForP4Page(bool print, bool pdf) override;
    void performPrintOrPdfAction(const HtmlPageAction& action) override;

    // --- Navigation pan --------------------------------------------------------------
    bool allowNavigationPan() const override { return true; }
    bool shouldAllowParentNavigationPan() const override { return true; }
    void dismissalAction(bool, std::function<void(bool)>) override {}

    // --- Keyboard --------------------------------------------------------------------
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

private:
    void configureView();
    void configureLeftBarButtonItems();
    void leftBarButtonAction(UIKit::UIBarButtonItem&);
    void refresh(UIKit::UIControl&);
    void notificationScroll(const Foundation::Notification& notification);
    void showBarItems(bool print, bool pdf);
    void detachController();

    std::shared_ptr<OMLPagePresenter> m_presenter;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::shared_ptr<HtmlPageViewController> m_controller;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
    std::shared_ptr<PageView> m_pageView;
    std::shared_ptr<UIKit::UIView> m_singleHtmlSnippetView;
    UIKit::CGFloat m_singleHtmlViewPadding = 0;
    bool m_isSingleSnippetView = false;
    bool m_isPagePrintEnabled = false;
    bool m_isPagePdfEnabled = false;
    std::shared_ptr<UIKit::NSKeyValueObservation> m_contentSizeObservation;
};

}  // namespace plexora
