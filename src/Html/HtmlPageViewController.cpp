/*
 * Shows an HTML page as a vertical stack of snippet, iframe and component views inside a scroll
 * view. The HTML is purified twice: the whole page in sanitize, then, once the parsed page comes
 * back to render, its snippets one by one before buildElements makes the views. Each view reports
 * its load under its tag, the element's index, and the last report in m_loaderObserver lifts the
 * loader and starts the requested print or PDF. Tasks from the elements replace an iframe or
 * component by name, or leave through the presenter or an enclosing page. Callbacks that come
 * later hold the screen weakly, and m_renderGeneration rejects snippets purified for an earlier
 * render.
 */
#include "Html/HtmlPageViewController.h"
#include "Extensions/UIStackView+Arranged.h"

#include "Alert/URLRouterProtocol.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Image.h"
#include "Extensions/UIView+Layout.h"
#include "Html/HtmlPageInteractor.h"
#include "Html/HtmlPagePresenter.h"
#include "Html/HtmlPageRouter.h"
#include "Html/PDFGenerator.h"
#include "Html/PageBarItems.h"
#include "Html/PageWebViewHelper.h"
#include "Html/View/HtmlSanitizer.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using UrlAction = RR::PrintOrPDFInfo::UrlAction;

namespace {
// Observers are matched by this text, so it has to equal the name under which the form cells post.
const Foundation::Notification::Name kHtmlPageCellDidBeginEditing("FormTableViewCellDidBeginEditing");
}  // namespace

// The application is computed from m_component, not from the parameter, which has been moved from
// by then. Members are initialised in the order of their declaration, so m_component must stay
// declared before m_application.
HtmlPageViewController::HtmlPageViewController(RR::Component component, HtmlPageAction action,
                                               std::optional<UIKit::UIColor> dspBackgroundColor)
    : m_component(std::move(component)),
      m_application(HtmlPageInteractor::applicationFor(m_component)),
      m_action(std::move(action)),
      m_loaderView(UIKit::UIView::make()),
      m_dspBGColor(std::move(dspBackgroundColor)) {}

HtmlPageViewController::~HtmlPageViewController() = default;

std::string HtmlPageViewController::className() const {
    return "HtmlPageViewController";
}

// Made on first use and kept. Calling this creates the view, so code that should act just on an
// existing scroll view tests m_scrollView instead.
UIKit::UIScrollView& HtmlPageViewController::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>(view()->bounds());
        m_scrollView->setAlwaysBounceVertical(true);
        m_scrollView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth |
                                          UIKit::UIViewAutoresizing::flexibleHeight);
    }
    return *m_scrollView;
}

UIKit::UIStackView& HtmlPageViewController::htmlElementStackView() {
    if (!m_htmlElementStackView) {
        m_htmlElementStackView = UIKit::UIView::make<UIKit::UIStackView>();
        m_htmlElementStackView->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
        m_htmlElementStackView->setAlignment(UIKit::UIStackViewAlignment::fill);
        m_htmlElementStackView->setDistribution(UIKit::UIStackViewDistribution::fill);
        m_htmlElementStackView->setSpacing(elementSpacing);
        m_htmlElementStackView->setBackgroundColor(m_dspBGColor);
        // constructStackLayout pins the stack with its own constraints; those UIKit derives from
        // the autoresizing mask would conflict with them.
        m_htmlElementStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_htmlElementStackView;
}

// One sanitiser is kept for the screen and serves both passes, the whole page and the single
// snippets.
HtmlSanitizer& HtmlPageViewController::sanitizer() {
    if (!m_sanitizer) m_sanitizer = HtmlSanitizer::make();
    return *m_sanitizer;
}

// The loader's place in the view tree is the state itself; there is no separate flag to keep in
// step.
bool HtmlPageViewController::isShowingLoaderView() const {
    return m_loaderView->superview() != nullptr;
}

void HtmlPageViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::fromHex("#f2f4f5"));
    configureBarButtonItem();
    if (m_presenter) m_presenter->htmlPageViewDidLoad();
    // An embedding display element grows and shrinks with the content.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The screen owns this observation, so the callback holds the screen weakly; a strong
    // reference would keep the screen alive through its own member.
    m_contentSizeObservation.emplace(
        scrollView().observeContentSize(Base::weakCallback<HtmlPageViewController>(
            weak, [](HtmlPageViewController& self, const UIKit::CGSize&, const UIKit::CGSize& now) {
                // The delegate is looked up at each change, not once here, so one that is set
                // after the view has loaded, or has since gone, is handled. A content height of
                // 640 sets the embedding element's constraint to 640.
                auto dsp = self.m_dspDelegate.lock();
                if (auto constraint = dsp ? dsp->heightConstraint() : nullptr)
                    constraint->setConstant(now.height);
            })));
    Foundation::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<HtmlPageViewController>(sharedController()), kHtmlPageCellDidBeginEditing,
        Foundation::ObjectIdentity(), &HtmlPageViewController::notificationScroll);
    // Pages are written for a light page: in dark mode an embedded screen's
    // light text would stand on the page's light background.
    view()->setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
}

