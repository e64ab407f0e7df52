/*
 * Runs one markup page between its screen, the interactor that fetches and the router that opens
 * URLs. startLoading asks for the page; renderPageUI draws the answer, asks for external data and
 * runs the page's own tasks, while pageFetched shows an error. Taps, searches and function
 * outcomes become open-URL tasks, offered first to iframes, then to embedded components, with the
 * rest going to the router. Submits and report changes put loaders on related elements and fetch
 * new markup, which reaches them as notifications. Drawing clears the list of HTML screens, on
 * which task matching and the start of print or PDF depend.
 */
#include "OML/OMLPagePresenter.h"

#include "Alert/URLRouterProtocol.h"
#include "OML/OMLPageExtensions.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageRouter.h"
#include "OML/OMLPageViewController.h"
#include "OML/OMLPageViews/PageView.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "OMLKit/PageSearchKeys.h"
#include "OMLKit/XMLNode.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/PercentEncoding.h"
#include "Html/PageComponentView.h"
#include "Promise/Promise.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <set>
#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

using PageWindowKind = RR::WindowType::Kind;

// The elements of every script relationship as one: each element shown a
// loader for a refresh is fetched again, so none is left loading.
std::optional<OMLKit::ScriptRelationship> everyScriptElement(
    const std::vector<OMLKit::ScriptRelationship>& scripts) {
    // No relationships gives none, so the caller passes a null pointer rather than an empty
    // relationship. Elements are joined in order and duplicates stay: lists a, b and b, c give a,
    // b, b, c.
    if (scripts.empty()) return std::nullopt;
    OMLKit::ScriptRelationship all;
    for (const auto& script : scripts)
        all.elements.insert(all.elements.end(), script.elements.begin(), script.elements.end());
    return all;
}

// Plain windows 1 to 4 go straight to the router; plain window 0 and named
// targets may belong to the page's iframes or embedded components.
bool isPageGroupTask(const RR::OpenUrlTask& task) {
    const auto kind = task.windowType.kind();
    return kind == PageWindowKind::unspecifiedWindow || kind == PageWindowKind::iframe;
}

// Two tasks are the same when their URL and their target are.
bool isSamePageTask(const RR::OpenUrlTask& a, const RR::OpenUrlTask& b) {
    return a.urlString == b.urlString && a.target == b.target;
}

// Takes out one entry at most, so when the same task stands in the list twice, each matched copy
// removes its own entry. Nothing happens when there is no equal task.
void removeFirstSameTask(std::vector<RR::OpenUrlTask>& tasks, const RR::OpenUrlTask& task) {
    const auto same = std::find_if(tasks.begin(), tasks.end(),
                                   [&](const RR::OpenUrlTask& other) { return isSamePageTask(task, other); });
    if (same != tasks.end()) tasks.erase(same);
}

// The kind is tested first, so the iframe name is read from named targets alone and a plain window
// never matches.
bool namesTarget(const RR::OpenUrlTask& task, const std::string& name) {
    return task.windowType.kind() == PageWindowKind::iframe && task.windowType.iframeName() == name;
}

// The iframes an HTML page screen shows, in stack order.
std::vector<RR::Iframe> pageIframes(HtmlPageViewController& screen) {
    return screen.iframesInPageView();
}

// Keeps the stack order and passes over subviews that are not embedded components. The infos are
// copies, so the list stays usable after a component view is replaced.
std::vector<RR::ComponentInfo> pageComponentInfos(HtmlPageViewController& screen) {
    std::vector<RR::ComponentInfo> infos;
    for (const auto& view : screen.htmlElementStackView().arrangedSubviews()) {
        if (const auto* component = dynamic_cast<const PageComponentView*>(view.get()))
            infos.push_back(component->componentInfo());
    }
    return infos;
}

}  // namespace

// The view is held weakly, so code that touches the screen locks it first and does nothing with it
// once it is gone. The interactor and router are held strongly, yet are still tested for null
// before use.
OMLPagePresenter::OMLPagePresenter(std::weak_ptr<OMLPageViewController> view,
                                   std::shared_ptr<OMLPageInteractorInputProtocol> interactor,
                                   std::shared_ptr<OMLPageRouter> router, HtmlPageAction action)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_action(std::move(action)) {}

OMLPagePresenter::~OMLPagePresenter() = default;

// --- Loading and drawing ---------------------------------------------------------------------

void OMLPagePresenter::startLoading() {
    // Old messages and an old loader are taken down before the new loader goes up, so a second
    // load does not stack them.
    if (auto view = m_view.lock()) {
        view->hideErrorMessage();
        view->hideContentLoader();
        view->showContentLoader();
    }
    // One flag serves both arguments: with caching on, the cached copy is asked for first and the
    // server's answer is stored; with caching off, neither happens. The reloads below pass false
    // as the second argument and so skip the cached copy.
    if (m_interactor) m_interactor->fetchPage(m_shouldCacheResponse, m_shouldCacheResponse);
}

void OMLPagePresenter::viewDidLoad() {
    startLoading();
}

// The screen is emptied first, so the old page does not stand behind the loader. Also runs when
// the router reports that data must be loaded again.
void OMLPagePresenter::resetPage() {
    if (auto view = m_view.lock()) view->empty();
    startLoading();
}

