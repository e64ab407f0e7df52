/*
 * Shows one panel built from the bundled sample markup. When the view loads, textXML() reads the
 * asset and passes its data to the installed builder, or to markupPanelView() when none is
 * installed. The builder sits in one static slot shared by all instances, so a replacement must be
 * set before the view loads.
 */
#include "DeveloperTest/TestOMLViewController.h"

#include "Extensions/UIView+Layout.h"

#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "OML/OMLPageViews/PagePanelView.h"

#include "Foundation/Data.h"
#include "OMLKit/NSXMLParser.h"
#include "OMLKit/XMLNode.h"
#include "UIKit/NSDataAsset.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace {

// A function-local static is constructed on first use, so a builder can be installed even during
// another file's static initialisation.
TestOMLViewController::PanelViewBuilder& builderSlot() {
    static TestOMLViewController::PanelViewBuilder builder;
    return builder;
}

}  // namespace

// Setting an empty function brings back the default, markupPanelView().
void TestOMLViewController::setPanelViewBuilder(PanelViewBuilder builder) { builderSlot() = std::move(builder); }

const TestOMLViewController::PanelViewBuilder& TestOMLViewController::panelViewBuilder() { return builderSlot(); }

std::shared_ptr<UIKit::UIView> TestOMLViewController::markupPanelView(const Foundation::Data& markup) {
    auto node = OMLKit::XMLNode::node(markup.toString());
    if (!node) return nullptr;
    auto panel = OMLKit::NSXMLParser::panel(*node);
    if (!panel) return nullptr;
    return PageParentView::make<PagePanelView>(std::move(panel).value(), true, std::weak_ptr<PageDelegate>());
}

TestOMLViewController::TestOMLViewController() = default;

TestOMLViewController::~TestOMLViewController() = default;

void TestOMLViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setTitle("OML Testing");
    auto cancel = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                    UIKit::UIBarButtonItemStyle::plain);
    // The cast back to this class lets its own member function serve as the tap action.
    cancel->setTarget(std::static_pointer_cast<TestOMLViewController>(sharedController()),
                      &TestOMLViewController::leftBarButtonAction);
    navigationItem().setLeftBarButtonItem(cancel);
    textXML();
}

void TestOMLViewController::leftBarButtonAction(UIKit::UIBarButtonItem&) { dismiss(true); }

void TestOMLViewController::textXML() {
    auto asset = UIKit::NSDataAsset::named("SamplePanel", frameworkBundle());
    // A missing asset, like markup that does not parse, leaves the screen without a panel but with
    // its title and cancel button.
    if (!asset) return;
    const auto& builder = panelViewBuilder();
    auto panelView = builder ? builder(asset->data()) : markupPanelView(asset->data());
    if (!panelView) return;
    panelView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    root->addSubview(panelView);
    // These constraints need the panel to be in the root view already. No bottom edge is pinned,
    // so the panel's content has to decide its height.
    activateConstraints({{panelView->topAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->topAnchor())},
                         horizontalEdgesEqual(*panelView, *root)});
}

}  // namespace plexora
