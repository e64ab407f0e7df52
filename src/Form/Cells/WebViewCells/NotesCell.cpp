/*
 * Shows a note's HTML in a web view and reports the height its row needs. A reload stores the view
 * model, makes the cell the web view's delegate and hands the HTML to the loader; the measured
 * height later returns through updateNewHeight() and goes on to the form's delegate. That delegate
 * is held weakly, so each use allows for its absence. Borders are redrawn on reload and again on
 * layout.
 */
#include "Form/Cells/WebViewCells/NotesCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/WebViewCells/RichTextCell.h"
#include "Form/Cells/WebViewCells/WebViewCellLoader.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

NotesCell::NotesCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto& content = contentView();
    content.setClipsToBounds(true);
    m_webView = makeFieldCellWebView();
    m_loader = std::make_shared<WebViewCellLoader>(m_webView);
    content.addSubview(m_webView);
    // Takes both vertical margins off the row: a content height of 116 gives a page of 100, with 8
    // points left above and below.
    auto fill = m_webView->heightAnchor().constraintEqualTo(content.heightAnchor(), 1, -2 * verticalMargin);
    // Low: the row's height decides and the page follows it.
    fill->setPriority(UIKit::LayoutPriority::defaultLow);
    activateConstraints({
        {m_webView->topAnchor().constraintEqualTo(content.topAnchor(), verticalMargin)},
        horizontalEdgesEqual(*m_webView, content, horizontalMargin),
        {fill},
    });
    // Added to the cell's own layer, so the content view's clipping does not cut the border.
    layer().addSublayer(maskBorder());
}

NotesCell::~NotesCell() = default;

const NotesViewModel* NotesCell::notesViewModel() const {
    return m_viewModel.as<NotesViewModel>();
}

const std::shared_ptr<WebView>& NotesCell::notesWebView() {
    // Done on use and not in the constructor, where no shared pointer to the cell exists yet.
    adoptWebView(*m_webView, std::static_pointer_cast<NotesCell>(sharedView()));
    return m_webView;
}

const std::shared_ptr<DisabledInlineBanner>& NotesCell::disabledBanner() {
    // Made on first request and then kept, so reloads of a reused cell share one banner.
    if (!m_disabledBanner) {
        auto content = contentView().sharedView();
        m_disabledBanner = DisabledInlineBanner::make(content);
    }
    return m_disabledBanner;
}

FormViewMode NotesCell::ownerViewMode() const {
    auto owner = delegate();
    // Without a delegate the cell falls back to the compact mode.
    return owner ? owner->viewMode() : FormViewMode::compact;
}

void NotesCell::reload(const FieldViewModel& viewModel, RIRavaRodidirov::FormLayoutType, MaskType maskType) {
    // The model must be stored first: reload() takes no argument and reads it from the member.
    setViewModel(viewModel);
    reload();
    reloadBorders(maskType, ownerViewMode());
    disabledBanner()->hide(false);
}

void NotesCell::reload() {
    // Called for its effect: the cell must be the view's delegate before loading starts, or the
    // page's height would not reach it.
    notesWebView();
    auto owner = delegate();
    const auto* notes = notesViewModel();
    // With no delegate or no notes model nothing is loaded, and the web view keeps the page it
    // has.
    if (!owner || !notes) return;
    const auto application = owner->formApplication();
    // The cell owns the loader, so a strong pointer in a callback the loader keeps would hold the
    // cell alive for good.
    std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
    m_loader->load(notes->htmlText,
                   application ? *application : RIRavaRodidirov::Application::minimal("", ""), [weakSelf] {
                       auto self = std::static_pointer_cast<NotesCell>(weakSelf.lock());
                       // Looks up the model at the time of the call, since a reused cell may show
                       // another note by then. The answer is true only while that model has no
                       // height yet, and false once the cell is gone.
                       const auto* model = self ? self->notesViewModel() : nullptr;
                       return model && model->webViewHeight == 0;
                   });
}

void NotesCell::enable() {
    m_webView->setAlpha(1.0);
    m_webView->setUserInteractionEnabled(true);
}

void NotesCell::disable() {
    m_webView->setAlpha(0.4);
    m_webView->setUserInteractionEnabled(false);
}

// Only the note's page counts, as in the rich-text cell.
void NotesCell::updateNewHeight(UIKit::CGFloat height, WebView& webView) {
    if (!m_loader->shownSource() || webView.webView().isLoading()) return;
    // The row needs the page plus both margins: a page of 200 points is reported as 216.
    if (auto owner = delegate()) owner->didLoad(m_viewModel, height + 2 * verticalMargin);
}

// A disabled note takes no touches, so nothing it links to may open.
void NotesCell::executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) {
    if (!m_webView->isUserInteractionEnabled()) return;
    if (auto owner = delegate()) owner->execute(task, m_viewModel);
}

void NotesCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    auto owner = delegate();
    // Drawn again on each layout because the size may have changed; without a delegate there is no
    // mask.
    reloadBorders(owner ? owner->maskType(m_viewModel) : MaskType::none, ownerViewMode());
}

void installWebViewCells() {
    FieldCellClasses::install(CellClass::of<RichTextCell>("RichTextCell"));
    FieldCellClasses::install(CellClass::of<NotesCell>("NotesCell"));
}

}  // namespace plexora