// Runs the iframe tasks put aside by the non-synchronous matching. The list is taken over and
// cleared before anything runs, so each task runs once and one queued meanwhile waits for the next
// appearance. The clear matters because a moved-from vector has no promised content.
void OMLPagePresenter::viewWillAppear() {
    if (m_iframeOpenUrlTasksToBeExecuted.empty()) return;
    const auto tasks = std::move(m_iframeOpenUrlTasksToBeExecuted);
    m_iframeOpenUrlTasksToBeExecuted.clear();
    executeOpenURLTasksWithIFrame(tasks, getListOfAllHtmlViewControllers());
}

void OMLPagePresenter::networkFailureReloadData() {
    if (m_interactor) m_interactor->fetchPage(m_shouldCacheResponse, false);
}

// Shows no loader of its own, since the refresh control is already spinning; renderPageUI and
// pageFetched both stop it, so either answer ends the pull.
void OMLPagePresenter::pullToRefresh() {
    if (m_interactor) m_interactor->fetchPage(m_shouldCacheResponse, false);
}

// Carries out the tasks the page itself declares. It must run after the views are configured,
// because iframes and components are looked for in the HTML screens registered by then; tasks that
// match none go on to the router.
void OMLPagePresenter::executeTasks(const OMLKit::Page& page) {
    auto application = parentApplicationValue();
    if (!application) return;
    const auto tasks = pageOpenUrlTasks(page, *application);
    if (tasks.empty()) return;
    const auto left = executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(tasks);
    // The page's own load asked for these, not a person.
    if (!left.empty()) handOver(left, OpenUrlState::pageLoad);
}

// Copies the page once into shared ownership, so the view can keep it after the caller's reference
// has ended.
void OMLPagePresenter::renderPageUI(const OMLKit::Page& page, bool isFromCache) {
    renderPageUI(std::make_shared<const OMLKit::Page>(page), isFromCache);
}

void OMLPagePresenter::renderPageUI(std::shared_ptr<const OMLKit::Page> shared, bool isFromCache) {
    const auto& page = *shared;
    // The server copy replaces the cached one without animation.
    const bool wasAnimating = UIKit::UIView::areAnimationsEnabled();
    // With caching on, the same page may be drawn twice, first from the cache and then from the
    // server. Only the second drawing switches animations off, and the last line of this method
    // must put them back.
    if (m_shouldCacheResponse && !isFromCache) UIKit::UIView::setAnimationsEnabled(false);
    // Emptied before the views are configured, so that screens added through addHTMLViewController
    // from here on belong to this page and tasks queued for the former one are dropped.
    m_htmlViewControllers.clear();
    m_iframeOpenUrlTasksToBeExecuted.clear();
    m_htmlAssetsLoadingURL = page.htmlAssetsLoadingURL;
    auto view = m_view.lock();
    if (view) {
        view->hideErrorMessage();
        view->hideContentLoader();
        if (view->refreshControl().isRefreshing()) view->refreshControl().endRefreshing();
        // A page made of one HTML snippet is shown by itself with its own background colour; other
        // pages get the normal layout. The content size is observed only when the page sits inside
        // another component, which is told through the delegate.
        if (const auto* snippet = singleHtmlSnippet(page)) {
            view->configureSingleHtmlSnippetPage(page, snippet->html, snippet->bgColor);
        } else {
            view->configureNormalOMLPage(shared);
            if (view->componentUIDelegate()) view->observeContentSize();
        }
        view->configureRightBarButtonItems(page.isPrintEnabled, page.isPdfEnabled);
    }
    // Comes after the views are configured because the answers go out as notifications, and these
    // are not repeated for an element that starts to listen later.
    if (m_interactor && m_interactor->externalDataIds() && !m_interactor->externalDataIds()->empty())
        m_interactor->fetchExternalData();
    // Skipped for the cached copy: the server copy that follows would otherwise open the same URLs
    // a second time.
    if (!isFromCache) executeTasks(page);
    // Without HTML screens nothing will call loadingCompletedInHTMLViewController, so a requested
    // print or PDF starts here. With them it waits until the last one has loaded.
    if (m_htmlViewControllers.empty()) {
        if (view) view->performPrintOrPdfAction(m_action);
    }
    showOrHideRefreshingBar(isFromCache);
    // For a server copy under caching the second half is false, so the setting found at entry
    // comes back. In the other cases the second half is true and animations are on afterwards.
    UIKit::UIView::setAnimationsEnabled(wasAnimating || !(m_shouldCacheResponse && !isFromCache));
}

// The bar tells that a cached copy is being refreshed, so it appears for that copy alone, and only
// if the flag allows it. A server copy takes the bar down whatever the flag says.
void OMLPagePresenter::showOrHideRefreshingBar(bool isPageFetchedFromCache) {
    auto view = m_view.lock();
    if (!view) return;
    if (!isPageFetchedFromCache) return view->hidePageSyncView(true);
    if (m_shouldShowCacheSyncBar) view->showPageSyncView(KQLocalizedString("caching.refreshing.message"));
}

// The error end of a page fetch. Loader, old message and refresh control are cleared before the
// error is sorted, so every outcome leaves the screen idle. A markup error and a data error with a
// message are shown as text in the page; whatever remains goes to the view's general error
// handling.
void OMLPagePresenter::pageFetched(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    // A cached copy on screen gives way to the error.
    if (m_shouldCacheResponse) view->empty();
    view->hideErrorMessage();
    view->hideContentLoader();
    if (view->refreshControl().isRefreshing()) view->refreshControl().endRefreshing();
    // A fault of the page's own markup says where it is; a pull loads it again.
    if (const auto* markup = Base::errorAs<OMLKit::MarkupError>(error))
        return view->showContentMessage(markup->localizedDescription());
    // An answer the page cannot use, told in the person's words.
    if (const auto* unusable = Base::errorAs<RR::PlexoraError::CommonError>(error);
        unusable && unusable->errorCase() == RR::PlexoraError::CommonError::Case::data && unusable->message())
        return view->showContentMessage(*unusable->message());
    view->handle(error);
}

