#include "Form/RichTextEditor/RichTextKeyboardPanelController.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/RichTextEditor/RichTextInputViewParts.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewControllerTransitioning.h"

namespace plexora {

RichTextKeyboardPanelController::RichTextKeyboardPanelController() = default;
RichTextKeyboardPanelController::~RichTextKeyboardPanelController() = default;

const std::shared_ptr<UIKit::UIButton>& RichTextKeyboardPanelController::toggleButton() {
    if (!m_toggleButton) {
        m_toggleButton = makeKeyboardToggleButton();
        m_toggleButton->addTarget(
            std::static_pointer_cast<RichTextKeyboardPanelController>(sharedController()),
            &RichTextKeyboardPanelController::toggle, UIKit::UIControlEvents::touchUpInside);
    }
    return m_toggleButton;
}

const std::shared_ptr<UIKit::UIView>& RichTextKeyboardPanelController::backgroundView() {
    if (!m_backgroundView) m_backgroundView = makeKeyboardPanel();
    return m_backgroundView;
}

void RichTextKeyboardPanelController::toggle() {
    dismiss(true);
}

void RichTextKeyboardPanelController::placePanel(int taps) {
    placeKeyboardPanel(*view(), backgroundView(), taps,
                       Base::weakCallback<RichTextKeyboardPanelController>(
                           weakController(), &RichTextKeyboardPanelController::toggle));
}

void RichTextKeyboardPanelController::configureViewMode() {
    const bool regular = DraggableViewController::modeOf(traitCollection()) == FormViewMode::regular;
    UIKit::NSLayoutConstraint::deactivate(regular ? m_compactConstraints : m_regularConstraints);
    UIKit::NSLayoutConstraint::activate(regular ? m_regularConstraints : m_compactConstraints);
}

void RichTextKeyboardPanelController::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    coordinator.animate(nullptr, Base::weakCallback<RichTextKeyboardPanelController>(
                                     weakController(), [](RichTextKeyboardPanelController& self,
                                                          UIKit::UIViewControllerTransitionCoordinator&) {
                                         self.configureViewMode();
                                     }));
    ParentViewController::viewWillTransition(size, coordinator);
}

}  // namespace plexora
