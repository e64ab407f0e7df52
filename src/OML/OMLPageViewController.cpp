/*
 * Shows what the presenter hands over in one of two ways: a PageView constrained inside the scroll
 * view, or a child HTML screen laid over the controller's whole view. Both ways begin with
 * empty(), which takes the earlier drawing off the screen. Reloads go to the presenter; taps on
 * the print and PDF items go to the child screen when there is one and otherwise to the presenter.
 * The page's print and PDF flags are remembered so that a snippet's later requests can be merged
 * with them.
 */
#include "OML/OMLPageViewController.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Layout.h"
#include "Html/HtmlPageRouter.h"
#include "Html/PageBarItems.h"
#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageViews/PageConstants.h"
#include "OML/OMLPageViews/PageView.h"
#include "OML/OMLPageViews/UIView+PageLayout.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace {

// Registration in viewDidLoad() and removal in the destructor share this name, and a notification
// reaches the screen only if it is posted under exactly this text.
const Foundation::Notification::Name kMarkupPageCellDidBeginEditing("FormTableViewCellDidBeginEditing");

// A missing colour and a text that cannot be parsed both give the default background.
UIKit::UIColor markupPageBackground(const OMLKit::Page& page) {
    const auto parsed = page.backgroundColor ? UIKit::UIColor::fromHex(*page.backgroundColor) : std::nullopt;
    return parsed.value_or(PageConstants::defaultBGColor());
}

}  // namespace

OMLPageViewController::OMLPageViewController() = default;

OMLPageViewController::~OMLPageViewController() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(this, kMarkupPageCellDidBeginEditing);
}

// Built on first use together with its refresh control. Vertical bouncing is forced on so that a
// page shorter than the screen can still be pulled to refresh. The autoresizing mask is off
// because configureView() positions the view with constraints.
UIKit::UIScrollView& OMLPageViewController::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>();
        m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_scrollView->setAlwaysBounceVertical(true);
        m_scrollView->setBackgroundColor(UIKit::UIColor::clear());
        m_scrollView->setRefreshControl(
            std::static_pointer_cast<UIKit::UIRefreshControl>(refreshControl().shared_from_this()));
    }
    return *m_scrollView;
}

UIKit::UIRefreshControl& OMLPageViewController::refreshControl() {
    if (!m_refreshControl) {
        m_refreshControl = UIKit::UIView::make<UIKit::UIRefreshControl>();
        m_refreshControl->setBackgroundColor(UIKit::UIColor::clear());
        m_refreshControl->addTarget(std::static_pointer_cast<OMLPageViewController>(sharedController()),
                                    &OMLPageViewController::refresh, UIKit::UIControlEvents::valueChanged);
    }
    return *m_refreshControl;
}

std::shared_ptr<UIKit::UIScrollView> OMLPageViewController::parentScrollView() {
    // Called only for its side effect: it creates the scroll view if needed, so the returned
    // pointer is never null.
    scrollView();
    return m_scrollView;
}

void OMLPageViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    configureLeftBarButtonItems();
    // No particular sender is named here; notificationScroll() finds the cell in the
    // notification's object instead.
    Foundation::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<OMLPageViewController>(sharedController()), kMarkupPageCellDidBeginEditing,
        Foundation::ObjectIdentity(), &OMLPageViewController::notificationScroll);
    configureDefaults();
    // The presenter hears of the load only after the scroll view is in place and the observer
    // registered, so it can draw a page at once.
    if (m_presenter) m_presenter->viewDidLoad();
    // Pages are designed on light backgrounds: whatever they host stays light.
    view()->setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
}

void OMLPageViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    if (m_presenter) m_presenter->viewWillAppear();
}

void OMLPageViewController::configureView() {
    auto& scroll = scrollView();
    // scrollView() above must run first, as it fills the member used here. The view has to be
    // added before the constraints are activated, because UIKit rejects constraints between views
    // without a common ancestor.
    view()->addSubview(m_scrollView);
    const auto guide = view()->safeAreaLayoutGuide();
    activateConstraints({edgesEqual(scroll, *guide)});
    view()->setBackgroundColor(PageConstants::defaultBGColor());
}

void OMLPageViewController::configureLeftBarButtonItems() {
    auto left = pageLeaveItem(*this);
    left->setTarget(sharedAs<OMLPageViewController>(), &OMLPageViewController::leftBarButtonAction);
    setPageLeftBarButtonItem(*this, std::move(left));
}

void OMLPageViewController::leftBarButtonAction(UIKit::UIBarButtonItem&) {
    leavePage(*this);
}

void OMLPageViewController::dismiss(bool animated, UIKit::UIViewController::Completion completion) {
    popOrDismiss(animated, std::move(completion));
}