// A cell of an embedded form began editing: it is scrolled into view once
// the keyboard has settled.
void HtmlPageViewController::notificationScroll(const Foundation::Notification& notification) {
    auto cell = notification.object.as<UIKit::UITableViewCell>();
    auto* superview = cell ? cell->superview() : nullptr;
    // The notification may carry something other than a cell, or a cell already taken out of its
    // table; neither has a position to scroll to.
    if (!superview || !m_scrollView) return;
    // A frame is expressed in its superview's coordinates, so the conversion starts from the
    // superview and not from the cell. A cell at y 40 in an unscrolled table that begins at y 300
    // of the content gives y 340.
    const auto rect = superview->convert(cell->frame(), m_scrollView.get());
    Dispatch::DispatchQueue::main().asyncAfter(
        0.2,
        Base::weakCallback<HtmlPageViewController>(weakController(), [rect](HtmlPageViewController& self) {
            // The rectangle was measured before the delay; the scroll view is tested again because
            // this runs later.
            if (self.m_scrollView) self.m_scrollView->scrollRectToVisible(rect, true);
        }));
}

// Looks at the direct parent alone, while getOmlParentViewProtocol climbs the whole chain. A
// missing parent gives null, since dynamic_cast of null is null. The result is a plain pointer
// that owns nothing, so use it at once and do not store it.
OMLPageViewProtocol* HtmlPageViewController::omlParent() const {
    auto parentScreen = parent();
    return dynamic_cast<OMLPageViewProtocol*>(parentScreen.get());
}

std::vector<std::shared_ptr<UIKit::UIViewController>> HtmlPageViewController::getChildOMLViewControllers() {
    std::vector<std::shared_ptr<UIKit::UIViewController>> pages;
    for (const auto& child : children()) {
        if (dynamic_cast<OMLPageViewProtocol*>(child.get())) pages.push_back(child);
    }
    return pages;
}

// Climbs from the router's own screen to the root, and each markup page found overwrites the one
// before, so the outermost wins. For a screen inside markup page A, itself inside markup page B,
// the answer is B. Without a router or a screen it is null.
OMLPageViewProtocol* HtmlPageViewController::getOmlParentViewProtocol(URLRouterProtocol* parentRouter) {
    OMLPageViewProtocol* outermost = nullptr;
    auto* screen = parentRouter ? parentRouter->viewController() : nullptr;
    for (auto current = screen ? screen->sharedController() : nullptr; current; current = current->parent()) {
        if (auto* page = dynamic_cast<OMLPageViewProtocol*>(current.get())) outermost = page;
    }
    return outermost;
}

// The keyboard matters here just when a markup page shows this screen as its single snippet;
// standing alone, the screen answers false.
bool HtmlPageViewController::shouldRespondForKeyboardNotification() const {
    const auto* page = omlParent();
    return page && page->isSingleSnippetView();
}

void HtmlPageViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                         double duration, const Foundation::UserInfo*) {
    adjustBottomInsetForKeyboard(m_scrollView, isShowing, keyboardFrame, duration);
}

void HtmlPageViewController::configureBarButtonItem() {
    setTitle(m_component.displayName());
    auto left = pageLeaveItem(*this);
    left->setTarget(sharedAs<HtmlPageViewController>(), &HtmlPageViewController::leftBarButtonAction);
    setPageLeftBarButtonItem(*this, std::move(left));
}

