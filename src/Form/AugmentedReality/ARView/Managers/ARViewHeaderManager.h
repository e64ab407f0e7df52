#pragma once
// The controls floating over the AR viewer: close at the top left, the
// object / AR switch at the top centre, expand, collapse and done at the
// top right, and rescan at the bottom right of the content. The data source
// says which show and hears every tap.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <vector>

namespace plexora {

class ARViewButton;
class ARViewDataSource;
class ModernSegmentControl;

class ARViewHeaderManager : public std::enable_shared_from_this<ARViewHeaderManager> {
public:
    ARViewHeaderManager();
    ~ARViewHeaderManager();

    void configure(std::weak_ptr<ARViewDataSource> dataSource,
                   std::weak_ptr<UIKit::UIViewController> viewController);
    const std::vector<ARViewNavigationButton>& navigationButtons() const { return m_navigationButtons; }
    // Lays the controls out again from the list.
    void setNavigationButtons(std::vector<ARViewNavigationButton> buttons);
    void configureButtons();

    ModernSegmentControl& viewSegment();
    UIKit::UIStackView& rightButtonStackView();
    UIKit::UIStackView& leftButtonStackView();
    ARViewButton& button(ARViewNavigationButton type);

    void tapped(UIKit::UIControl& sender);
    void viewSegmentChanged(UIKit::UIControl& sender);

private:
    std::weak_ptr<ARViewDataSource> m_dataSource;
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::vector<ARViewNavigationButton> m_navigationButtons;
    std::shared_ptr<ModernSegmentControl> m_viewSegment;
    std::shared_ptr<UIKit::UIStackView> m_rightButtonStackView;
    std::shared_ptr<UIKit::UIStackView> m_leftButtonStackView;
    std::shared_ptr<ARViewButton> m_buttons[6];
};

}  // namespace plexora