// A pull, a reload after a network failure and refreshView() each call a different presenter
// method. Without a presenter all three do nothing.
void OMLPageViewController::refresh(UIKit::UIControl&) {
    if (m_presenter) m_presenter->pullToRefresh();
}

void OMLPageViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->networkFailureReloadData();
}

void OMLPageViewController::refreshView() {
    if (m_presenter) m_presenter->resetPage();
}

void OMLPageViewController::didChangeComponent() {
    auto presented = presentedViewController();
    // A presented screen of another style, such as a full-screen one, stays open.
    if (presented && presented->modalPresentationStyle() == UIKit::UIModalPresentationStyle::popover)
        presented->dismiss(true);
}

void OMLPageViewController::didTapSlidingPaneButton() {
    didChangeComponent();
}

std::shared_ptr<OMLPagePresenterProtocol> OMLPageViewController::omlPagePresenter() const {
    return m_presenter;
}

// Views only leave the hierarchy here; the members still point to them until new content replaces
// them. The child HTML screen is not touched, since detachController() handles that.
void OMLPageViewController::empty() {
    if (m_pageView) {
        clearConstraints(*m_pageView);
        m_pageView->removeFromSuperview();
    }
    if (m_singleHtmlSnippetView) m_singleHtmlSnippetView->removeFromSuperview();
}

void OMLPageViewController::configureNormalOMLPage(std::shared_ptr<const OMLKit::Page> shared) {
    empty();
    // The reference stays usable after the pointer is moved below, because the page view then
    // shares ownership of the page.
    const auto& page = *shared;
    auto pageView =
        UIKit::UIView::make<PageView>(std::move(shared), std::weak_ptr<PageDelegate>(m_presenter));
    pageView->configure();
    const UIKit::CGFloat m = page.isCardLayout ? cardLayoutPadding : 0;
    auto& scroll = scrollView();
    scroll.addSubview(pageView);
    // The scroll view is transparent, so this colour is what shows around the page view, including
    // in the card padding.
    view()->setBackgroundColor(markupPageBackground(page));
    pageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The edges tied to the scroll view define its content size, and the width equation rules out
    // sideways scrolling. With card padding 10 and a scroll view 390 wide, the page view is 370
    // wide and starts at 10. The bottom edge is an inequality: a page 1000 high needs a content
    // height of at least 1020, but the content may be taller.
    auto constraints = joinedConstraints({
        {pageView->topAnchor().constraintEqualTo(scroll.topAnchor(), m)},
        horizontalEdgesEqual(*pageView, scroll, m),
        {pageView->bottomAnchor().constraintLessThanOrEqualTo(scroll.bottomAnchor(), -m),
         pageView->widthAnchor().constraintEqualTo(scroll.widthAnchor(), 1, -2 * m)},
    });
    // Ties the page height to the visible height: a scroll view 700 high with card padding 10
    // gives a page view of 680.
    if (page.fillsScreenHeight)
        constraints.push_back(pageView->heightAnchor().constraintEqualTo(scroll.heightAnchor(), 1, -2 * m));
    UIKit::NSLayoutConstraint::activate(constraints);
    m_pageView = std::move(pageView);
    scroll.setNeedsLayout();
}

// Clears the delegate first so that the outgoing screen no longer reports to this one. The rest
// follows UIKit's order for removing a child: announce the move, remove the view, then leave the
// parent. A child that was never attached is just released.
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
    // A component can come only from a presenter, so passing the check below also proves that
    // m_presenter is set for the later uses. Without a component the method stops with the old
    // content already removed.
    const auto* component = m_presenter ? m_presenter->pageComponent() : nullptr;
    if (!component) return;
    // An absent colour becomes white, but a colour text that cannot be parsed leaves this empty,
    // and the child screen then receives no colour.
    const auto snippetColour =
        colour ? UIKit::UIColor::fromHex(*colour) : std::optional<UIKit::UIColor>(UIKit::UIColor::white());
    view()->setBackgroundColor(markupPageBackground(page));
    m_singleHtmlViewPadding = page.isCardLayout ? cardLayoutPadding : 0;
    detachController();

    auto screen = HtmlPageRouter::createModule(*component, std::move(html), snippetColour,
                                               m_presenter->action(), {}, page.htmlAssetsLoadingURL);
    // The delegate is set before screen->view() is first used here, since that call loads the view
    // and may already trigger callbacks.
    screen->setSingleHtmlViewDelegate(std::static_pointer_cast<OMLPageViewController>(sharedController()));
    screen->view()->setFrame({0, 0, view()->bounds().width(), view()->bounds().height()});
    m_presenter->addHTMLViewController(screen);
    // UIKit's order for adding a child: addChild, then the view, then didMove. The member is set
    // last, and from then on the bar items address this child.
    addChild(screen);
    view()->addSubview(screen->view());
    screen->didMove(this);
    m_controller = std::move(screen);
}