// Needs the parsed page, so render stores m_parsedHtml before calling this.
void HtmlPageViewController::configureRightBarButtonItems() {
    if (!m_parsedHtml) return;
    const auto& actions = m_parsedHtml->pageActions;
    const bool print =
        std::find(actions.begin(), actions.end(), RR::ParsedHTML::HtmlPageAction::print) != actions.end();
    // PDF is offered for a page of one element, as the export works from a single web view. A page
    // with both actions and three elements gets print true and pdf false.
    const bool pdf =
        std::find(actions.begin(), actions.end(), RR::ParsedHTML::HtmlPageAction::pdf) != actions.end() &&
        m_parsedHtml->elements.size() == 1;
    auto self = std::static_pointer_cast<HtmlPageViewController>(sharedController());
    const auto items = printAndPdfItems(print, pdf);
    if (items.print) items.print->setTarget(self, &HtmlPageViewController::printPage);
    if (items.pdf) items.pdf->setTarget(self, &HtmlPageViewController::pdfPage);
    navigationItem().setRightBarButtonItems(items.list());
    // The markup page around this one gets the same two flags, so its own bar can match.
    if (auto* page = omlParent()) page->configureRightBarButtonItemsForP4Page(print, pdf);
}

void HtmlPageViewController::leftBarButtonAction(UIKit::UIBarButtonItem&) {
    leavePage(*this);
}

void HtmlPageViewController::dismiss(bool animated, UIKit::UIViewController::Completion completion) {
    popOrDismiss(animated, std::move(completion));
}

void HtmlPageViewController::refreshView() {
    if (m_scrollView) {
        // The list is copied because removeFromSuperview shrinks the one being walked.
        for (const auto& subview : std::vector(m_scrollView->subviews())) subview->removeFromSuperview();
        m_scrollView->removeFromSuperview();
    }
    // The old content is taken away first and the loader put up before the fetch starts; render
    // puts the same scroll view back later.
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
    if (m_presenter) m_presenter->fetchPage();
}

// --- Loading -----------------------------------------------------------------------------

void HtmlPageViewController::showPageContentLoader() {
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
}

void HtmlPageViewController::hideAllPageLoaders() {
    hideContentLoader();
    hideActionLoader(true);
    hideErrorMessage();
}

void HtmlPageViewController::sanitize(const std::string& html) {
    // The sanitiser works in a web view, which is placed in this screen's view for the length of
    // the pass and removed in the callback.
    const auto& hidden = sanitizer().sanitizerWebView();
    view()->addSubview(hidden);
    fillSuperView(*hidden);
    std::weak_ptr<UIKit::UIViewController> weakSelf = sharedController();
    // The application's fonts (or the fallback rule) go in first, so the
    // purifier sees them with the page and every snippet carries them.
    const auto content = "<style>" + PageWebViewHelper::getFontFaceCssHtmlString() + "</style>" + html;
    sanitizer().sanitize(content, Base::weakCallback<HtmlPageViewController>(
                                      weakSelf, [](HtmlPageViewController& self,
                                                   Base::Expected<SanitizedHTML, Base::Error> result) {
                                          // Removal comes before the presenter test and the result
                                          // test, so the web view leaves the screen on failure
                                          // too.
                                          if (self.m_sanitizer)
                                              self.m_sanitizer->sanitizerWebView()->removeFromSuperview();
                                          if (!self.m_presenter) return;
                                          if (!result)
                                              return self.m_presenter->sanitizingFailed(result.error());
                                          self.m_presenter->sanitizedHtmlReady(result->html());
                                      }));
}

