#include "Html/PageComponentView.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIView+Layout.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/PercentEncoding.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIViewController.h"

namespace plexora {

PageComponentDelegate::~PageComponentDelegate() = default;

namespace {

// The component's query as embed parameters: "+" is a space in the decoded
// text and "%20" in the kept one; a query that cannot be decoded gives none.
OMLKit::EmbedProperties embedPropertiesOf(const std::optional<std::string>& queryString) {
    if (!queryString) return OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{});
    std::string encoded;
    for (char c : *queryString) {
        if (c == '+')
            encoded += "%20";
        else
            encoded += c;
    }
    auto decoded = Foundation::Strings::removingPercentEncoding(encoded);
    if (!decoded) return OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{});
    RIRavaRodidirov::printOnDebug("Embed parameters: " + *decoded);
    return OMLKit::EmbedProperties(std::move(*decoded), std::move(encoded));
}

}  // namespace

PageComponentView::PageComponentView(RIRavaRodidirov::ComponentInfo componentInfo,
                                     std::weak_ptr<PageComponentDelegate> delegate,
                                     std::weak_ptr<URLRouterProtocol> parentRouterProtocol,
                                     std::optional<double> componentHeightProperty, long tag)
    : m_componentInfo(std::move(componentInfo)),
      m_embedProperties(embedPropertiesOf(m_componentInfo.queryString)),
      m_delegate(std::move(delegate)),
      m_parentRouter(std::move(parentRouterProtocol)),
      m_componentHeightProperty(componentHeightProperty) {
    setTag(tag);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    m_heightConstraint =
        heightAnchor().constraintEqualToConstant(m_componentHeightProperty.value_or(defaultHeight));
    m_heightConstraint->setActive(true);
}

PageComponentView::~PageComponentView() {
    if (m_controller) {
        m_controller->willMove(nullptr);
        m_controller->removeFromParent();
    }
}

void PageComponentView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    if (superview() && !m_loadStarted) load();
}

void PageComponentView::load() {
    m_loadStarted = true;
    std::weak_ptr<UIView> weakSelf = sharedView();
    SectionListUtil::rawComponent(m_componentInfo, nullptr, m_componentInfo.environmentInfo)
        .tap(Dispatch::DispatchQueue::main(),
             Base::weakCallback<PageComponentView>(weakSelf, [](PageComponentView& self, const auto& result) {
                 if (result && result.value()) {
                     self.render(result.value()->first);
                 } else {
                     self.finish();
                 }
             }));
}

void PageComponentView::render(RIRavaRodidirov::Component component) {
    component.setEnvironmentInfo(m_componentInfo.environmentInfo);
    if (m_componentInfo.recordEditInfo)
        return renderRecordEdit(std::move(component), *m_componentInfo.recordEditInfo);
    auto self = std::static_pointer_cast<PageComponentView>(sharedView());
    auto controller = SectionListUtil::pageComponentController(
        component, std::nullopt, m_embedProperties, Foundation::AnyObject(self), self, m_parentRouter.lock());
    const bool mounted = controller && show(controller);
    // A mounted form says itself when it has loaded (formLoaded).
    if (!mounted || component.type() != RIRavaRodidirov::ComponentType::form) finish();
}

// The record's edit form, as a report's edit action opens it, in the page.
void PageComponentView::renderRecordEdit(RIRavaRodidirov::Component component,
                                         const RIRavaRodidirov::RecordInfo& record) {
    const auto old = component.openUrlInfo();
    component.setOpenUrlInfo(RIRavaRodidirov::ComponentOpenUrlInfo(
        std::nullopt, old ? old->recordInfo : std::nullopt, old ? old->nextUrltask : std::nullopt,
        old ? old->encodedQueryString : std::nullopt, false));
    auto self = std::static_pointer_cast<PageComponentView>(sharedView());
    FormModuleArguments arguments;
    arguments.component = std::move(component);
    arguments.accessType = RIRavaRodidirov::FormAccessType::editRecord;
    arguments.forceDismissalOnSubmit = false;
    arguments.embedProperties = m_embedProperties;
    arguments.viewLinkName = record.reportLinkName;
    arguments.recordLinkId = record.recordID;
    arguments.mode = FormUIMode::compact;
    arguments.delegate = std::static_pointer_cast<FormModuleDelegate>(self);
    arguments.componentUIDelegate = std::static_pointer_cast<ComponentUIDelegate>(self);
    auto controller = ModuleRegistry::build(ScreenModule::form, arguments);
    finish();
    if (controller) show(controller);
}

bool PageComponentView::show(const std::shared_ptr<UIKit::UIViewController>& controller) {
    auto delegate = m_delegate.lock();
    auto parent = delegate ? delegate->parentController() : nullptr;
    if (!parent) return false;
    m_controller = controller;
    parent->addChild(controller);
    const auto& content = controller->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(content);
    fillSuperView(*content);
    controller->didMove(parent.get());
    return true;
}

void PageComponentView::formLoaded(const Base::Error&) {
    finish();
}

void PageComponentView::updateForm(double height) {
    m_heightConstraint->setConstant(m_componentHeightProperty.value_or(height));
}

bool PageComponentView::isOnlyOneComponentPresent() const {
    auto delegate = m_delegate.lock();
    return delegate && delegate->isOnlyOneComponentPresent();
}

void PageComponentView::finish() {
    if (m_reported) return;
    m_reported = true;
    if (auto delegate = m_delegate.lock()) delegate->didFinishLoad(*this);
}

}  // namespace plexora
