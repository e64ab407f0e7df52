#include "OML/OMLPageViewController.h"

#include "Extensions/UIBarButtonItem+Items.h"
#include "Html/HtmlPageRouter.h"
#include "OML/OMLPagePresenter.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace {
const UIKit::UIColor& defaultMarkupPageColor() {
    static const UIKit::UIColor color = UIKit::UIColor::hex("#f2f4f5", UIKit::UIColor::white());
    return color;
}

UIKit::UIColor markupPageBackground(const OMLKit::Page& page) {
    const auto parsed = page.backgroundColor ? UIKit::UIColor::fromHex(*page.backgroundColor) : std::nullopt;
    return parsed.value_or(defaultMarkupPageColor());
}
}  // namespace

OMLPageViewController::OMLPageViewController() = default;

OMLPageViewController::~OMLPageViewController() = default;

UIKit::UIScrollView& OMLPageViewController::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>();
        m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_scrollView->setAlwaysBounceVertical(true);
        m_scrollView->setBackgroundColor(UIKit::UIColor::clear());
    }
    return *m_scrollView;
}

void OMLPageViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto& scroll = scrollView();
    view()->addSubview(m_scrollView);
    const auto guide = view()->safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({scroll.leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
                                         scroll.trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
                                         scroll.topAnchor().constraintEqualTo(guide->topAnchor()),
                                         scroll.bottomAnchor().constraintEqualTo(guide->bottomAnchor())});
    view()->setBackgroundColor(defaultMarkupPageColor());
}

std::shared_ptr<OMLPagePresenterProtocol> OMLPageViewController::omlPagePresenter() const {
    return m_presenter;
}

void OMLPageViewController::empty() {
    if (m_singleHtmlSnippetView) m_singleHtmlSnippetView->removeFromSuperview();
}

void OMLPageViewController::detachController() {
    if (!m_controller) return;
    m_controller->setSingleHtmlViewDelegate({});
    if (m_controller->parent()) {
        m_controller->willMove(nullptr);
        m_controller->view()->removeFromSuperview();
        m_controller->removeFromParent();
    }
    m_controller.reset();
}

void OMLPageViewController::configureSingleHtmlSnippetPage(const OMLKit::Page& page,
                                                           std::optional<std::string> html,
                                                           std::optional<std::string> colour) {
    m_isSingleSnippetView = true;
    empty();
    const auto* component = m_presenter ? m_presenter->pageComponent() : nullptr;
    if (!component) return;
    const auto snippetColour =
        colour ? UIKit::UIColor::fromHex(*colour) : std::optional<UIKit::UIColor>(UIKit::UIColor::white());
    view()->setBackgroundColor(markupPageBackground(page));
    m_singleHtmlViewPadding = page.isCardLayout ? cardLayoutPadding : 0;
    detachController();

    auto screen = HtmlPageRouter::createModule(*component, std::move(html), snippetColour,
                                               m_presenter->action(), {}, page.htmlAssetsLoadingURL);
    screen->setSingleHtmlViewDelegate(std::static_pointer_cast<OMLPageViewController>(sharedController()));
    screen->view()->setFrame({0, 0, view()->bounds().width(), view()->bounds().height()});
    m_presenter->addHTMLViewController(screen);
    addChild(screen);
    view()->addSubview(screen->view());
    screen->didMove(this);
    m_controller = std::move(screen);
}

void OMLPageViewController::showBarItems(bool print, bool pdf) {
    auto self = std::static_pointer_cast<OMLPageViewController>(sharedController());
    const auto items = printAndPdfItems(print, pdf);
    if (items.print) items.print->setTarget(self, &OMLPageViewController::printPage);
    if (items.pdf) items.pdf->setTarget(self, &OMLPageViewController::pdf);
    navigationItem().setRightBarButtonItems(items.list());
}

void OMLPageViewController::configureRightBarButtonItems(bool print, bool pdf) {
    if (print) m_isPagePrintEnabled = true;
    if (pdf) m_isPagePdfEnabled = true;
    showBarItems(print, pdf);
}

// The snippet's own wishes add to the page's: neither removes an item.
void OMLPageViewController::configureRightBarButtonItemsForP4Page(bool print, bool pdf) {
    showBarItems(print || m_isPagePrintEnabled, pdf || m_isPagePdfEnabled);
}

std::shared_ptr<UIKit::UIView> OMLPageViewController::getPrintOrPdfView() {
    if (!m_isSingleSnippetView) return m_scrollView;
    if (!m_singleHtmlSnippetView) return nullptr;
    // Several parts stand in a stack, which prints through the scroll view.
    if (dynamic_cast<UIKit::UIStackView*>(m_singleHtmlSnippetView.get())) return m_scrollView;
    return m_singleHtmlSnippetView;
}

void OMLPageViewController::performPrintOrPdfAction(const HtmlPageAction& action) {
    if (!m_presenter) return;
    switch (action.action) {
        case RIRavaRodidirov::PrintOrPDFInfo::UrlAction::print:
            return m_presenter->print(getPrintOrPdfView());
        case RIRavaRodidirov::PrintOrPDFInfo::UrlAction::pdf:
            return m_presenter->pdf(getPrintOrPdfView(), action.fileName);
        case RIRavaRodidirov::PrintOrPDFInfo::UrlAction::none:
            return;
    }
}

void OMLPageViewController::printPage(UIKit::UIBarButtonItem&) {
    if (m_controller) return m_controller->printPage();
    if (m_presenter) m_presenter->print(getPrintOrPdfView());
}

void OMLPageViewController::pdf(UIKit::UIBarButtonItem&) {
    if (m_controller) return m_controller->pdfPage();
    if (m_presenter) m_presenter->pdf(getPrintOrPdfView(), std::nullopt);
}

void OMLPageViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                        double duration, const Foundation::UserInfo*) {
    adjustBottomInsetForKeyboard(m_scrollView, isShowing, keyboardFrame, duration);
}

}  // namespace plexora