void OMLPagePresenter::hideSyncBar() {
    if (auto view = m_view.lock()) view->hidePageSyncView(true);
}

// An empty completion takes the plain call. Otherwise the completion is moved into shared
// ownership, so the lambda handed to the view can be copied while there is still just one
// completion. With the view gone, it is not run.
void OMLPagePresenter::hideActionLoader(Base::UniqueFunction<void()> completion) {
    auto view = m_view.lock();
    if (!view) return;
    if (!completion) return view->hideActionLoader(true);
    auto shared = std::make_shared<Base::UniqueFunction<void()>>(std::move(completion));
    view->hideActionLoader(true, [shared] { (*shared)(); });
}

void OMLPagePresenter::loadingCompletedInHTMLViewController() {
    // Counts the finished screens and goes on only at the last. With three screens the calls reach
    // 1 and 2 and return, and the third reaches 3 and starts the action.
    if (++m_numberOfLoadedHTMLViewControllers != m_htmlViewControllers.size()) return;
    // The action is copied into the callback and the view is held weakly, so closing the page
    // during the delay simply cancels the print or PDF.
    Dispatch::DispatchQueue::main().asyncAfter(pendingActionDelay,
                                               Base::weakCallback(m_view, [action = m_action](auto& view) {
                                                   view.performPrintOrPdfAction(action);
                                               }));
}

// --- The page as its elements see it ---------------------------------------------------------

const RR::Component* OMLPagePresenter::pageComponent() const {
    // The pointer leads into the interactor, so it must not be kept longer than the interactor
    // lives.
    return m_interactor ? &m_interactor->component() : nullptr;
}

// Builds a small application value from the component's workspace and app link names on each call.
// None means there is no interactor, and the callers then give up on opening URLs.
std::optional<RR::Application> OMLPagePresenter::parentApplicationValue() const {
    if (!m_interactor) return std::nullopt;
    const auto& component = m_interactor->component();
    return RR::Application::minimal(component.workSpaceName(), component.appLinkName());
}

std::shared_ptr<RR::ApplicationProtocol> OMLPagePresenter::parentApplication() const {
    auto application = parentApplicationValue();
    return application ? std::make_shared<RR::Application>(std::move(*application)) : nullptr;
}

// An embedded page uses the router of the page around it while that one is alive, and falls back
// to its own.
std::shared_ptr<URLRouterProtocol> OMLPagePresenter::pageRouter() const {
    if (auto parent = m_parentRouter.lock()) return parent;
    return m_router;
}

void OMLPagePresenter::addHTMLViewController(std::shared_ptr<HtmlPageViewController> controller) {
    // Null is refused here because the loops over this list use each entry without a test. The
    // entry is a strong reference, which keeps the screen alive until the next drawing clears the
    // list.
    if (controller) m_htmlViewControllers.push_back(std::move(controller));
}

std::shared_ptr<UIKit::UIViewController> OMLPagePresenter::parentController() {
    auto* screen = m_router ? m_router->viewController() : nullptr;
    return screen ? screen->sharedController() : nullptr;
}

std::shared_ptr<UIKit::UIScrollView> OMLPagePresenter::pageScrollView() const {
    auto view = m_view.lock();
    return view ? view->parentScrollView() : nullptr;
}

void OMLPagePresenter::resignAllActiveTextFields() {
    if (auto view = m_view.lock()) view->resignAllActiveTextFields();
}

void OMLPagePresenter::showChartDetail(const std::string& dataString) {
    if (m_router) m_router->presentChart(dataString);
}

void OMLPagePresenter::showGaugeDetail(const std::string& dataString) {
    if (m_router) m_router->presentGauge(dataString);
}

// The identifier is stored before the post, so the field already names the new viewer when the
// observers run.
void OMLPagePresenter::arViewBecameActive(const std::string& viewerIdentifier) {
    m_activeARViewIdentifier = viewerIdentifier;
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name(activeARViewNotificationName),
        Foundation::AnyObject::of(viewerIdentifier));
}

bool OMLPagePresenter::isCardLayout() const {
    return m_interactor && m_interactor->isCardLayout();
}

// Judged by rows: true for a page with exactly one row, false for none or several and also while
// there is no page view.
bool OMLPagePresenter::isOnlyOneComponentPresent() {
    auto view = m_view.lock();
    return view && view->pageView() && view->pageView()->page().rows.size() == 1;
}

void OMLPagePresenter::downloadImageForFileName(const std::string& fileName,
                                                RR::CompletionHandler<Foundation::Data> completion) {
    if (!m_interactor) return;
    // Shared ownership lets the lambda be copied without copying the completion. When the answer
    // comes, an empty completion is skipped, an error is passed on unchanged and the bytes are
    // moved into a data object.
    auto shared = std::make_shared<RR::CompletionHandler<Foundation::Data>>(std::move(completion));
    m_interactor->downloadImage(OMLPageInteractorInputProtocol::ForFileName{}, fileName,
                                [shared](RR::Result<std::vector<std::uint8_t>> result) {
                                    if (!*shared) return;
                                    if (!result) return (*shared)(Base::makeUnexpected(result.error()));
                                    (*shared)(Foundation::Data(std::move(*result)));
                                });
}

