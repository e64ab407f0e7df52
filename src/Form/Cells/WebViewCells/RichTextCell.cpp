/*
 * Shows a rich-text value in a web view inside the common field layout, next to the loader image,
 * tooltip button and error label. The constructor builds the view tree and its constraints;
 * reload() then passes the HTML to the loader and the measured height comes back through
 * updateNewHeight() to the form's delegate. Taps go past the web view to the cell and are reported
 * to the form, and requests from the page to open something end here.
 */
#include "Form/Cells/WebViewCells/RichTextCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/WebViewCells/WebViewCellLoader.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

std::shared_ptr<WebView> makeFieldCellWebView() {
    // Starts with empty HTML and a minimal application; the real ones arrive with the first load.
    auto view =
        UIKit::UIView::make<WebView>(SanitizedHTML::empty(), RIRavaRodidirov::Application::minimal("", ""),
                                     WebView::Options{.bgColor = UIKit::UIColor::clear()});
    // Both cells place this view with constraints, which would clash with those made from an
    // autoresizing mask.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setClipsToBounds(true);
    return view;
}

RichTextCell::RichTextCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    m_contentView = UIKit::UIView::make(UIKit::CGRect{});
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Must exist before the loader, which is built around it.
    m_webView = makeFieldCellWebView();
    // Every tap on the value reaches the cell.
    m_webView->setUserInteractionEnabled(false);
    m_loader = std::make_shared<WebViewCellLoader>(m_webView);
    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    loader->setAccessibilityIdentifier("_loader_");
    const auto& toolTip = toolTipButton();
    const auto& content = m_contentView;
    // The views have to be in the content view before the constraints below are activated:
    // constraints between views with no common ancestor raise an exception.
    for (const auto& view :
         std::initializer_list<std::shared_ptr<UIKit::UIView>>{m_webView, errorLabel(), loader, toolTip})
        content->addSubview(view);
    makeMessageLineConstraints(*errorLabel(), *content);
    makeLoaderConstraints();
    // The row is fixed from the trailing edge inwards: tooltip, loader, then the web view in what
    // is left. In a content view 320 wide, with a tooltip of 30 and a loader of 20, the tooltip
    // spans 290 to 320, the loader 265 to 285 and the page 5 to 260. Vertically the page starts 15
    // below the top and ends 15 above the error label, so a growing message needs more room below
    // the page.
    activateConstraints({
        {m_webView->topAnchor().constraintEqualTo(content->topAnchor(), 15),
         m_webView->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 5),
         m_webView->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
         m_webView->bottomAnchor().constraintEqualTo(errorLabel()->topAnchor(), -15)},
        horizontalEdgesEqual(*errorLabel(), *m_webView, 5),
        {loader->centerYAnchor().constraintEqualTo(m_webView->centerYAnchor()),
         loader->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -5),
         toolTip->centerYAnchor().constraintEqualTo(m_webView->centerYAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor())},
    });
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

RichTextCell::~RichTextCell() = default;

const RichTextViewModel* RichTextCell::richTextViewModel() const {
    return viewModel().as<RichTextViewModel>();
}

const std::shared_ptr<WebView>& RichTextCell::richTextWebView() {
    // Repeated calls cost little: the delegates are set once, on the first call made when the cell
    // is already shared.
    adoptWebView(*m_webView, std::static_pointer_cast<RichTextCell>(sharedView()));
    return m_webView;
}

void RichTextCell::reload() {
    const auto& webView = richTextWebView();
    auto owner = delegate();
    // Without a delegate or a rich-text model the load is skipped, but the identifier and text
    // alignment below are still brought up to date.
    if (const auto* richText = richTextViewModel(); owner && richText) {
        const auto application = owner->formApplication();
        // Weak, so that a callback kept by the loader, which this cell owns, cannot keep the cell
        // alive.
        std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
        m_loader->load(fontAttributed(richText->fieldValue()),
                       application ? *application : RIRavaRodidirov::Application::minimal("", ""),
                       [weakSelf] {
                           auto self = std::static_pointer_cast<RichTextCell>(weakSelf.lock());
                           // Asks the model shown at the time of the call, not the one that
                           // started the load, because cells are reused. It answers true only
                           // while that model's height is still 0.
                           const auto* model = self ? self->richTextViewModel() : nullptr;
                           return model && model->webViewHeight == 0;
                       });
    }
    if (const auto identifier = accessibilityIdentifierText())
        webView->setAccessibilityIdentifier(*identifier);
    updateSemanticContent();
}

void RichTextCell::updateSemanticContent() {
    // Read afresh on each reload, so the error text follows the current alignment.
    errorLabel()->setTextAlignment(leftAlignment());
}

void RichTextCell::enable() {
    // Touches stay off even when enabled, unlike in the notes cell: the web view must let taps
    // through to the cell.
    m_webView->setAlpha(1.0);
    updateAccessoryColor();
}

void RichTextCell::disable() {
    // The special mode keeps the value at full strength; the other modes fade it to 0.4.
    m_webView->setAlpha(disableMode() == DisableMode::special ? 1.0 : 0.4);
    updateAccessoryColor();
}

void RichTextCell::focusEnabled() {
    // There is no text input here to focus, so an enabled cell passes the tap on instead.
    reportTap();
}

// Only the field's page counts: not the blank page a new view shows first,
// nor a page measured after the next one started loading.
void RichTextCell::updateNewHeight(UIKit::CGFloat height, WebView& webView) {
    if (!m_loader->shownSource() || webView.webView().isLoading()) return;
    // The stored model goes along with the height, so the delegate can tell which field was
    // measured.
    if (auto owner = delegate()) owner->didLoad(viewModel(), height);
}

// The value is record data: nothing it links to is opened from here.
void RichTextCell::executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask&) {}

std::vector<std::string> RichTextCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    // The error is listed only when there is one.
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

}  // namespace plexora
