/*
 * Records what the mixins ask of a test screen, passing network changes on to the base handler and
 * error reports only on request, and shows that screen in a driver with the settings and bundle
 * root already set.
 */
#include "BuildPaths.h"
#include "LoadingScreenFixture.h"

#include "Foundation/Bundle.h"

namespace plexora::testing {

StatefulScreen::~StatefulScreen() = default;

void StatefulScreen::networkFailureReloadData() {
    ++reloads;
    if (onReload) onReload(*this);
}

void StatefulScreen::networkDidChange(bool isNetworkAvailable) {
    networkChanges.push_back(isNetworkAvailable);
    NetworkChangeHandling::networkDidChange(isNetworkAvailable);
}

void StatefulScreen::reportError(const Base::Error& error, ContentButtonViewController& controller) {
    ++reports;
    if (defaultReport) ErrorHandlingProtocol::reportError(error, controller);
}

void LoadingScreenFixture::SetUp() {
    RuntimeFixture::SetUp();
    settings.emplace();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    screen = UIKit::UIViewController::make<StatefulScreen>();
    driver = std::make_unique<UIKit::TestDriver>(screen);
    driver->pump();
}

void LoadingScreenFixture::TearDown() {
    // The driver and the screen go before the settings they were created under.
    driver.reset();
    screen.reset();
    settings.reset();
    RuntimeFixture::TearDown();
}

}  // namespace plexora::testing
