#include "DeveloperTest/TestOMLViewController.h"

#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/NSDataAsset.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace {

TestOMLViewController::PanelViewBuilder& builderSlot() {
    static TestOMLViewController::PanelViewBuilder builder;
    return builder;
}

}  // namespace

void TestOMLViewController::setPanelViewBuilder(PanelViewBuilder builder) { builderSlot() = std::move(builder); }

const TestOMLViewController::PanelViewBuilder& TestOMLViewController::panelViewBuilder() { return builderSlot(); }

TestOMLViewController::TestOMLViewController() = default;

TestOMLViewController::~TestOMLViewController() = default;

void TestOMLViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setTitle("OML Testing");
    auto cancel = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                    UIKit::UIBarButtonItemStyle::plain);
    cancel->setTarget(std::static_pointer_cast<TestOMLViewController>(sharedController()),
                      &TestOMLViewController::leftBarButtonAction);
    navigationItem().setLeftBarButtonItem(cancel);
    textXML();
}

void TestOMLViewController::leftBarButtonAction(UIKit::UIBarButtonItem&) { dismiss(true); }

void TestOMLViewController::textXML() {
    auto asset = UIKit::NSDataAsset::named("SamplePanel", frameworkBundle());
    if (!asset) return;
    const auto& builder = panelViewBuilder();
    if (!builder) return;
    auto panelView = builder(asset->data());
    if (!panelView) return;
    panelView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = view();
    root->addSubview(panelView);
    UIKit::NSLayoutConstraint::activate({
        panelView->topAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->topAnchor()),
        panelView->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        panelView->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
    });
}

}  // namespace plexora