void HtmlPageViewController::render(const RR::ParsedHTML& parsedHtml) {
    // The page is kept as a copy: buildElements can run after the snippets are purified, when the
    // caller's reference may no longer be valid.
    m_parsedHtml = parsedHtml;
    configureRightBarButtonItems();
    auto& scroll = scrollView();
    auto& stack = htmlElementStackView();
    for (const auto& subview : std::vector(scroll.subviews())) subview->removeFromSuperview();
    removeAllArrangedSubviews(stack);
    // Clears everything from the root view, loaders and the scroll view included; the scroll view
    // is added again below.
    for (const auto& subview : std::vector(view()->subviews())) subview->removeFromSuperview();
    // A new render starts a new count: an element of an earlier page that
    // never reported must not hold this page's loader.
    m_loaderObserver.clear();
    // The snippet callback carries this number. If render runs again while snippets of render 1
    // are being purified, the member becomes 2 and the late answer, still holding 1, is dropped.
    const unsigned generation = ++m_renderGeneration;

    // The tasks run before the test for an empty page, so a page made of nothing but tasks still
    // has them executed.
    if (!parsedHtml.openUrlTasks.empty() && m_presenter) m_presenter->executeOnLoad(parsedHtml.openUrlTasks);

    constructStackLayout();
    view()->addSubview(m_scrollView);
    fillSuperView(*m_scrollView);
    // With no elements nothing would ever report a load, so the loader must not be put up.
    if (parsedHtml.elements.empty()) return;

    // All indices are entered before a view exists. If they were added one at a time during the
    // build, an early report could find no other entry waiting and lift the loader too soon.
    for (std::size_t i = 0; i < parsedHtml.elements.size(); ++i)
        m_loaderObserver[static_cast<long>(i)] = false;
    // Comes after the scroll view was added, so the loader lies above it and hides elements that
    // are still loading.
    showLoaderView();

    std::vector<std::string> snippets;
    // Snippets are collected in element order; buildElements relies on that to match each result
    // to its element.
    for (const auto& element : parsedHtml.elements) {
        if (const auto* html = element.snippet()) snippets.push_back(*html);
    }
    // A page of iframes and components has nothing to purify and is built straight away.
    if (snippets.empty()) return buildElements({});
    std::weak_ptr<UIKit::UIViewController> weakSelf = sharedController();
    sanitizer().sanitizeEach(
        std::move(snippets),
        Base::weakCallback<HtmlPageViewController>(
            weakSelf, [generation](HtmlPageViewController& self,
                                   Base::Expected<std::vector<SanitizedHTML>, Base::Error> result) {
                // Without this test, an earlier page's snippets would be paired with the present
                // page's elements, whose number and order may differ.
                if (generation != self.m_renderGeneration) return;
                if (!result) {
                    // After a failure no element views are built, so no load report would come to
                    // take the loader down; it is removed here before the error is shown.
                    self.m_loaderView->removeFromSuperview();
                    self.hideContentLoader();
                    return self.handlePageError(result.error());
                }
                self.buildElements(std::move(*result));
            }));
}

void HtmlPageViewController::constructStackLayout() {
    auto& scroll = scrollView();
    auto& stack = htmlElementStackView();
    // The stack has to be inside the scroll view before the constraints are activated, since UIKit
    // requires a common ancestor.
    scroll.addSubview(m_htmlElementStackView);
    // There is no bottom constraint: the stack's height comes from its elements, and
    // elementSizeDidChange passes it on to the scroll view as content size.
    UIKit::NSLayoutConstraint::activate({stack.topAnchor().constraintEqualTo(scroll.topAnchor()),
                                         stack.leadingAnchor().constraintEqualTo(scroll.leadingAnchor()),
                                         stack.widthAnchor().constraintEqualTo(scroll.widthAnchor())});
}

// Expects one purified snippet for each snippet element of m_parsedHtml, in the same order. With
// the elements snippet, iframe, snippet and two results, the iframe leaves nextSnippet where it
// is, so element 2 takes the second result.
void HtmlPageViewController::buildElements(std::vector<SanitizedHTML> snippets) {
    const auto& elements = m_parsedHtml->elements;
    auto& stack = htmlElementStackView();
    auto nextSnippet = snippets.begin();
    const bool embedded = m_dspDelegate.lock() != nullptr;
    // Filling the screen is for a lone snippet on a screen that is not embedded. An embedded one
    // must keep its content's height, because the display element around it follows that height.
    const bool fillsScreen = !embedded && elements.size() == 1 && elements.front().snippet();
    if (!embedded && elements.size() == 1) view()->setBackgroundColor(UIKit::UIColor::white());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto index = static_cast<long>(i);
        const auto& element = elements[i];
        if (element.snippet()) {
            stack.addArrangedSubview(makeWebView(std::move(*nextSnippet++), index, fillsScreen));
        } else if (const auto* iframe = element.iframe()) {
            stack.addArrangedSubview(makeIframeView(*iframe, index));
        } else if (const auto* component = element.component()) {
            stack.addArrangedSubview(makeComponentView(*component, index));
        }
    }
    elementSizeDidChange();
}

