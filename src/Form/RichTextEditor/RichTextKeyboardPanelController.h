#pragma once
// The base of the editor's keyboard-sized panels: the panel at the bottom of
// the screen, its toggle, closing on the toggle or a tap above the panel, and
// the switch between the compact and the regular layout.

#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"

#include <memory>
#include <vector>

namespace plexora {

class RichTextKeyboardPanelController : public ParentViewController {
public:
    RichTextKeyboardPanelController();
    ~RichTextKeyboardPanelController() override;

    // Added to the panel by the screen, over its content.
    const std::shared_ptr<UIKit::UIButton>& toggleButton();
    const std::shared_ptr<UIKit::UIView>& backgroundView();

    // Closes the panel.
    void toggle();

    // The layout follows the width class through a rotation.
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

protected:
    // The cover, with `taps` tap recognisers that close the panel, then the panel.
    void placePanel(int taps);
    // Takes the layout of the screen's width class.
    virtual void configureViewMode();

    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_compactConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_regularConstraints;

private:
    std::shared_ptr<UIKit::UIButton> m_toggleButton;
    std::shared_ptr<UIKit::UIView> m_backgroundView;
};

}  // namespace plexora
