#pragma once
// A plain screen that adopts the loading, message, error and network mixins,
// shown in a key window, with the framework bundle and manual clock in place.

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Reachability/ReachabilityHandler.h"

#include "support/RuntimeFixture.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora::testing {

class StatefulScreen : public ParentViewController,
                       public ContentLoading<StatefulScreen>,
                       public ErrorHandling<StatefulScreen>,
                       public NetworkChangeHandling {
public:
    ~StatefulScreen() override;
    void networkFailureReloadData() override;
    bool showSlowNetworkLabel() override { return slowNetworkAllowed; }
    void networkDidChange(bool isNetworkAvailable) override;
    void reportError(const Base::Error& error, ContentButtonViewController& controller) override;

    bool slowNetworkAllowed = true;
    int reloads = 0;
    int reports = 0;
    // Answers the report button as a screen without its own answer does.
    bool defaultReport = false;
    std::vector<bool> networkChanges;
    // Runs on each reload (a test's load).
    std::function<void(StatefulScreen&)> onReload;
};

class LoadingScreenFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T>
    std::vector<T*> childrenOf() {
        std::vector<T*> found;
        for (const auto& child : screen->children()) {
            if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        }
        return found;
    }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<StatefulScreen> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace plexora::testing
