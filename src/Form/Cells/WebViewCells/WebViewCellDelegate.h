#pragma once
// What the notes and rich-text cells are to their web view: the delegate of
// its height, its actions and its navigation. Neither cell follows a page's
// frames or its navigation. A cell becomes the view's delegate once shared.

#include "Html/View/WebView.h"

#include <memory>
#include <string>

namespace plexora {

class WebViewCellDelegate : public WebViewScrollViewDelegate,
                            public WebViewActionDelegate,
                            public WebViewNavigationDelegate {
public:
    ~WebViewCellDelegate() override;

    void reloadIframeWindow(const std::string&, const std::string&) override {}
    void webViewDidFinish(WebView&) override {}
    void webViewDecidePolicyFor(WebView&, const WebKit::WKNavigationAction&) override {}

protected:
    // The first time it is given `self` (this cell, shared; null before), the
    // view takes it as its three delegates.
    void adoptWebView(WebView& view, const std::shared_ptr<WebViewCellDelegate>& self);

private:
    bool m_adopted = false;
};

}  // namespace plexora
