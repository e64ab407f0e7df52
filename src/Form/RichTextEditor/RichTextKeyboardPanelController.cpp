#include "Form/RichTextEditor/RichTextKeyboardPanelController.h"

#include "Form/RichTextEditor/RichTextInputViewParts.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIView.h"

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

}  // namespace plexora