// Replaces the whole right-hand list, so callers must pass the full set they want. An item that is
// not wanted comes back null and gets no target.
void OMLPageViewController::showBarItems(bool print, bool pdf) {
    auto self = std::static_pointer_cast<OMLPageViewController>(sharedController());
    const auto items = printAndPdfItems(print, pdf);
    if (items.print) items.print->setTarget(self, &OMLPageViewController::printPage);
    if (items.pdf) items.pdf->setTarget(self, &OMLPageViewController::pdf);
    navigationItem().setRightBarButtonItems(items.list());
}

void OMLPageViewController::configureRightBarButtonItems(bool print, bool pdf) {
    // The flags are only ever switched on, while the items shown now follow the arguments alone.
    if (print) m_isPagePrintEnabled = true;
    if (pdf) m_isPagePdfEnabled = true;
    showBarItems(print, pdf);
}

// The snippet's own wishes add to the page's: neither removes an item.
void OMLPageViewController::configureRightBarButtonItemsForP4Page(bool print, bool pdf) {
    // If the page enabled print and the snippet asks for (false, true), both items appear. The
    // snippet's request is not stored, so the next call again starts from the page's flags.
    showBarItems(print || m_isPagePrintEnabled, pdf || m_isPagePdfEnabled);
}

std::shared_ptr<UIKit::UIView> OMLPageViewController::getPrintOrPdfView() {
    if (!m_isSingleSnippetView) return parentScrollView();
    // Null means that no snippet view has been handed over yet; callers pass it on to the
    // presenter as it is.
    if (!m_singleHtmlSnippetView) return nullptr;
    // Several parts stand in a stack, which prints through the scroll view.
    if (dynamic_cast<UIKit::UIStackView*>(m_singleHtmlSnippetView.get())) return parentScrollView();
    return m_singleHtmlSnippetView;
}

// Unlike the bar items, this goes to the presenter even when a child HTML screen exists. The file
// name matters only for a PDF.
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
    // The child screen takes precedence, as in printPage(). The presenter gets no file name here,
    // whereas performPrintOrPdfAction() forwards the one from its action.
    if (m_controller) return m_controller->pdfPage();
    if (m_presenter) m_presenter->pdf(getPrintOrPdfView(), std::nullopt);
}

void OMLPageViewController::resignAllActiveTextFields() {
    // Passing true makes the active field give up focus even if it would refuse.
    view()->endEditing(true);
}

void OMLPageViewController::observeContentSize() {
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The observation lasts as long as this member holds it, and a repeated call replaces it.
    m_contentSizeObservation = std::make_shared<UIKit::NSKeyValueObservation>(
        scrollView().observeContentSize(Base::weakCallback<OMLPageViewController>(
            weak, [](OMLPageViewController& self, const UIKit::CGSize& old, const UIKit::CGSize& now) {
                // Only height matters to the embedding screen: a change from 390x800 to 500x800 is
                // skipped, while one from 390x800 to 390x1200 reports 1200.
                if (old.height == now.height) return;
                if (auto delegate = self.componentUIDelegate()) delegate->updateOML(now.height);
            })));
}

// A cell of an embedded form began editing: it is scrolled into view once
// the keyboard has settled.
void OMLPageViewController::notificationScroll(const Foundation::Notification& notification) {
    auto cell = notification.object.as<UIKit::UITableViewCell>();
    auto* superview = cell ? cell->superview() : nullptr;
    if (!superview || !m_scrollView) return;
    // A cell's frame is in its superview's coordinates, so the conversion starts there: a cell at
    // y 100 in a table at y 500 of the content gives y 600. The rectangle is computed now and
    // captured by value, so the delayed block needs neither the cell nor its table.
    const auto rect = superview->convert(cell->frame(), m_scrollView.get());
    Dispatch::DispatchQueue::main().asyncAfter(
        focusedCellScrollDelay,
        Base::weakCallback<OMLPageViewController>(weakController(), [rect](OMLPageViewController& self) {
            if (self.m_scrollView) self.m_scrollView->scrollRectToVisible(rect, true);
        }));
}

void OMLPageViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                        double duration, const Foundation::UserInfo*) {
    // The member is passed directly, so a keyboard event does not create the scroll view.
    adjustBottomInsetForKeyboard(m_scrollView, isShowing, keyboardFrame, duration);
}

}  // namespace plexora
