#include "Form/RichTextEditor/RichTextEditorWebView.h"

namespace plexora {

RichTextEditorWebView::RichTextEditorWebView(UIKit::CGRect frame,
                                             WebKit::WKWebViewConfiguration configuration)
    : WKWebView(frame, std::move(configuration)) {}

RichTextEditorWebView::~RichTextEditorWebView() = default;

}  // namespace plexora