void OMLPagePresenter::downloadImage(const std::string& urlString,
                                     RR::CompletionHandler<Foundation::Data> completion) {
    if (!m_interactor) return;
    auto shared = std::make_shared<RR::CompletionHandler<Foundation::Data>>(std::move(completion));
    m_interactor->downloadImage(urlString, [shared](RR::Result<std::vector<std::uint8_t>> result) {
        if (!*shared) return;
        if (!result) return (*shared)(Base::makeUnexpected(result.error()));
        (*shared)(Foundation::Data(std::move(*result)));
    });
}

// --- Element actions, searches and functions --------------------------------------------------

std::optional<RR::OpenUrlTask> OMLPagePresenter::parsedTask(const std::string& url, RR::WindowType window,
                                                            bool isToRetainQuery,
                                                            RR::OptionalEnvironmentInfo environment) const {
    // Taps, function outcomes and parent navigation all turn their URL into a task here, so they
    // share one application, one base URL and one fallback window. Callers must test the result,
    // as it is none without an application.
    auto application = parentApplicationValue();
    if (!application) return std::nullopt;
    return RR::OpenUrlParser(url, std::move(window), *application, RR::SDKManager::shared().platformBaseURL(),
                             std::nullopt, RR::WindowType::newWindow(), isToRetainQuery,
                             std::move(environment))
        .parse();
}

// Turns a tapped element's action into a task or a page function. A type of none, a URL that
// cannot be made absolute or a target that cannot be resolved ends the tap silently.
void OMLPagePresenter::performOnTap(const OMLKit::PageActionProperties& action) {
    if (!m_interactor) return;
    const auto& pageComponent = m_interactor->component();
    using ActionType = OMLKit::PageActionProperties::ActionType;
    switch (action.type) {
        case ActionType::none:
            return;
        case ActionType::url: {
            const auto url = pageAbsoluteUrlString(action.url);
            if (!url) return;
            if (auto task = parsedTask(*url, pageWindowType(action.window), action.retainQuery, std::nullopt))
                execute({*task});
            return;
        }
        // These three types share one path: the target component gives the URL, the action's query
        // is added to it, and the target's own environment goes into the task, where a plain URL
        // action passes none.
        case ActionType::form:
        case ActionType::report:
        case ActionType::page: {
            const auto target = pageActionComponent(action, pageComponent, topMostEnvironmentInfo());
            if (!target || !parentApplicationValue()) return;
            auto url = openUrlString(*target);
            const auto query = pageQueryString(action.queryString, pageComponent);
            // The query is decoded once here, and performSearch relies on exactly one decoding.
            // Text that is not valid percent-encoding, such as x=50%, decodes to none and is
            // appended as it stands. An empty query adds no question mark.
            if (!query.empty())
                url += "?" + Foundation::Strings::removingPercentEncoding(query).value_or(query);
            if (auto task = parsedTask(url, pageWindowType(action.window), action.retainQuery,
                                       target->environmentInfo()))
                execute({*task});
            return;
        }
        case ActionType::function: {
            // A missing confirmation or one with an empty message runs the function at once, so no
            // blank question is asked.
            const auto& confirmation = action.confirmation;
            if (!confirmation || confirmation->message.empty()) return runFunction(action);
            if (!m_router) return;
            // Button texts the page does not give fall back to the translated defaults. The
            // callback owns the presenter and a copy of the action, so both still exist when the
            // person answers.
            m_router->presentActionConfirmationAlert(
                confirmation->message, confirmation->okText.value_or(KQLocalizedString("ui.label.ok")),
                confirmation->cancelText.value_or(KQLocalizedString("ui.label.cancel")),
                [self = shared_from_this(), action] { self->runFunction(action); });
            return;
        }
    }
}

// The loader goes up before the call, since the answer arrives later through the interactor.
// functionFailed turns it into an error message.
void OMLPagePresenter::runFunction(const OMLKit::PageActionProperties& action) {
    if (auto view = m_view.lock()) view->showActionLoader();
    if (m_interactor) m_interactor->executeFunction(action);
}

void OMLPagePresenter::functionFailed(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    // A null error or an empty description adds nothing, so the general failure text then stands
    // without a trailing space.
    const std::string why = error ? error->localizedDescription() : std::string();
    view->completeLoading(KQLocalizedString("page.function.failed") + (why.empty() ? "" : " " + why),
                          LoaderCompletionType::error);
}

void OMLPagePresenter::functionExecuted(const RR::ExecuteFuctionResult& result) {
    using Kind = RR::ExecuteFuctionResult::Kind;
    // Made up front for all kinds: it is none when the result carries no task or the URL gives
    // none, and each use below tests for that.
    const auto task = [&]() -> std::optional<RR::OpenUrlTask> {
        if (!result.task) return std::nullopt;
        return parsedTask(result.task->url, RR::WindowType(result.task->window, result.task->iframeName, ""),
                          false, std::nullopt);
    }();
    // An outcome with no words shows no blank alert: what it does besides still happens.
    const bool saysNothing = result.message.value_or("").empty() && result.title.value_or("").empty();
    switch (result.kind) {
        case Kind::message:
            if (m_router && !saysNothing)
                m_router->presentAlertController(std::nullopt, result.message.value_or(""), nullptr);
            return;
        case Kind::messageThenOpenUrl:
            // With nothing to say, the URL opens at once, because there is no alert whose closing
            // could trigger it.
            if (saysNothing) {
                if (task) execute({*task});
                return;
            }
            if (!m_router) return;
            // The URL opens only after the alert is closed. The presenter is held weakly here, so
            // a page that has gone away by then opens nothing.
            m_router->presentAlertController(std::nullopt, result.message.value_or(""),
                                             [weak = weak_from_this(), task] {
                                                 auto self = weak.lock();
                                                 if (self && task) self->execute({*task});
                                             });
            return;
        case Kind::titledMessage:
            if (m_router && !saysNothing)
                m_router->presentAlertController(result.title, result.message.value_or(""), nullptr);
            return;
        case Kind::openUrl: {
            if (!task) return;
            // The page's own iframes get the first chance, and a page inside another screen passes
            // the task outward. Only what comes back goes through the full search in execute.
            const auto left = executeOpenURLTasksWithIFrame({*task}, m_htmlViewControllers);
            if (!left.empty()) execute(left);
            return;
        }
    }
}

