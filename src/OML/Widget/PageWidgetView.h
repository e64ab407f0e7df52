#pragma once
// A widget element of a markup page: the widget's own web page in a web view
// of fixed height (the markup's, else 300 points). It loads once, when it is
// built; navigation inside the widget stays in its web view.

#include "OML/OMLPageViews/PageParentView.h"
#include "OML/Widget/WebView/OMLWidgetWebView.h"

#include "OMLKit/Page.h"

#include <memory>

namespace plexora {

class PageWidgetView final : public PageParentView, public KQSDKWebViewProtocol {
public:
    static constexpr UIKit::CGFloat initialWidgetHeight = 300;

    PageWidgetView(OMLKit::PageWidget pageWidget, std::weak_ptr<PageDelegate> delegate);
    ~PageWidgetView() override;

    const OMLKit::PageWidget& pageWidget() const { return m_pageWidget; }
    const std::shared_ptr<OMLWidgetWebView>& webView();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& webviewHeightConstraint() const {
        return m_webviewHeightConstraint;
    }

    void configure() override;
    void configureWidget();
    // Takes the new model; nothing reloads.
    void update(const OMLKit::XMLNode& node) override;

    std::optional<std::string> widgetURLString() const override { return m_pageWidget.url; }
    std::shared_ptr<PageDelegate> widgetPageDelegate() const override { return pageDelegate(); }
    std::string className() const override { return "PageWidgetView"; }

private:
    OMLKit::PageWidget m_pageWidget;
    std::shared_ptr<OMLWidgetWebView> m_webView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_webviewHeightConstraint;
    bool m_loaded = false;
};

}  // namespace plexora
