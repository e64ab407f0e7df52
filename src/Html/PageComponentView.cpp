#include "Html/PageComponentView.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIView+Layout.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/SectionList.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIViewController.h"

namespace plexora {

PageComponentDelegate::~PageComponentDelegate() = default;

PageComponentView::PageComponentView(RIRavaRodidirov::ComponentInfo componentInfo,
                                     std::weak_ptr<PageComponentDelegate> delegate,
                                     std::weak_ptr<URLRouterProtocol> parentRouterProtocol,
                                     std::optional<double> componentHeightProperty, long tag)
    : m_componentInfo(std::move(componentInfo)),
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
                     auto controller = SectionListUtil::pageComponentController(
                         result.value()->first, std::nullopt, std::nullopt, Foundation::AnyObject(), nullptr,
                         self.m_parentRouter.lock());
                     if (controller) self.show(controller);
                 }
                 self.finish();
             }));
}

void PageComponentView::show(const std::shared_ptr<UIKit::UIViewController>& controller) {
    auto delegate = m_delegate.lock();
    auto parent = delegate ? delegate->parentController() : nullptr;
    if (!parent) return;
    m_controller = controller;
    parent->addChild(controller);
    const auto& content = controller->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(content);
    fillSuperView(*content);
    controller->didMove(parent.get());
}

void PageComponentView::finish() {
    if (m_reported) return;
    m_reported = true;
    if (auto delegate = m_delegate.lock()) delegate->didFinishLoad(*this);
}

}  // namespace plexora
