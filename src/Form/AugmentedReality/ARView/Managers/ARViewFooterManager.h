#pragma once
// The tool bar along the bottom of the AR viewer: the model's name, then
// undo and redo of tag changes, the reset of the 3D view and the help
// button that opens the help card above the bar. It slides out of sight
// when there is nothing to show.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"

#include "UIKit/Forward.h"
#include "UIKit/NSLayoutConstraint.h"

#include <memory>
#include <vector>

namespace plexora {

class ARHelpView;
class ARViewDataSource;
class CustomToolBarView;

class ARViewFooterManager : public std::enable_shared_from_this<ARViewFooterManager> {
public:
    ARViewFooterManager();
    ~ARViewFooterManager();

    void configure(std::weak_ptr<ARViewDataSource> dataSource,
                   std::weak_ptr<UIKit::UIViewController> viewController);
    const std::vector<ARViewFooterButton>& footerButtons() const { return m_footerButtons; }
    void setFooterButtons(std::vector<ARViewFooterButton> buttons);
    void configureButtons();

    ARHelpView& helpView();
    CustomToolBarView& toolBarView() { return *m_toolBarView; }
    bool isShown() const { return m_showConstraint && m_showConstraint->isActive(); }

    void undo();
    void redo();
    void reset();
    void help();

private:
    void show(bool animated);
    void hide(bool animated);

    std::weak_ptr<ARViewDataSource> m_dataSource;
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::vector<ARViewFooterButton> m_footerButtons;
    UIKit::NSLayoutConstraint::Pointer m_showConstraint;
    UIKit::NSLayoutConstraint::Pointer m_hideConstraint;
    std::shared_ptr<ARHelpView> m_helpView;
    std::shared_ptr<CustomToolBarView> m_toolBarView;
};

}  // namespace plexora
