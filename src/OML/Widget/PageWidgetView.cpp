/*
 * Shows a widget in a web view stretched over the page element and held at a fixed height.
 * Configuring may be repeated: it adds the web view once, renews the height from the current model
 * and asks for the load once.
 */
#include "OML/Widget/PageWidgetView.h"

#include "Extensions/UIView+Layout.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

PageWidgetView::PageWidgetView(OMLKit::PageWidget pageWidget, std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)), m_pageWidget(std::move(pageWidget)) {}

PageWidgetView::~PageWidgetView() = default;

const std::shared_ptr<OMLWidgetWebView>& PageWidgetView::webView() {
    if (!m_webView) {
        m_webView = UIKit::UIView::make<OMLWidgetWebView>();
        m_webView->setDelegate(std::static_pointer_cast<KQSDKWebViewProtocol>(
            std::static_pointer_cast<PageWidgetView>(sharedView())));
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_webView;
}

void PageWidgetView::configure() {
    PageParentView::configure();
    configureWidget();
}

void PageWidgetView::configureWidget() {
    const auto& web = webView();
    if (!web->superview()) {
        addSubview(web);
        fillSuperView(*web);
    }
    // The old height goes first, as two active constants that differ would conflict.
    if (m_webviewHeightConstraint) m_webviewHeightConstraint->setActive(false);
    m_webviewHeightConstraint =
        web->heightAnchor().constraintEqualToConstant(m_pageWidget.height.value_or(initialWidgetHeight));
    m_webviewHeightConstraint->setActive(true);
    // The widget loads once, when it is built.
    if (m_loaded) return;
    m_loaded = true;
    web->loadView();
}

void PageWidgetView::update(const OMLKit::XMLNode& node) {
    const auto parsed = OMLKit::NSXMLParser::parseNode(node);
    // A node that does not parse as a widget leaves the old model in place. A new height waits for
    // the next configure, and a new address is not loaded once m_loaded is set.
    if (const auto* widget = parsed ? std::get_if<OMLKit::PageWidget>(&*parsed) : nullptr)
        m_pageWidget = *widget;
}

}  // namespace plexora