std::shared_ptr<WebView> HtmlPageViewController::makeWebView(SanitizedHTML html, long index,
                                                             bool fillSuperView) {
    WebView::Options options;
    options.allowZoomAction = fillSuperView;
    options.insideDisplayElement = m_dspDelegate.lock() != nullptr;
    options.bgColor = m_dspBGColor;
    auto webView = UIKit::UIView::make<WebView>(std::move(html), m_application, std::move(options));
    auto self = std::static_pointer_cast<HtmlPageViewController>(sharedController());
    webView->setScrollViewDelegate(self);
    webView->setNavigationDelegate(self);
    webView->setActionDelegate(self);
    webView->setPageViewDelegate(self);
    // webViewDidFinish hands this tag to updateLoader, so it must be the element's index in the
    // parsed page.
    webView->setTag(index);
    // A filling web view starts at the full height of the screen instead of waiting for its
    // content to be measured.
    if (fillSuperView) webView->heightConstraint()->setConstant(view()->bounds().height());
    return webView;
}

std::shared_ptr<UIKit::UIView> HtmlPageViewController::makeIframeView(const RR::Iframe& iframe, long index) {
    auto self = std::static_pointer_cast<HtmlPageViewController>(sharedController());
    auto view =
        UIKit::UIView::make<IframeView>(iframe, m_application, std::weak_ptr<IframeViewDelegate>(self));
    // The tag is set before configureView, so a load that begins there already reports under the
    // right index.
    view->setTag(index);
    view->configureView();
    return view;
}

std::shared_ptr<UIKit::UIView> HtmlPageViewController::makeComponentView(const RR::ComponentInfo& info,
                                                                         long index) {
    auto self = std::static_pointer_cast<HtmlPageViewController>(sharedController());
    // Stays unset when the page declares no inline height for the component. The index goes in
    // through the constructor here, and didFinishLoad reads it back as the tag.
    std::optional<OMLKit::ComponentHeightProperty> height;
    if (info.inlineComponentHeight)
        height = OMLKit::ComponentHeightProperty::fixed(*info.inlineComponentHeight);
    return UIKit::UIView::make<PageComponentView>(
        info, std::nullopt, std::weak_ptr<PageComponentDelegate>(self), parentRouter(), height, false, index);
}

void HtmlPageViewController::showLoaderView() {
    m_loaderView->setBackgroundColor(UIKit::UIColor::systemGroupedBackground());
    m_loaderView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_loaderView);
    fillSuperView(*m_loaderView);
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
}

// Marks one element as loaded and lifts the loader when none is left waiting. With three elements,
// a report for index 0 leaves two entries false and the loader stays.
void HtmlPageViewController::updateLoader(long index) {
    elementSizeDidChange();
    const auto entry = m_loaderObserver.find(index);
    // The size is measured again on every report, but the rest runs once per element. An iframe
    // replaced later reports under its old index, finds it true and stops here; otherwise each
    // reload would start the print or PDF action again.
    if (entry == m_loaderObserver.end() || entry->second) return;
    entry->second = true;
    const bool waiting = std::any_of(m_loaderObserver.begin(), m_loaderObserver.end(),
                                     [](const auto& e) { return !e.second; });
    if (!waiting) hideLoaderAndUpdateView();
}

// Runs when the last element has loaded, so a print or PDF started here sees the finished content.
// The page around is told first, then given the view, and the requested action comes last because
// it may need that view in place.
void HtmlPageViewController::hideLoaderAndUpdateView() {
    m_loaderView->removeFromSuperview();
    hideContentLoader();
    if (auto dsp = m_dspDelegate.lock()) {
        if (auto page = dsp->pageDelegate()) page->loadingCompletedInHTMLViewController();
    }
    renderForSingleHtmlSnippet();
    // A markup page showing this one as its whole content performs the action itself; returning
    // here keeps it from running twice.
    if (auto single = m_singleHtmlViewDelegate.lock()) return single->performPrintOrPdfAction(m_action);
    switch (m_action.action) {
        case UrlAction::print:
            printPage();
            break;
        case UrlAction::pdf:
            generatePDF(m_action.fileName);
            break;
        case UrlAction::none:
            break;
    }
}

// The markup page that shows this page as its whole content takes the one
// element view, or the whole stack.
void HtmlPageViewController::renderForSingleHtmlSnippet() {
    auto single = m_singleHtmlViewDelegate.lock();
    if (!single || !m_htmlElementStackView) return;
    const auto& views = m_htmlElementStackView->arrangedSubviews();
    // With one arranged view that view is handed over, with three the stack that holds them.
    single->setSingleHtmlSnippetView(views.size() == 1 ? views.front() : m_htmlElementStackView);
}

void HtmlPageViewController::webViewDidFinish(WebView& webView) {
    updateLoader(webView.tag());
}

