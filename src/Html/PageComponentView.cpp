/*
 * Loads one embedded component and swaps a loader for its screen. configure() clears the old
 * screen, puts the loader up and calls loadComponent(), which branches on the information's kind.
 * Lookups answer through resolved(), which may ask the report service, and end in render(); record
 * edits and summaries build their screens directly. configureController() then takes the loader
 * down and mounts the screen under the bar, while notAvailable() and failed() use the loader for a
 * message. m_loadGeneration ties late answers to their load, and m_reportedLoad keeps the host's
 * notice to one per load.
 */
#include "Html/PageComponentView.h"

#include "Dispatcher/ComponentInfoResolution.h"
#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIView+Layout.h"
#include "Html/PageComponentBarButton.h"
#include "Html/PageComponentBarButtonView.h"
#include "Html/PageComponentLoadingController.h"
#include "Html/PageComponentNavigationBar.h"
#include "Html/PageComponentTitleView.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/PercentEncoding.h"
#include "Foundation/StringUtils.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

PageComponentDelegate::~PageComponentDelegate() = default;

namespace {

// Plus signs are replaced before decoding, since afterwards a decoded "%2B" would look the same as
// a space written as "+". For "q=a+b%2Bc" the kept text is "q=a%20b%2Bc" and the decoded text "q=a
// b+c". A missing query and one that fails to decode both give empty attributes.
OMLKit::EmbedProperties embedPropertiesOf(const std::optional<std::string>& queryString) {
    if (!queryString) return OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{});
    const std::string encoded = Foundation::Strings::replacingOccurrences(*queryString, "+", "%20");
    auto decoded = Foundation::Strings::removingPercentEncoding(encoded);
    if (!decoded) return OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{});
    RR::printOnDebug("Embed parameters: " + *decoded);
    return OMLKit::EmbedProperties(std::move(*decoded), encoded);
}

// A component named by the information alone, of the given type.
RR::Component embeddedComponent(const RR::ComponentInfo& info, RR::ComponentType type,
                                const RR::OptionalEnvironmentInfo& environmentInfo) {
    auto application = RR::Application::minimal(info.appOwner, info.applinkName);
    RR::Component component(application, info.componentLinkName, info.componentLinkName, type, false,
                            RR::ThemeColor{}, environmentInfo, std::nullopt, std::nullopt);
    component.setOpenUrlInfo(SectionListUtil::getOpenURLInfo(info, application));
    return component;
}

RR::Component withType(const RR::Component& component, RR::ComponentType type) {
    RR::Component typed(component.application(), component.linkName(), component.displayName(), type,
                        component.notificationEnabled(), component.applicationThemeColor(),
                        component.environmentInfo(), component.addRecordTitle(), component.editRecordTitle());
    // The constructor takes no open-URL information, so without this step the copy would lose it.
    typed.setOpenUrlInfo(component.openUrlInfo());
    return typed;
}

}  // namespace

OMLKit::EmbedProperties PageComponentView::embedPropertiesFromQuery(
    const std::optional<std::string>& queryString) {
    return embedPropertiesOf(queryString);
}