// Puts the typed text into a copy of the search bar's action and performs that copy as a tap, so
// the page's own action keeps its placeholder for the next search. The copy also asks to retain
// the query.
void OMLPagePresenter::performSearch(const OMLKit::PageSearchBar& pageSearchBar,
                                     const std::string& searchString) {
    if (!pageSearchBar.action) return;
    const auto target = pageSearchTarget(pageSearchBar);
    if (target == OMLKit::PageSearchKeys::noSearchTarget) return;
    auto action = *pageSearchBar.action;
    action.retainQuery = true;
    // The text is one query value: its delimiters stay escaped through the one
    // decoding the action's whole query gets, so typed "&" or "=" add no parameter.
    const auto delimiters = Foundation::CharacterSet::charactersIn("%&=#+;");
    // Typed a&b becomes a%26b in the inner pass and a%2526b in the outer one; the single decoding
    // in performOnTap brings back a%26b, still one value. Dropping either pass would let the
    // ampersand split the query.
    const auto encoded = Foundation::Strings::addingPercentEncoding(
        Foundation::Strings::addingPercentEncoding(searchString, delimiters.inverted()),
        Foundation::CharacterSet::urlQueryAllowed());
    // A target of 1 or 3 leaves remainder 1 and fills the text into the action's own query; 0 or 2
    // goes to the other branch, which builds a report search query.
    if (target % 2 == 1) {
        if (action.queryString) {
            auto query = *action.queryString;
            // Replaces each occurrence of the key. The search goes on behind the inserted text, so
            // a typed text that itself contains the key is not replaced again and the loop ends.
            const std::string key = OMLKit::PageSearchKeys::pageSearchBarTextKey;
            for (auto at = query.find(key); at != std::string::npos;
                 at = query.find(key, at + encoded.size()))
                query.replace(at, key.size(), encoded);
            action.queryString = std::move(query);
        }
    } else {
        // Replaces the action's query as a whole: the report's query comes first and the typed
        // text follows as one more parameter. Without a report query there is nothing to search
        // and no tap is performed.
        const auto reportQuery = pageReportSearchQueryString(pageSearchBar);
        if (!reportQuery) return;
        action.queryString =
            *reportQuery + "&" + OMLKit::PageSearchKeys::reportSearchBarTextKey + "=" + encoded;
    }
    performOnTap(action);
}

// The title is an empty string rather than none, and the completion may be empty, which is tested
// when the alert closes.
void OMLPagePresenter::showJsAlert(const std::string& message, std::function<void()> completion) {
    if (!m_router) return;
    m_router->presentAlertController(std::string(), message, [completion = std::move(completion)] {
        if (completion) completion();
    });
}

// --- Relationships ---------------------------------------------------------------------------

const OMLKit::FormRelationship* OMLPagePresenter::matchingFormRelationship(
    const std::vector<OMLKit::FormRelationship>& relationships, const std::string& appLinkName,
    const std::string& componentLinkName) const {
    // App link and component link must both match, and the first match wins. The result points
    // into the vector passed in, so that vector must outlive it; null means no match.
    for (const auto& relationship : relationships) {
        if (relationship.appLinkName == appLinkName && relationship.componentLinkName == componentLinkName)
            return &relationship;
    }
    return nullptr;
}

// After a submit, the elements tied to that form and those of all scripts are refreshed, since
// scripts are not bound to one form. Loaders go up before the fetch, so an answer always finds the
// ids it has to settle.
void OMLPagePresenter::didSubmitComponent(const RR::ComponentInfo& componentInfo) {
    if (!m_interactor) return;
    const auto forms = m_interactor->formRelationships();
    const auto scripts = m_interactor->scriptRelationships();
    const auto* related =
        matchingFormRelationship(forms, componentInfo.applinkName, componentInfo.componentLinkName);
    if (related) {
        for (const auto& element : related->elements) showRefreshLoader(element.id);
    }
    for (const auto& script : scripts) {
        for (const auto& element : script.elements) showRefreshLoader(element.id);
    }
    const auto allScripts = everyScriptElement(scripts);
    // Both pointers lead to locals of this method, so they are good for the duration of the call
    // only. Either may be null.
    m_interactor->fetchUpdatedOML(related, allScripts ? &*allScripts : nullptr);
}

