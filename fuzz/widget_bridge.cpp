// A widget page's two ways out: the navigation messages it posts to "zuRivodaZodode", and the
// network bridge's "kqprotocol" navigations (parts split at "--KQSeparator--"). The input's
// first byte picks the way, the rest is the message's text or the navigation's address.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "OML/Widget/WebView/OMLWidgetWebView.h"
#include "OML/Widget/WidgetNavigationMessageParser.h"

#include "Foundation/JSONSerialization.h"
#include "WebKit/FakeWebEngine.h"

PLX_FUZZ_TARGET(widget_bridge) {
    plxfuzz::FuzzInput in(input);
    const auto way = in.byte() % 3;
    const std::string text(in.rest());
    if (way == 0) {
        (void)plexora::WidgetNavigationMessageParser().getNavigationPropetiesFromJsonString(text);
        return;
    }
    auto widget = UIKit::UIView::make<plexora::OMLWidgetWebView>();
    (void)widget->webView();
    auto* page = WebKit::FakeWebEngine::shared()->lastPage();
    if (!page) return;
    if (way == 1) {
        // The page posts the text as a script string.
        const auto body = Foundation::JSONSerialization::string(Foundation::PropertyListValue(text),
                                                                {.fragmentsAllowed = true});
        if (body) page->postMessage(plexora::OMLWidgetWebView::messageHandlerName, *body);
    } else {
        (void)page->navigate(text, WebKit::WKNavigationType::linkActivated);
    }
    plxfuzz::settle();
}