void HtmlPageViewController::iframeViewDidLoad(UIKit::UIView& view) {
    updateLoader(view.tag());
}

// A markup page's single snippet is as high as the screen; any other
// snippet has taken its own height already.
void HtmlPageViewController::updateNewHeight(UIKit::CGFloat, WebView& webView) {
    const auto* page = omlParent();
    // A single snippet that reports a height of 300 on a screen 800 high is set back to 800. The
    // reported value itself is not used, since the other case needs nothing but a new measurement.
    if (page && page->isSingleSnippetView() && m_parsedHtml && m_parsedHtml->elements.size() == 1 &&
        m_parsedHtml->elements.front().snippet() && webView.heightConstraint())
        webView.heightConstraint()->setConstant(view()->bounds().height());
    elementSizeDidChange();
}

// An element took its height: the stack is measured again and the scroll
// view's content follows.
void HtmlPageViewController::elementSizeDidChange() {
    if (!m_htmlElementStackView || !m_scrollView) return;
    // Must come before intrinsicContentSize is read, or the stack could answer with the height it
    // had before the element changed.
    m_htmlElementStackView->invalidateIntrinsicContentSize();
    // The width is the screen's own, so the content does not scroll sideways. Setting the size
    // also fires the observation from viewDidLoad, which resizes an embedding display element.
    m_scrollView->setContentSize(
        {view()->bounds().width(), m_htmlElementStackView->intrinsicContentSize().height});
    view()->setNeedsLayout();
}

// True in two cases: the markup page around shows this as its single snippet and the parser marked
// the page as a single component, or the page consists of one snippet. A lone iframe outside the
// first case gives false.
bool HtmlPageViewController::isOnlyOneComponentPresent() {
    const auto* page = omlParent();
    if (page && page->isSingleSnippetView() && m_parsedHtml && m_parsedHtml->isSingleComponent) return true;
    return m_parsedHtml && m_parsedHtml->elements.size() == 1 && m_parsedHtml->elements.front().snippet();
}

std::vector<RR::Iframe> HtmlPageViewController::iframesInPageView() {
    std::vector<RR::Iframe> iframes;
    if (!m_htmlElementStackView) return iframes;
    // Read from the views and not from the parsed page, so an iframe that reloadIframe has
    // replaced is listed with its present address.
    for (const auto& view : m_htmlElementStackView->arrangedSubviews()) {
        if (const auto* iframe = dynamic_cast<const IframeView*>(view.get()))
            iframes.push_back(iframe->iframe());
    }
    return iframes;
}

// --- Tasks -------------------------------------------------------------------------------

std::shared_ptr<URLRouterProtocol> HtmlPageViewController::parentRouter() {
    return m_presenter ? m_presenter->parentRouterProtocol() : nullptr;
}

void HtmlPageViewController::executeOpenUrlTask(const RR::OpenUrlTask& task) {
    if (m_presenter) m_presenter->execute({task});
}

void HtmlPageViewController::executeIframeTasks(const std::vector<RR::OpenUrlTask>& openUrlTasks) {
    for (const auto& task : openUrlTasks) executeOpenUrlTask(task);
}

void HtmlPageViewController::executeWebViewOpenUrlTask(const RR::OpenUrlTask& task) {
    // The outermost markup page has the first chance to place the task, as the target may lie
    // anywhere inside it.
    if (auto* outer =
            m_presenter ? getOmlParentViewProtocol(m_presenter->parentRouterProtocol().get()) : nullptr) {
        if (auto markup = outer->omlPagePresenter()) {
            // What the markup page could not place comes back and goes through the presenter; when
            // the task was placed, the list is empty.
            m_presenter->execute(
                markup->executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks({task}));
            return;
        }
    }
    // Standing alone as well as a markup page's single snippet, the page
    // places what names its own iframes and components.
    executeIframeAndComponentForSingleSnippet(task);
}