// Refreshes after a report change as didSubmitComponent does after a submit. A failed deletion
// counts as a change too; the kind other, a null component or a missing interactor does nothing.
void OMLPagePresenter::reportUpdated(PageReportOperation operation, const RR::ComponentProtocol* component) {
    if (!component || operation == PageReportOperation::other || !m_interactor) return;
    const auto forms = m_interactor->formRelationships();
    const auto scripts = m_interactor->scriptRelationships();
    const auto* related = matchingFormRelationship(forms, component->appLinkName(), component->linkName());
    // The set keeps an element named by both the form and a script from getting its loader twice:
    // ids a, b and b, c post three loaders, not four.
    std::set<std::string> names;
    if (related)
        for (const auto& element : related->elements) names.insert(element.id);
    for (const auto& script : scripts)
        for (const auto& element : script.elements) names.insert(element.id);
    for (const auto& id : names) showRefreshLoader(id);
    const auto allScripts = everyScriptElement(scripts);
    m_interactor->fetchUpdatedOML(related, allScripts ? &*allScripts : nullptr);
}

void OMLPagePresenter::reportUpdated(const ReportServiceOperations& after,
                                     const std::optional<RR::Component>& component) {
    using Operations = ReportServiceOperations;
    // The payload's type is mapped at compile time. A payload type not listed becomes other, which
    // the overload called below ignores, so a new operation refreshes nothing until it gets a
    // branch here.
    const auto operation = std::visit(
        [](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Operations::FormSubmit>)
                return PageReportOperation::formSubmit;
            if constexpr (std::is_same_v<Payload, Operations::DeleteSuccessful>)
                return PageReportOperation::deleteSuccessful;
            if constexpr (std::is_same_v<Payload, Operations::DeleteFailed>)
                return PageReportOperation::deleteFailed;
            if constexpr (std::is_same_v<Payload, Operations::DuplicateSuccessful>)
                return PageReportOperation::duplicateSuccessful;
            return PageReportOperation::other;
        },
        after.payload);
    reportUpdated(operation, component ? &*component : nullptr);
}

// True when a script or a form relationship names the element, which means a refresh may reach it
// by notification. The lists are asked for anew on each call, so the answer follows the present
// page.
bool OMLPagePresenter::hasRelationship(const std::string& elementIdentifier) const {
    if (!m_interactor) return false;
    for (const auto& script : m_interactor->scriptRelationships())
        for (const auto& element : script.elements)
            if (element.id == elementIdentifier) return true;
    for (const auto& form : m_interactor->formRelationships())
        for (const auto& element : form.elements)
            if (element.id == elementIdentifier) return true;
    return false;
}

void OMLPagePresenter::showRefreshLoader(const std::string& elementId) {
    // The id is remembered before the loader is posted; updatedOMLFetched uses this record to take
    // down loaders the answer does not cover.
    m_refreshingElements.insert(elementId);
    postRelationshipNotification(elementId, PageNotificationActionType::showLoader());
}

// With a and b loading and an answer for b and c, b and c get new markup and a gets its loader
// hidden. The record is emptied before the hiding posts, so a refresh started by an observer
// meanwhile is kept for its own answer.
void OMLPagePresenter::updatedOMLFetched(const std::map<std::string, OMLKit::XMLNode>& nodes) {
    for (const auto& [id, node] : nodes)
        postRelationshipNotification(id, PageNotificationActionType::update(node));
    // An element the answer brings nothing for keeps what it showed, not a loader that never ends.
    for (const auto& id : std::exchange(m_refreshingElements, {}))
        if (!nodes.count(id)) postRelationshipNotification(id, PageNotificationActionType::hideLoader());
}

