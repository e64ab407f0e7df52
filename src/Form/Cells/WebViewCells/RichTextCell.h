#pragma once
// The cell of a rich-text field: the value's HTML, sanitised, in a web view
// that takes no touches, so a tap anywhere on the value asks the form to
// edit the field. The row grows to the page's measured height. Whatever the
// page itself would open (a link, a new window) is dropped: the value is
// record data, and only the form's editor acts on it.

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/WebViewCells/WebViewCellDelegate.h"

namespace plexora {

class RichTextViewModel;
class WebViewCellLoader;

class RichTextCell : public FieldCell, public WebViewCellDelegate {
public:
    RichTextCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~RichTextCell() override;

    const RichTextViewModel* richTextViewModel() const;
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_contentView; }
    const std::shared_ptr<WebView>& richTextWebView();

    void reload() override;
    using DefaultProtocol::reload;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;

    void updateNewHeight(UIKit::CGFloat height, WebView& webView) override;
    void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) override;

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "RichTextCell"; }

protected:
    void focusEnabled() override;

private:
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<WebView> m_webView;
    std::shared_ptr<WebViewCellLoader> m_loader;
};

// The web view both web-view cells show their page in: no page yet, no zoom,
// a clear background, clipped to its bounds.
std::shared_ptr<WebView> makeFieldCellWebView();

}  // namespace plexora