PageComponentView::PageComponentView(RR::ComponentInfo componentInfo,
                                     std::optional<OMLKit::EmbedProperties> embedProperties,
                                     std::weak_ptr<PageComponentDelegate> delegate,
                                     std::weak_ptr<URLRouterProtocol> parentRouterProtocol,
                                     std::optional<OMLKit::ComponentHeightProperty> componentHeightProperty,
                                     bool isSingleComponent, long tag)
    : m_componentInfo(std::move(componentInfo)),
      m_delegate(std::move(delegate)),
      m_parentRouterProtocol(std::move(parentRouterProtocol)),
      m_componentHeightProperty(std::move(componentHeightProperty)),
      m_isSingleComponent(isSingleComponent) {
    setEmbedProperties(std::move(embedProperties));
    setTag(tag);
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

// The host's screen holds both controllers as children, so dropping this view's pointers alone
// would leave them there. willMove(nullptr) before removeFromParent() is the order UIKit asks for.
PageComponentView::~PageComponentView() {
    if (m_componentController) {
        m_componentController->willMove(nullptr);
        m_componentController->removeFromParent();
    }
    if (m_loadingController) {
        m_loadingController->willMove(nullptr);
        m_loadingController->removeFromParent();
    }
}

// m_embedProperties holds a value after each call, which embedProperties() relies on when it
// dereferences it. A caller that changes the component information as well must do that first, or
// the fallback reads the old query.
void PageComponentView::setEmbedProperties(std::optional<OMLKit::EmbedProperties> properties) {
    m_embedProperties = properties ? std::move(properties) : embedPropertiesOf(m_componentInfo.queryString);
}

const std::shared_ptr<PageComponentNavigationBar>& PageComponentView::navigationBar() {
    if (!m_navigationBar) {
        m_navigationBar = UIKit::UIView::make<PageComponentNavigationBar>();
        // Above UIKit's default hugging of 250, so spare height goes to the content instead of
        // stretching the bar.
        m_navigationBar->setContentHuggingPriority(750, UIKit::NSLayoutConstraintAxis::vertical);
    }
    return m_navigationBar;
}

const std::shared_ptr<PageComponentLoadingController>& PageComponentView::loadingController() {
    if (!m_loadingController) {
        m_loadingController = UIKit::UIViewController::make<PageComponentLoadingController>();
        m_loadingController->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    // Back under the host's screen after an earlier load detached it.
    if (!m_loadingController->parent()) {
        auto delegate = m_delegate.lock();
        if (auto parent = delegate ? delegate->parentController() : nullptr) {
            parent->addChild(m_loadingController);
            m_loadingController->didMove(parent.get());
        }
    }
    return m_loadingController;
}

bool PageComponentView::shouldRetainQueryParam() const {
    auto delegate = m_delegate.lock();
    return delegate && delegate->retainQueryOnRefresh();
}

std::optional<double> PageComponentView::fixedHeight() const {
    return m_componentHeightProperty ? m_componentHeightProperty->fixedHeight() : std::nullopt;
}

void PageComponentView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    if (superview()) {
        if (!m_configured) configure();
        return;
    }
    removeChildController();
    detachLoader();
    m_configured = false;
    // A lookup still under way now holds an old number, so its answer cannot mount a screen in a
    // view that has left.
    ++m_loadGeneration;
}

void PageComponentView::reload(RR::ComponentInfo componentInfo,
                               std::optional<OMLKit::EmbedProperties> embedProperties,
                               std::weak_ptr<PageComponentDelegate> delegate) {
    // The information goes in first because setEmbedProperties() may read its query string.
    // configure() runs even without a superview and sets m_configured, so joining one later does
    // not load again.
    m_componentInfo = std::move(componentInfo);
    m_delegate = std::move(delegate);
    setEmbedProperties(std::move(embedProperties));
    configure();
}

// The topmost application's information wins only when both are known and name the same
// environment. Otherwise the component's own is used, or a default-made one if it has none, so a
// component without its own ignores the topmost.
void PageComponentView::setEnvironmentInfo() {
    const auto topMost = ApplicationUtil::environmentInfoForTopMostApplication();
    const auto& own = m_componentInfo.environmentInfo;
    if (topMost && own && topMost->environment == own->environment) {
        m_environmentInfo = topMost;
    } else {
        m_environmentInfo = own ? own : RR::OptionalEnvironmentInfo(RR::EnvironmentInfo{});
    }
}

// Takes the loader out but keeps the controller for the next load. The height constraint concerns
// the loader alone and would outlive its removal from the view, so it is switched off first.
// isViewLoaded() avoids creating a view just to remove it.
void PageComponentView::detachLoader() {
    if (m_loadingContainerHeightConstraint) m_loadingContainerHeightConstraint->setActive(false);
    m_loadingContainerHeightConstraint.reset();
    if (!m_loadingController) return;
    m_loadingController->willMove(nullptr);
    m_loadingController->removeFromParent();
    if (m_loadingController->isViewLoaded()) m_loadingController->view()->removeFromSuperview();
}

// The order matters. The flag and the generation change before loadComponent(), which captures the
// number and may finish at once. The old loader is detached before loadingController() runs, since
// that attaches it to the host's screen only when it has no parent.
void PageComponentView::configure() {
    m_configured = true;
    m_reportedLoad = false;
    ++m_loadGeneration;
    setEnvironmentInfo();
    detachLoader();
    removeChildController();
    setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& loader = loadingController()->view();
    addSubview(loader);
    // A single component with no fixed height lets its loader fill the space the host gives; every
    // other case loads at 400. A single component fixed at 250 therefore still shows a loader 400
    // high.
    if (!(m_isSingleComponent && !fixedHeight())) {
        m_loadingContainerHeightConstraint = loader->heightAnchor().constraintEqualToConstant(defaultHeight);
        m_loadingContainerHeightConstraint->setActive(true);
    }
    activateConstraints({edgesEqual(*loader, *this)});
    loadComponent();
}

void PageComponentView::setScreenHidden(bool hidden) {
    // Asking for the view would load it, so a screen that has not loaded one is left alone.
    if (m_componentController && m_componentController->isViewLoaded())
        m_componentController->view()->setHidden(hidden);
}

void PageComponentView::showLoader() {
    setScreenHidden(true);
    loadingController()->showContentLoader(std::nullopt, UIKit::UIColor::clear());
}

void PageComponentView::hideLoader() {
    setScreenHidden(false);
    loadingController()->hideContentLoader();
}

void PageComponentView::loadComponent() {
    showLoader();
    using Kind = RR::ComponentInfo::Kind;
    // Copied into the callback and compared with the member when it runs. If configure() has moved
    // the member from 3 to 4 meanwhile, the answer for 3 is dropped.
    const int generation = m_loadGeneration;
    std::weak_ptr<UIView> weakSelf = sharedView();
    switch (m_componentInfo.kind) {
        case Kind::component:
        case Kind::pageComponent: {
            // Both must be missing: an empty link name with a predicted type still goes to the
            // lookup.
            if (m_componentInfo.componentLinkName.empty() &&
                m_componentInfo.predictedComponentType == RR::PredictedComponentType::unknown) {
                // Nothing to show: the element collapses.
                hideLoader();
                finishLoad();
                // Only a loader that configure() gave a height can collapse; a single component
                // without a fixed height has no such constraint and keeps the host's size.
                if (m_loadingContainerHeightConstraint) m_loadingContainerHeightConstraint->setConstant(0);
                return;
            }
            SectionListUtil::rawComponent(m_componentInfo, nullptr, m_environmentInfo)
                .tap(Dispatch::DispatchQueue::main(),
                     Base::weakCallback<PageComponentView>(
                         weakSelf, [generation](PageComponentView& self, const auto& result) {
                             if (generation != self.m_loadGeneration) return;
                             // A failed lookup and an empty one differ: an error ends the load
                             // with a message, while finding nothing goes on to resolved(), which
                             // falls back on the predicted type.
                             if (!result) return self.failed(result.error());
                             const auto& found = result.value();
                             self.resolved(found ? std::optional<RR::Component>(found->first) : std::nullopt);
                         }));
            return;
        }
        case Kind::recordSummary:
        case Kind::recordPrint: {
            auto controller = recordSummaryController(m_componentInfo.kind == Kind::recordPrint);
            if (controller) {
                // True reports the load here, since a summary does not pass through render(),
                // which sees to that for the screens it mounts.
                configureController(controller, true);
                return;
            }
            return notAvailable();
        }
        case Kind::recordEdit: {
            auto component = embeddedComponent(m_componentInfo, RR::ComponentType::form, m_environmentInfo);
            // The cached component is taken only if it is a form; otherwise the minimal form built
            // from the information is used.
            if (auto cached = SectionListUtil::fullComponentInfo(m_componentInfo, m_environmentInfo);
                cached && cached->first && cached->first->type() == RR::ComponentType::form) {
                component = *cached->first;
            }
            hideLoader();
            if (!m_componentInfo.recordEditInfo) return notAvailable();
            return renderRecordEdit(std::move(component), *m_componentInfo.recordEditInfo);
        }
    }
}

void PageComponentView::resolved(const std::optional<RR::Component>& found) {
    if (found) {
        hideLoader();
        return render(*found, std::nullopt);
    }
    auto component = embeddedComponent(m_componentInfo, predictedType(m_componentInfo.predictedComponentType),
                                       m_environmentInfo);
    // Branches that render at once hide the loader themselves; the report branch keeps it up until
    // its view arrives.
    switch (component.type()) {
        case RR::ComponentType::pendingApprovals:
        case RR::ComponentType::completedApprovals: {
            hideLoader();
            // The link name, in lower case, overrides the predicted approval type: "Pending" gives
            // pending approvals, and a name other than the two listed gives completed ones even if
            // pending was predicted.
            const auto name = Foundation::Strings::lowercased(component.linkName());
            const bool pending = name == "pending" || name == "kq_pending";
            return render(withType(component, pending ? RR::ComponentType::pendingApprovals
                                                      : RR::ComponentType::completedApprovals),
                          std::nullopt);
        }
        case RR::ComponentType::form:
        case RR::ComponentType::page:
            hideLoader();
            return render(std::move(component), std::nullopt);
        default:
            break;
    }
    // The report family: the report's view tells what it is.
    const auto& application = component.application();
    RR::Reports::ReportInfo report;
    report.openUrlInfo = SectionListUtil::getOpenURLInfo(m_componentInfo, application);
    report.appOwner = application.appOwnerName;
    report.appLinkName = application.appLinkName;
    report.linkName = component.linkName();
    report.type = RR::ComponentType::report;
    report.notificationEnabled = false;
    report.environmentInfo = m_environmentInfo;
    // This runs after one wait and starts another, so the number is captured again; it still
    // equals the one loadComponent() took.
    const int generation = m_loadGeneration;
    RR::KQReportService::shared()->fetchView(
        report, Base::weakCallback<PageComponentView>(
                    std::weak_ptr<UIView>(sharedView()),
                    [generation](PageComponentView& self, RR::Result<RR::ComponentData> result) {
                        if (generation != self.m_loadGeneration) return;
                        if (!result) return self.failed(result.error());
                        self.hideLoader();
                        const auto& data = result.value();
                        if (!data.component()) {
                            return self.failed(
                                Base::makeError<Base::GenericError>("The report's view names no component"));
                        }
                        self.render(*data.component(), data);
                    }));
}

void PageComponentView::render(RR::Component component, std::optional<RR::ComponentData> componentData) {
    component.setEnvironmentInfo(m_environmentInfo);
    // A record to edit takes over whatever was resolved: the component opens as that record's
    // form.
    if (m_componentInfo.recordEditInfo) {
        const auto old = component.openUrlInfo();
        // Keeps the record, the next task and the query, drops the first argument and sets the
        // last to false. A component with no earlier information gets one whose optional parts are
        // empty.
        component.setOpenUrlInfo(RR::ComponentOpenUrlInfo(
            std::nullopt, old ? old->recordInfo : std::nullopt, old ? old->nextUrltask : std::nullopt,
            old ? old->encodedQueryString : std::nullopt, false));
        return renderRecordEdit(std::move(component), *m_componentInfo.recordEditInfo);
    }
    auto self = std::static_pointer_cast<PageComponentView>(sharedView());
    auto controller = SectionListUtil::pageComponentController(component, componentData, m_embedProperties,
                                                               Foundation::AnyObject(self), self,
                                                               m_parentRouterProtocol.lock());
    const bool mounted = configureController(controller, false);
    // A mounted form says itself when it has loaded (formLoaded); one that
    // could not be mounted never will, and the host must not wait for it.
    if (!mounted || component.type() != RR::ComponentType::form) finishLoad();
}

// The record's edit form, as a report's edit action opens it, in the page.
void PageComponentView::renderRecordEdit(RR::Component component, const RR::RecordInfo& record) {
    // render() has done this already, but loadComponent() also comes here directly, and a cached
    // form may carry another environment.
    component.setEnvironmentInfo(m_environmentInfo);
    auto self = std::static_pointer_cast<PageComponentView>(sharedView());
    FormModuleArguments arguments;
    arguments.component = std::move(component);
    arguments.accessType = RR::FormAccessType::editRecord;
    arguments.forceDismissalOnSubmit = false;
    arguments.embedProperties = m_embedProperties;
    arguments.viewLinkName = record.reportLinkName;
    arguments.recordLinkId = record.recordID;
    arguments.mode = FormUIMode::compact;
    arguments.delegate = std::static_pointer_cast<FormModuleDelegate>(self);
    arguments.componentUIDelegate = std::static_pointer_cast<ComponentUIDelegate>(self);
    configureController(ModuleRegistry::build(ScreenModule::form, arguments), true);
}

// A record's summary (or its print summary) in the page, from the record
// information alone.
std::shared_ptr<UIKit::UIViewController> PageComponentView::recordSummaryController(bool forPrint) {
    const auto& record = m_componentInfo.recordEditInfo;
    if (!record) return nullptr;
    auto application = RR::Application::minimal(m_componentInfo.appOwner, m_componentInfo.applinkName);
    RR::Component component(application, record->reportLinkName, record->reportLinkName,
                            RR::ComponentType::recordSummary, false, RR::ThemeColor{}, m_environmentInfo,
                            std::nullopt, std::nullopt);
    ReportModuleArguments arguments;
    arguments.component = std::move(component);
    arguments.recordID = record->recordID;
    // The summary as it comes: numbered pages that page on, its data blocks.
    arguments.viewConfiguration = DetailViewConfiguration{};
    if (forPrint) arguments.action = RR::PrintOrPDFInfo::UrlAction::print;
    return ModuleRegistry::build(ScreenModule::recordSummary, arguments);
}

bool PageComponentView::configureController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                            bool isToTriggerFinish) {
    // Clears before it checks, so on a false return neither the old screen nor the loader is in
    // the view.
    removeChildController();
    detachLoader();
    // Reported before the host's screen is looked up, so a host without a screen still has the
    // load counted. The new screen is not yet in place at this moment.
    if (isToTriggerFinish) finishLoad();
    auto delegate = m_delegate.lock();
    auto parent = delegate ? delegate->parentController() : nullptr;
    if (!parent || !controller) return false;
    m_componentController = controller;
    parent->addChild(controller);
    const auto& content = controller->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(content);
    controller->didMove(parent.get());
    const auto fixed = fixedHeight();
    // Asked only of screens that adopt the protocol, with 1 when the markup fixes the height and 0
    // when it does not; the others keep their own scrolling.
    if (auto* confirming = dynamic_cast<ComponentUIConfirmingProtocol*>(controller.get());
        confirming && !confirming->shouldEnableComponentScrolling(fixed ? 1 : 0)) {
        confirming->disableComponentScrolling();
    }
    const auto& bar = navigationBar();
    addSubview(bar);
    // Gives 250 for a markup height of 250 and 400 without one. For a single component without a
    // fixed height it stays inactive, so changing its constant has no effect on the layout.
    m_heightConstraint = content->heightAnchor().constraintEqualToConstant(fixed.value_or(defaultHeight));
    if (m_isSingleComponent && !fixed) {
        content->bottomAnchor().constraintEqualTo(bottomAnchor())->setActive(true);
    } else {
        // The content sets its own height and the view may be taller, not shorter: a bar of 40 and
        // content of 400 need at least 440.
        UIKit::NSLayoutConstraint::activate({
            m_heightConstraint,
            content->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
        });
    }
    activateConstraints({
        {bar->topAnchor().constraintEqualTo(topAnchor())},
        horizontalEdgesEqual(*bar, *this),
        horizontalEdgesEqual(*content, *this),
        {content->topAnchor().constraintEqualTo(bar->bottomAnchor())},
    });
    return true;
}