namespace {

// Our own words where a page text takes markup.
std::string markupEscaped(const std::string& text) {
    // Each character is looked at once, so the ampersand that begins an escape is not escaped
    // again.
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// What a text whose value did not come says, and how to ask again.
std::string externalDataFailure(const std::optional<std::string>& reason) {
    std::string said = KQLocalizedString("page.externaldata.failed");
    if (reason && !reason->empty()) said += " " + *reason;
    // Escaped once, after the parts are joined, so that a reason containing markup characters is
    // shown as text and cannot change the element's markup.
    return markupEscaped(said + " " + KQLocalizedString("page.externaldata.retry"));
}

}  // namespace

// A text the answer names nothing for is told so: it never waits for good
// nor shows a blank.
void OMLPagePresenter::externalDataFetched(const std::map<std::string, std::string>& data) {
    // This is a copy of the ids, so the loop is not disturbed if an observer causes the page to
    // change. If x and y were asked for and only x came, x gets its text and y the failure words.
    const auto asked = m_interactor ? m_interactor->externalDataIds() : std::nullopt;
    for (const auto& [id, text] : data) postExternalDataNotification(id, text);
    for (const auto& id : asked.value_or(std::vector<std::string>()))
        if (!data.count(id)) postExternalDataNotification(id, externalDataFailure(std::nullopt));
}

void OMLPagePresenter::externalDataFailed(const Base::Error& error) {
    // The message is built once with the reason and posted to every id asked for, because a failed
    // fetch has no values to tell them apart.
    const auto said = externalDataFailure(failureText(error));
    const auto asked = m_interactor ? m_interactor->externalDataIds() : std::nullopt;
    for (const auto& id : asked.value_or(std::vector<std::string>())) postExternalDataNotification(id, said);
}

// --- Open-URL tasks --------------------------------------------------------------------------

std::vector<std::shared_ptr<HtmlPageViewController>> OMLPagePresenter::getListOfAllHtmlViewControllers()
    const {
    // Collects the screens depth first: those of embedded pages come before this page's own. Since
    // callers take the first match, a target name used on both levels is found in the embedded
    // page. Children that are not markup pages, or have no presenter yet, are passed over.
    std::vector<std::shared_ptr<HtmlPageViewController>> all;
    for (const auto& screen : m_htmlViewControllers) {
        for (const auto& child : screen->getChildOMLViewControllers()) {
            const auto* page = dynamic_cast<const OMLPageViewController*>(child.get());
            if (!page || !page->presenter()) continue;
            const auto nested = page->presenter()->getListOfAllHtmlViewControllers();
            all.insert(all.end(), nested.begin(), nested.end());
        }
    }
    all.insert(all.end(), m_htmlViewControllers.begin(), m_htmlViewControllers.end());
    return all;
}

std::vector<RR::OpenUrlTask> OMLPagePresenter::executeIframeOpenUrlTaskAndGetNonExecutableTasks(
    const std::vector<RR::OpenUrlTask>& tasks, bool shouldExecuteSynchronously) {
    // Returns the tasks no iframe took. Matches are removed before the next iframe is tried, so of
    // two iframes with the same name only the first gets the task.
    auto remaining = tasks;
    for (const auto& screen : getListOfAllHtmlViewControllers()) {
        // Read once: a reload below replaces the iframe views.
        for (const auto& iframe : pageIframes(*screen)) {
            // Matches are gathered apart because erasing from the remaining list inside the loop
            // over it would invalidate the iteration.
            std::vector<RR::OpenUrlTask> matched;
            for (const auto& task : remaining) {
                if (!namesTarget(task, iframe.name)) continue;
                matched.push_back(task);
                if (shouldExecuteSynchronously)
                    screen->reloadIframe({task.windowType.iframeName(), task.urlString, std::nullopt});
            }
            for (const auto& task : matched) removeFirstSameTask(remaining, task);
            // When not synchronous, matched tasks still leave the remaining list but wait here
            // until viewWillAppear runs them.
            if (!shouldExecuteSynchronously)
                m_iframeOpenUrlTasksToBeExecuted.insert(m_iframeOpenUrlTasksToBeExecuted.end(),
                                                        matched.begin(), matched.end());
        }
    }
    return remaining;
}

// Offers tasks to embedded components and returns those none took. A task for the unspecified
// window suits a component without a name, and a named target suits the component of that name.
std::vector<RR::OpenUrlTask> OMLPagePresenter::executeComponentOpenUrlTaskAndGetNonExecutableTasks(
    const std::vector<RR::OpenUrlTask>& tasks) {
    if (tasks.empty()) return tasks;
    const auto screens = getListOfAllHtmlViewControllers();
    if (screens.empty()) return tasks;
    auto remaining = tasks;
    for (const auto& screen : screens) {
        // Read once, before anything of this screen is rebuilt.
        for (const auto& info : pageComponentInfos(*screen)) {
            std::vector<RR::OpenUrlTask> carriedOut;
            for (const auto& task : remaining) {
                const auto kind = task.windowType.kind();
                if (kind == PageWindowKind::unspecifiedWindow) {
                    if (info.name) continue;
                    // An unnamed component's task is run by the presenter of the screen that holds
                    // it, so nested pages handle their own navigation.
                    if (auto presenter = screen->presenter()) presenter->execute({task});
                    carriedOut.push_back(task);
                } else if (kind == PageWindowKind::iframe) {
                    const auto& target = task.windowType.iframeName();
                    if (!info.name || *info.name != target) continue;
                    // The URL is turned into a component description under the same target name,
                    // so the rebuilt component can be found by that name again.
                    if (auto replacement = componentInfoFrom(task.urlString, screen->application(), target))
                        screen->reloadComponent(updatedComponentInfoForTopEnvironmentInfo(*replacement));
                    carriedOut.push_back(task);
                }
            }
            for (const auto& task : carriedOut) removeFirstSameTask(remaining, task);
        }
    }
    return remaining;
}

std::vector<RR::OpenUrlTask> OMLPagePresenter::executeOpenURLTasksWithIFrame(
    const std::vector<RR::OpenUrlTask>& tasks,
    const std::vector<std::shared_ptr<HtmlPageViewController>>& screens) {
    // Unlike the matching above, this looks only at the screens passed in and always reloads at
    // once.
    auto remaining = tasks;
    for (const auto& screen : screens) {
        for (const auto& iframe : pageIframes(*screen)) {
            std::vector<RR::OpenUrlTask> matched;
            for (const auto& task : remaining) {
                if (!namesTarget(task, iframe.name)) continue;
                matched.push_back(task);
                screen->reloadIframe({task.windowType.iframeName(), task.urlString, std::nullopt});
            }
            for (const auto& task : matched) removeFirstSameTask(remaining, task);
        }
    }
    // A page inside another screen passes what its iframes did not take up.
    auto view = m_view.lock();
    // Passing the rest outward settles it for this page, so the result is empty and the caller
    // does not open the same tasks again. Without a delegate they are returned.
    if (!remaining.empty() && view && view->componentUIDelegate()) {
        view->componentUIDelegate()->executeIframe(remaining);
        return {};
    }
    return remaining;
}

// Tries this page's own iframes first, then lets execute go through embedded pages, components and
// finally the router.
void OMLPagePresenter::executeIframe(const std::vector<RR::OpenUrlTask>& openUrlTasks) {
    const auto left = executeOpenURLTasksWithIFrame(openUrlTasks, m_htmlViewControllers);
    if (!left.empty()) execute(left);
}

std::vector<RR::OpenUrlTask>
OMLPagePresenter::executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
    const std::vector<RR::OpenUrlTask>& openUrlTasks) {
    if (openUrlTasks.empty()) return {};
    std::vector<RR::OpenUrlTask> pageGroup;
    std::vector<RR::OpenUrlTask> routerGroup;
    // Plain windows 1 to 4 skip the matching. Leftovers of the page group are put before them, so
    // a window task A followed by an unmatched iframe task B comes back as B, A.
    for (const auto& task : openUrlTasks) (isPageGroupTask(task) ? pageGroup : routerGroup).push_back(task);
    if (pageGroup.empty()) return routerGroup;
    // The inner call runs first, so an iframe wins over a component of the same name.
    auto left = executeComponentOpenUrlTaskAndGetNonExecutableTasks(
        executeIframeOpenUrlTaskAndGetNonExecutableTasks(pageGroup, true));
    left.insert(left.end(), routerGroup.begin(), routerGroup.end());
    return left;
}

