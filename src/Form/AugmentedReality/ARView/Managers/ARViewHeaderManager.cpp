#include "Form/AugmentedReality/ARView/Managers/ARViewHeaderManager.h"

#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Views/ARViewButton.h"
#include "Form/AugmentedReality/ARView/Views/ModernSegmentControl.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ARViewHeaderManager::ARViewHeaderManager() = default;
ARViewHeaderManager::~ARViewHeaderManager() = default;

namespace {
std::shared_ptr<UIKit::UIStackView> makeHeaderStack() {
    auto stack = UIKit::UIView::make<UIKit::UIStackView>();
    stack->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    stack->setSpacing(15);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    return stack;
}
}  // namespace

UIKit::UIStackView& ARViewHeaderManager::rightButtonStackView() {
    if (!m_rightButtonStackView) m_rightButtonStackView = makeHeaderStack();
    return *m_rightButtonStackView;
}

UIKit::UIStackView& ARViewHeaderManager::leftButtonStackView() {
    if (!m_leftButtonStackView) m_leftButtonStackView = makeHeaderStack();
    return *m_leftButtonStackView;
}

ModernSegmentControl& ARViewHeaderManager::viewSegment() {
    if (!m_viewSegment) {
        m_viewSegment = UIKit::UIView::make<ModernSegmentControl>();
        m_viewSegment->setItems({KQLocalizedString("ar.segment.object"), KQLocalizedString("ar.segment.ar")});
        m_viewSegment->addTarget(shared_from_this(), &ARViewHeaderManager::viewSegmentChanged,
                                 UIKit::UIControlEvents::valueChanged);
        m_viewSegment->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_viewSegment;
}

ARViewButton& ARViewHeaderManager::button(ARViewNavigationButton type) {
    auto& slot = m_buttons[size_t(type)];
    if (!slot) {
        slot = UIKit::UIView::make<ARViewButton>(type);
        slot->addTarget(shared_from_this(), &ARViewHeaderManager::tapped,
                        UIKit::UIControlEvents::touchUpInside);
        // The close button only ever sits in a stack.
        if (type != ARViewNavigationButton::close) slot->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *slot;
}

void ARViewHeaderManager::configure(std::weak_ptr<ARViewDataSource> dataSource,
                                    std::weak_ptr<UIKit::UIViewController> viewController) {
    m_dataSource = std::move(dataSource);
    m_viewController = std::move(viewController);
    auto controller = m_viewController.lock();
    auto source = m_dataSource.lock();
    if (!controller || !source) return;
    auto& view = *controller->view();
    const auto safe = view.safeAreaLayoutGuide();
    auto& left = leftButtonStackView();
    auto& right = rightButtonStackView();
    view.addSubview(left.sharedView());
    view.addSubview(right.sharedView());
    NSLayoutConstraint::activate({left.leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 15),
                                  left.topAnchor().constraintEqualTo(safe->topAnchor(), 20),
                                  right.trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -15),
                                  right.topAnchor().constraintEqualTo(safe->topAnchor(), 20)});
    auto& segment = viewSegment();
    view.addSubview(segment.sharedView());
    NSLayoutConstraint::activate(
        {segment.centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
         segment.topAnchor().constraintEqualTo(safe->topAnchor(), 20),
         segment.leadingAnchor().constraintGreaterThanOrEqualTo(left.trailingAnchor(), 5),
         segment.trailingAnchor().constraintLessThanOrEqualTo(right.leadingAnchor(), -5)});
    auto& scan = button(ARViewNavigationButton::scan);
    view.addSubview(scan.sharedView());
    NSLayoutConstraint::activate(
        {scan.trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -15),
         scan.bottomAnchor().constraintEqualTo(source->containerGuide().bottomAnchor(), -15)});
    segment.setHidden(true);
    scan.setHidden(true);
    configureButtons();
}

void ARViewHeaderManager::setNavigationButtons(std::vector<ARViewNavigationButton> buttons) {
    m_navigationButtons = std::move(buttons);
    configureButtons();
}

void ARViewHeaderManager::configureButtons() {
    viewSegment().setHidden(true);
    button(ARViewNavigationButton::scan).setHidden(true);
    for (auto* stack : {&rightButtonStackView(), &leftButtonStackView()}) {
        auto arranged = stack->arrangedSubviews();
        for (auto& view : arranged) {
            stack->removeArrangedSubview(view.get());
            view->removeFromSuperview();
        }
    }
    for (const auto type : m_navigationButtons) {
        switch (type) {
            case ARViewNavigationButton::close:
                leftButtonStackView().addArrangedSubview(button(type).sharedView());
                break;
            case ARViewNavigationButton::viewSegment:
                if (auto source = m_dataSource.lock()) {
                    const long index = source->visual() == ARVisual::ar ? 1 : 0;
                    if (viewSegment().selectedIndex() != index) viewSegment().select(index, false);
                }
                viewSegment().setHidden(false);
                break;
            case ARViewNavigationButton::scan:
                button(type).setHidden(false);
                break;
            case ARViewNavigationButton::expand:
            case ARViewNavigationButton::collapse:
            case ARViewNavigationButton::done:
                rightButtonStackView().addArrangedSubview(button(type).sharedView());
                break;
        }
    }
}

void ARViewHeaderManager::tapped(UIKit::UIControl& sender) {
    auto source = m_dataSource.lock();
    auto* pressed = dynamic_cast<ARViewButton*>(&sender);
    if (source && pressed) source->tapped(*pressed);
}

void ARViewHeaderManager::viewSegmentChanged(UIKit::UIControl& sender) {
    auto source = m_dataSource.lock();
    auto* segment = dynamic_cast<ModernSegmentControl*>(&sender);
    if (source && segment) source->viewSegmentChanged(*segment);
}

}  // namespace plexora
