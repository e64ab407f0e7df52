#pragma once
// A development screen that shows one markup panel, read from the sample
// panel description "SamplePanel" in the library's asset bundle, to check
// how the page element views draw it. Nothing in the library opens it.
//
// The page element views build the panel; a test may put its own builder
// in their place.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>

namespace plexora {

class TestOMLViewController : public UIKit::UIViewController {
public:
    // Parses the sample's markup into a panel and builds its panel view
    // (images downloaded, no page delegate); null on a parse error.
    using PanelViewBuilder = std::function<std::shared_ptr<UIKit::UIView>(const Foundation::Data& markup)>;
    static void setPanelViewBuilder(PanelViewBuilder builder);
    static const PanelViewBuilder& panelViewBuilder();
    // The page element views' panel for the markup; null when it does not
    // parse.
    static std::shared_ptr<UIKit::UIView> markupPanelView(const Foundation::Data& markup);

    TestOMLViewController();
    ~TestOMLViewController() override;

    void viewDidLoad() override;
    // Dismisses the screen, animated.
    void leftBarButtonAction(UIKit::UIBarButtonItem& sender);
    // Reads the sample, builds the panel view and pins its top and sides.
    void textXML();
};

}  // namespace plexora