// The way in for tasks a person caused: iframes and components are tried, and the router is
// involved only if something is left.
void OMLPagePresenter::execute(const std::vector<RR::OpenUrlTask>& tasks) {
    if (tasks.empty()) return;
    const auto left = executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(tasks);
    if (left.empty()) return;
    handOver(left);
}

// Gives tasks to the router with the state that tells who asked, a page load or a person. Both
// outcomes come back on the main queue, as the reactions touch views.
void OMLPagePresenter::handOver(const std::vector<RR::OpenUrlTask>& tasks, OpenUrlState state) {
    if (!m_router) return;
    // The reactions hold the presenter until the run settles.
    m_router->execute(tasks, nullptr, nullptr, state)
        .tap(Dispatch::DispatchQueue::main(), [self = shared_from_this()](const auto& result) {
            if (result) {
                self->handleTask(*result);
            } else {
                RR::printOnDebug("OMLPagePresenter: open-URL tasks failed: " +
                                 result.error()->localizedDescription());
            }
            // Stands outside the branches so that the loader goes down after a failure as well.
            if (auto view = self->m_view.lock()) view->hideActionLoader(true);
        });
}

void OMLPagePresenter::handleTask(OpenUrlManagerStatus status) {
    if (status == OpenUrlManagerStatus::loadData) resetPage();
}

void OMLPagePresenter::executeParentNavigation(const WidgetNavigationalProperties& properties) {
    auto application = parentApplicationValue();
    if (!application) return;
    // A reload fetches from the server and skips the cached copy; it needs no URL, so none is
    // parsed.
    if (properties.action == WidgetNavigationConstants::Action::reload) {
        if (m_interactor) m_interactor->fetchPage(m_shouldCacheResponse, false);
        return;
    }
    auto task = parsedTask(properties.urlString, properties.windowType, false, std::nullopt);
    // Goes straight to the router, past the page's iframes and components, and does not look at
    // the resulting status.
    if (task && m_router) m_router->execute(std::vector<RR::OpenUrlTask>{*task});
}

// --- Print and PDF ---------------------------------------------------------------------------

void OMLPagePresenter::renderPage(
    const std::shared_ptr<UIKit::UIView>& view, const std::function<void(WebView&)>& snippet,
    const std::function<Promises::Promise<void>(std::shared_ptr<UIKit::UIScrollView>)>& page) {
    // The loader goes up first, and each way out below must take it down again: no router, a
    // printed snippet, a view of the wrong type or the finished promise.
    auto screen = m_view.lock();
    if (screen) screen->showActionLoader();
    if (!screen || !m_router) {
        if (screen) screen->hideActionLoader(true);
        return;
    }
    // A single snippet is drawn by its web view directly. If the view handed in is not a web view,
    // the code falls through to the scroll view path.
    if (screen->isSingleSnippetView()) {
        if (auto* webView = dynamic_cast<WebView*>(view.get())) {
            snippet(*webView);
            screen->hideActionLoader(true);
            return;
        }
    }
    auto scroll = std::dynamic_pointer_cast<UIKit::UIScrollView>(view);
    if (!scroll) return screen->hideActionLoader(true);
    // The reaction runs whether the promise succeeded or failed, so a failed print does not leave
    // the loader up. The screen is held weakly and may be closed meanwhile.
    page(std::move(scroll)).tap(Base::weakCallback(m_view, [](auto& shown, const auto&) {
        shown.hideActionLoader(true);
    }));
}

void OMLPagePresenter::print(std::shared_ptr<UIKit::UIView> view) {
    // The lambdas may capture this and use the router without a test, because renderPage calls
    // them before it returns and only after finding a router.
    renderPage(
        view, [this](WebView& webView) { m_router->printSingleSnippet(webView); },
        [this](std::shared_ptr<UIKit::UIScrollView> scroll) {
            return m_router->print(std::move(scroll),
                                   std::weak_ptr<PrintPdfManagerDelegate>(weak_from_this()));
        });
}

void OMLPagePresenter::pdf(std::shared_ptr<UIKit::UIView> view, std::optional<std::string> name) {
    // A name given by the caller wins over the page's display name. The lambdas take it by
    // reference, which holds since renderPage calls them while this method is still running.
    const auto fileName = name ? name : m_pageDisplayName;
    renderPage(
        view, [this, &fileName](WebView& webView) { m_router->pdfSingleSnippet(webView, fileName); },
        [this, &fileName](std::shared_ptr<UIKit::UIScrollView> scroll) {
            return m_router->pdf(std::move(scroll), fileName,
                                 std::weak_ptr<PrintPdfManagerDelegate>(weak_from_this()));
        });
}

}  // namespace plexora
