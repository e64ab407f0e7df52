#pragma once
// The editor page's web view: the keyboard its page raises carries the
// view's accessory (the editor's toolbar).

#include "WebKit/WKWebView.h"

#include <memory>

namespace plexora {

class RichTextEditorWebView final : public WebKit::WKWebView {
public:
    RichTextEditorWebView(UIKit::CGRect frame, WebKit::WKWebViewConfiguration configuration);
    ~RichTextEditorWebView() override;

    std::shared_ptr<UIKit::UIView> accessoryView;
    const std::shared_ptr<UIKit::UIView>& inputAccessoryView() const { return accessoryView; }
    std::shared_ptr<UIKit::UIView> customInputAccessoryView() const override { return accessoryView; }
    std::string className() const override { return "RichTextEditorWebView"; }
};

}  // namespace plexora