// A task naming a component or an iframe of this page replaces it; any
// other goes to the open-URL layer.
void HtmlPageViewController::executeIframeAndComponentForSingleSnippet(const RR::OpenUrlTask& task) {
    const auto& window = task.windowType;
    if (window.kind() == RR::WindowType::Kind::iframe && !window.iframeName().empty()) {
        // The views are looked up just for a task with a named iframe window. Before the stack
        // exists the list is empty, and the task is treated as one for an iframe.
        const auto components = m_htmlElementStackView ? m_htmlElementStackView->arrangedSubviews()
                                                       : std::vector<std::shared_ptr<UIKit::UIView>>{};
        const bool namesComponent = std::any_of(components.begin(), components.end(), [&](const auto& view) {
            const auto* component = dynamic_cast<const PageComponentView*>(view.get());
            return component && component->componentInfo().name == window.iframeName();
        });
        // Components are tested before iframes, so when both carry the same name the component is
        // the one replaced. A component without a name cannot match, because an empty optional
        // never equals a string.
        if (namesComponent) return executeComponent(task);
        return executeIframe(task);
    }
    executeOpenUrlTask(task);
}

void HtmlPageViewController::reloadIframeWindow(const std::string& urlString, const std::string& iframeName) {
    reloadIframe({iframeName, urlString, std::nullopt});
}

void HtmlPageViewController::executeIframe(const RR::OpenUrlTask& task) {
    const auto& window = task.windowType;
    if (window.kind() == RR::WindowType::Kind::iframe && !window.iframeName().empty()) {
        // The height is left unset because reloadIframe takes it from the iframe being replaced.
        return reloadIframe({window.iframeName(), task.urlString, std::nullopt});
    }
    executeOpenUrlTask(task);
}

// Swaps the first iframe of the given name for a new view at the same place. When this page has
// none, the request goes to the markup page around it, then to an outer HTML page, and last to a
// new window.
void HtmlPageViewController::reloadIframe(const RR::Iframe& iframe) {
    auto& stack = htmlElementStackView();
    // A copy, which also keeps the old view alive while it is taken out of the stack.
    const auto views = stack.arrangedSubviews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        const auto* old = dynamic_cast<const IframeView*>(views[i].get());
        if (!old || old->iframe().name != iframe.name) continue;
        // The page's declared height stays with the iframe it replaces.
        RR::Iframe replacement{iframe.name, iframe.src, old->iframe().height};
        // The new view inherits the old tag, so its load report finds the entry already marked in
        // m_loaderObserver.
        auto fresh = makeIframeView(replacement, views[i]->tag());
        stack.removeArrangedSubview(views[i].get());
        stack.insertArrangedSubview(fresh, i);
        // removeArrangedSubview ends the stack's layout of the view but leaves it as a subview, so
        // without this step the old iframe would stay on screen.
        views[i]->removeFromSuperview();
        return;
    }
    // No such iframe here: the page around this one may have it; else it
    // opens in a new window, never in this page's bridge view.
    if (auto* page = omlParent()) {
        if (auto markup = page->omlPagePresenter()) {
            // The window type keeps the iframe's name, by which the markup page can look for it
            // among its own snippets.
            markup->executeIframe(
                {RR::OpenUrlParser(iframe.src, RR::WindowType::iframe(iframe.name), m_application,
                                   RR::SDKManager::shared().platformBaseURL(), std::nullopt, std::nullopt,
                                   false, m_application.defaultEnvironmentInfo())
                     .parse()});
            return;
        }
    }
    if (auto parent = parentRouter()) {
        if (auto* outer = dynamic_cast<HtmlPageViewController*>(parent->viewController())) {
            // The outer page runs the same search, so the request climbs one HTML page at a time
            // until a page has the iframe or there is no further one to ask.
            return outer->reloadIframe(iframe);
        }
    }
    executeOpenUrlTask(RR::OpenUrlParser(iframe.src, RR::WindowType::newWindow(), m_application,
                                         RR::SDKManager::shared().platformBaseURL(), std::nullopt,
                                         std::nullopt, false, m_application.defaultEnvironmentInfo())
                           .parse());
}

void HtmlPageViewController::executeComponent(const RR::OpenUrlTask& task) {
    const auto& window = task.windowType;
    if (window.kind() != RR::WindowType::Kind::iframe || window.iframeName().empty())
        return executeOpenUrlTask(task);
    auto info = IframeView::componentInfo(task.urlString, m_application);
    // An address that yields no component leaves the present component in place.
    if (!info) return;
    // reloadComponent finds its target by this name, and the replacement has to carry it so that
    // the next task for the same window finds it again.
    info->name = window.iframeName();
    reloadComponent(*info);
}

