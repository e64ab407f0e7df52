#pragma once
// The markup page screen, as far as a page that is one HTML snippet needs
// it: the snippet's HTML page screen fills the page (it hands back its
// content view and asks for the print and PDF items), the bar offers print
// and PDF, and the keyboard lifts the content. Laying out pages of elements
// comes with the page's own module.

#include "Html/HtmlPageProtocols.h"
#include "Html/HtmlPageViewController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"

#include "OMLKit/Page.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UIScrollView;
}

namespace plexora {

class OMLPagePresenter;

class OMLPageViewController final : public ParentViewController,
                                    public OMLPageViewProtocol,
                                    public KeyboardToggleProtocol {
public:
    static constexpr UIKit::CGFloat cardLayoutPadding = 10;

    OMLPageViewController();
    ~OMLPageViewController() override;

    void setPresenter(std::shared_ptr<OMLPagePresenter> presenter) { m_presenter = std::move(presenter); }
    const std::shared_ptr<OMLPagePresenter>& presenter() const { return m_presenter; }
    UIKit::UIScrollView& scrollView();
    // The HTML page screen of a one-snippet page.
    const std::shared_ptr<HtmlPageViewController>& controller() const { return m_controller; }
    const std::shared_ptr<UIKit::UIView>& singleHtmlSnippetView() const { return m_singleHtmlSnippetView; }
    UIKit::CGFloat singleHtmlViewPadding() const { return m_singleHtmlViewPadding; }

    void viewDidLoad() override;
    std::string className() const override { return "OMLPageViewController"; }

    // The drawn content leaves the screen; the settings stay.
    void empty();
    // The page is one HTML snippet: an HTML page screen for it fills the
    // screen. Colours are hex texts; no colour is white.
    void configureSingleHtmlSnippetPage(const OMLKit::Page& page, std::optional<std::string> html,
                                        std::optional<std::string> colour);
    // The page's own print and PDF items.
    void configureRightBarButtonItems(bool print, bool pdf);
    // The content to print: a one-snippet page's snippet view, else the scroll view.
    std::shared_ptr<UIKit::UIView> getPrintOrPdfView();
    void printPage(UIKit::UIBarButtonItem&);
    void pdf(UIKit::UIBarButtonItem&);

    // --- OMLPageViewProtocol ---------------------------------------------------------
    std::shared_ptr<OMLPagePresenterProtocol> omlPagePresenter() const override;
    bool isSingleSnippetView() const override { return m_isSingleSnippetView; }
    void setSingleHtmlSnippetView(std::shared_ptr<UIKit::UIView> view) override {
        m_singleHtmlSnippetView = std::move(view);
    }
    void configureRightBarButtonItemsForP4Page(bool print, bool pdf) override;
    void performPrintOrPdfAction(const HtmlPageAction& action) override;

    // --- Keyboard --------------------------------------------------------------------
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

private:
    void showBarItems(bool print, bool pdf);
    void detachController();

    std::shared_ptr<OMLPagePresenter> m_presenter;
    std::shared_ptr<HtmlPageViewController> m_controller;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIView> m_singleHtmlSnippetView;
    UIKit::CGFloat m_singleHtmlViewPadding = 0;
    bool m_isSingleSnippetView = false;
    bool m_isPagePrintEnabled = false;
    bool m_isPagePdfEnabled = false;
};

}  // namespace plexora
