/*
 * Makes a cell its web view's three delegates through weak pointers, so the view does not keep the
 * cell alive.
 */
#include "Form/Cells/WebViewCells/WebViewCellDelegate.h"

namespace plexora {

WebViewCellDelegate::~WebViewCellDelegate() = default;

void WebViewCellDelegate::adoptWebView(WebView& view, const std::shared_ptr<WebViewCellDelegate>& self) {
    // A null `self` leaves the flag unset, so a later call can still succeed.
    if (m_adopted || !self) return;
    view.setScrollViewDelegate(std::weak_ptr<WebViewScrollViewDelegate>(self));
    view.setActionDelegate(std::weak_ptr<WebViewActionDelegate>(self));
    view.setNavigationDelegate(std::weak_ptr<WebViewNavigationDelegate>(self));
    m_adopted = true;
}

}  // namespace plexora