// Replaces the components that carry this name, keeping their places and heights. Unlike
// reloadIframe it does not stop at the first match. A nameless component has no target, so nothing
// happens.
void HtmlPageViewController::reloadComponent(const RR::ComponentInfo& componentInfo) {
    if (!componentInfo.name) return;
    const auto* info = &componentInfo;
    auto& stack = htmlElementStackView();
    const auto views = stack.arrangedSubviews();
    auto self = std::static_pointer_cast<HtmlPageViewController>(sharedController());
    for (std::size_t i = 0; i < views.size(); ++i) {
        const auto* old = dynamic_cast<const PageComponentView*>(views[i].get());
        if (!old || !old->componentInfo().name || old->componentInfo().name != info->name) continue;
        // The declared height comes from the old view, not from the new information, so the layout
        // keeps its shape. The position in the stack serves as the index for load reports.
        auto fresh = UIKit::UIView::make<PageComponentView>(
            *info, std::nullopt, std::weak_ptr<PageComponentDelegate>(self), parentRouter(),
            old->componentHeightProperty(), false, static_cast<long>(i));
        // Removing and inserting at the same position leaves the later views where they were, so
        // the indices of the copied list stay valid through the loop.
        stack.removeArrangedSubview(views[i].get());
        stack.insertArrangedSubview(fresh, i);
        views[i]->removeFromSuperview();
    }
}

std::shared_ptr<UIKit::UIViewController> HtmlPageViewController::parentController() {
    return sharedController();
}

void HtmlPageViewController::didFinishLoad(PageComponentView& view) {
    updateLoader(view.tag());
}

void HtmlPageViewController::executeIframe(const std::vector<RR::OpenUrlTask>& openUrlTasks) {
    for (const auto& task : openUrlTasks) executeIframe(task);
}

// --- Print and PDF -----------------------------------------------------------------------

WebView* HtmlPageViewController::singleSnippetWebView() {
    // Answers the web view of a page made of exactly one snippet, and null for anything else.
    // printPage and generatePDF depend on this to choose their way.
    if (!m_parsedHtml || m_parsedHtml->elements.size() != 1 || !m_parsedHtml->elements.front().snippet())
        return nullptr;
    // The stack is empty while the snippets are still being purified: the parsed page is already
    // set, but its views are not built.
    if (!m_htmlElementStackView || m_htmlElementStackView->arrangedSubviews().empty()) return nullptr;
    return dynamic_cast<WebView*>(m_htmlElementStackView->arrangedSubviews().front().get());
}

// A one-snippet page prints the PDF of its web view, with the page-range
// control; any other page prints one picture of its whole content.
void HtmlPageViewController::printPage() {
    if (!m_parsedHtml) return;
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    if (auto* snippet = singleSnippetWebView()) {
        PDFGenerator::printPDF(snippet->webView());
        return;
    }
    auto picture = m_scrollView ? getSnapShot(*m_scrollView) : nullptr;
    // Without a scroll view or a snapshot there is nothing to print, and no print sheet appears.
    if (!picture) return;
    auto imageView = std::make_shared<UIKit::UIImageView>(picture);
    sheet.setPrintFormatter(std::make_shared<UIKit::UIViewPrintFormatter>(imageView));
    sheet.present(true);
}

void HtmlPageViewController::generatePDF(const std::optional<std::string>& fileName) {
    auto* snippet = singleSnippetWebView();
    // The export needs one web view to draw from, so a page with several elements or a lone iframe
    // ends here without a message.
    if (!snippet) return;
    std::weak_ptr<UIKit::UIViewController> weakSelf = sharedController();
    PDFGenerator::generatePDF(
        snippet->webView(), fileName,
        Base::weakCallback<HtmlPageViewController>(
            weakSelf, [](HtmlPageViewController& self, Base::Expected<std::string, Base::Error> path) {
                // The failure is shown on this screen, and neither the stored path nor the
                // router's is touched, so an earlier export stays known.
                if (!path) return PDFGenerator::presentFailure(self, path.error());
                self.m_lastPDFPath = *path;
                // The router is not reachable through the presenter protocol, hence the cast; with
                // another presenter the file is still written and its path kept, but no preview
                // opens.
                auto* presenter = dynamic_cast<HtmlPagePresenter*>(self.m_presenter.get());
                if (!presenter || !presenter->router()) return;
                // The path goes in before the preview is presented, because the router's
                // previewItem reads it when the preview asks for its item.
                presenter->router()->setQlFilePathUrl(*path);
                presenter->router()->presentPreview();
            }));
}

}  // namespace plexora