void PageComponentView::removeChildController() {
    if (!m_componentController) return;
    m_componentController->willMove(nullptr);
    m_componentController->removeFromParent();
    m_componentController->view()->removeFromSuperview();
    m_componentController.reset();
    // Height updates that arrive between two screens then find no constraint and do nothing.
    m_heightConstraint.reset();
}

void PageComponentView::notAvailable() {
    // The message appears in the loader's screen, so this must run while the loader is attached,
    // before configureController() detaches it.
    hideLoader();
    loadingController()->showContentMessage(KQLocalizedString("global.component.all"));
    finishLoad();
}

void PageComponentView::failed(const Base::Error& error) {
    hideLoader();
    loadingController()->handle(error);
    // A failure counts as a finished load, so a host waiting for its components is not held up by
    // this one.
    finishLoad();
}

// Once per load: a record's edit form is reported as it is mounted and
// again says it has loaded; the host counts each load once.
void PageComponentView::finishLoad() {
    if (m_reportedLoad) return;
    // Set before the call, so a host that reaches back into this view from didFinishLoad() cannot
    // cause a second report of the same load.
    m_reportedLoad = true;
    if (auto delegate = m_delegate.lock()) delegate->didFinishLoad(*this);
}

// --- Module delegates ---------------------------------------------------------------------

