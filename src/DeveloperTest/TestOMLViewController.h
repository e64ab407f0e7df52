#pragma once
// A development screen that shows one markup panel, read from the sample
// panel description "SamplePanel" in the library's asset bundle, to check
// how the page element views draw it. Nothing in the library opens it.
//
// The markup kit and the page element views are not part of the library
// yet: the step that parses the sample and builds its panel view is a hook
// they install. Until then the screen stays empty after reading the asset.

#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>

namespace Foundation {
class Data;
}
namespace UIKit {
class UIBarButtonItem;
}

namespace plexora {

class TestOMLViewController : public UIKit::UIViewController {
public:
    // Parses the sample's markup into a panel and builds its panel view
    // (images downloaded, no page delegate); null on a parse error.
    using PanelViewBuilder = std::function<std::shared_ptr<UIKit::UIView>(const Foundation::Data& markup)>;
    static void setPanelViewBuilder(PanelViewBuilder builder);
    static const PanelViewBuilder& panelViewBuilder();

    TestOMLViewController();
    ~TestOMLViewController() override;

    void viewDidLoad() override;
    // Dismisses the screen, animated.
    void leftBarButtonAction(UIKit::UIBarButtonItem& sender);
    // Reads the sample, builds the panel view and pins its top and sides.
    void textXML();
};

}  // namespace plexora
