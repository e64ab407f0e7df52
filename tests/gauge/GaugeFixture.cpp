/*
 * Puts a GaugeView on a test screen and gives tests ways to tap it and read its pop-up. SetUp
 * prepares settings and the resource bundle, show() builds screen, driver and gauge, and TearDown
 * undoes this in reverse. tapAt() and popUpText() need an earlier show(), which sets the members
 * they use.
 */
#include "BuildPaths.h"
#include "GaugeFixture.h"

#include "Gauge/GaugeView.h"
#include "Gauge/PopUpViewGauge.h"

#include "Foundation/Bundle.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

std::string gaugeJson(const nlohmann::json& members) { return members.dump(); }

void GaugeFixture::SetUp() {
    RuntimeFixture::SetUp();
    m_settings.emplace();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
}

void GaugeFixture::TearDown() {
    // The gauge and its constraint go before the driver and screen that host them, and the base
    // class is torn down last because it was set up first.
    widthConstraint.reset();
    gauge.reset();
    driver.reset();
    screen.reset();
    UIKit::UIApplication::shared().resetForTesting();
    m_settings.reset();
    RuntimeFixture::TearDown();
}

std::shared_ptr<plexora::GaugeView> GaugeFixture::show(const std::string& json, UIKit::CGFloat width,
                                                       std::shared_ptr<plexora::GaugeViewDelegate> delegate) {
    screen = std::make_shared<UIKit::UIViewController>();
    driver = std::make_unique<UIKit::TestDriver>(screen);
    gauge = UIKit::UIView::make<plexora::GaugeView>(json, false, std::move(delegate));
    // Otherwise constraints made from the view's frame would conflict with the ones activated
    // below.
    gauge->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& root = screen->view();
    root->addSubview(gauge);
    widthConstraint = gauge->widthAnchor().constraintEqualToConstant(width);
    UIKit::NSLayoutConstraint::activate({
        gauge->topAnchor().constraintEqualTo(root->topAnchor(), 100),
        gauge->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        widthConstraint,
    });
    driver->pump();
    return gauge;
}

void GaugeFixture::tapAt(UIKit::CGPoint point) {
    driver->window()->tap(gauge->convert(point, driver->window().get()));
    driver->pump();
}

std::optional<std::string> GaugeFixture::popUpText() {
    const auto& popUp = gauge->currentValuePopUpView();
    // A pop-up counts as shown only when it is a direct child of the gauge and not hidden.
    if (popUp->superview() != gauge.get() || popUp->isHidden()) return std::nullopt;
    return popUp->displayLabel()->text();
}