void PageComponentView::formLoaded(const Base::Error&) {
    finishLoad();
}

void PageComponentView::formSubmissionCompleted(bool) {
    if (auto delegate = m_delegate.lock()) delegate->didSubmitComponent(m_componentInfo);
}

bool PageComponentView::executeOpenURLTaskInParent(const std::vector<RR::OpenUrlTask>& tasks) {
    if (auto delegate = m_delegate.lock()) delegate->executeIframe(tasks);
    return false;
}

void PageComponentView::reportUpdated(const ReportServiceOperations& after,
                                      const std::optional<RR::Component>& component) {
    if (auto delegate = m_delegate.lock()) delegate->reportUpdated(after, component);
}

// --- ComponentUIDelegate -----------------------------------------------------------------------

void PageComponentView::updateLeftBarButtons(std::vector<PageComponentBarButtonItem> items) {
    navigationBar()->updateLeftBarButtons(std::move(items));
}

void PageComponentView::updateRightBarButtons(std::vector<PageComponentBarButtonItem> items) {
    navigationBar()->updateRightBarButtons(std::move(items));
}

void PageComponentView::updateTitleItem(std::optional<PageComponentTitleItem> item) {
    navigationBar()->updateTitleItem(std::move(item));
}

void PageComponentView::updateForm(double height) {
    // With a markup height of 250 a form reporting 900 stays at 250; with none it becomes 900.
    // Before mounting there is no constraint and the height is dropped.
    if (m_heightConstraint) m_heightConstraint->setConstant(fixedHeight().value_or(height));
}

void PageComponentView::updateReportHeight(double) {
    const auto fixed = fixedHeight();
    // The constraint is inactive here, the content being tied to the bottom edge, so there is
    // nothing to set.
    if (m_isSingleComponent && !fixed) return;
    if (m_heightConstraint) m_heightConstraint->setConstant(fixed.value_or(defaultHeight));
}

void PageComponentView::updateOML(double height) {
    if (m_heightConstraint) m_heightConstraint->setConstant(height);
}

void PageComponentView::refresh() {
    navigationBar()->refresh();
}

void PageComponentView::titleViewSeperator(bool shouldShow) {
    // The bar's setter takes the opposite sense: a separator to show is one not hidden.
    navigationBar()->setSeperatorHidden(!shouldShow);
}

void PageComponentView::executeIframe(const std::vector<RR::OpenUrlTask>& tasks) {
    if (auto delegate = m_delegate.lock()) delegate->executeIframe(tasks);
}

bool PageComponentView::isOnlyOneComponentPresent() const {
    // A host that is gone counts as not having a single component.
    auto delegate = m_delegate.lock();
    return delegate && delegate->isOnlyOneComponentPresent();
}

std::shared_ptr<PageComponentBarButton> PageComponentView::getButton(const PageComponentBarButtonItem& item) {
    return navigationBar()->getButton(item);
}

}  // namespace plexora
