#pragma once
// A page that records what the embedded and rich elements ask of it, an
// application list the core library answers from its cache, and recording
// stand-ins for the form and report screens.

#include "OML/PageDelegate.h"

#include "Placeholder/ModuleRegistry.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Services.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plexora::embeddedtests {

// The AR data a page's viewers get: the sets it is given, nothing else.
class ARSetsAnswer final : public ARViewerProtocol {
public:
    std::optional<RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>>> arSets;

    void getARSetDetails(
        const std::string&,
        RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::ARSet>> completion) override {
        if (arSets && completion) completion(*arSets);
    }
};

class ElementPage final : public PageDelegate {
public:
    std::set<std::string> related;
    std::optional<RIRavaRodidirov::Component> component;
    std::shared_ptr<UIKit::UIViewController> parent = UIKit::UIViewController::make();
    int loadedElements = 0;
    std::vector<std::string> submitted;
    std::vector<std::string> charts;
    std::vector<WidgetNavigationalProperties> navigations;
    std::vector<std::string> alerts;
    std::vector<std::function<void()>> alertCompletions;
    // The AR sets the page answers, and its viewer to activate.
    std::shared_ptr<ARSetsAnswer> arData = std::make_shared<ARSetsAnswer>();
    std::optional<std::string> viewerToActivate;

    const RIRavaRodidirov::Component* pageComponent() const override {
        return component ? &*component : nullptr;
    }
    std::shared_ptr<URLRouterProtocol> pageRouter() const override { return nullptr; }
    std::optional<std::string> htmlAssetsLoadingURL() const override { return std::nullopt; }
    std::shared_ptr<UIKit::UIViewController> parentController() override { return parent; }
    void addHTMLViewController(std::shared_ptr<HtmlPageViewController>) override {}
    void loadingCompletedInHTMLViewController() override {}
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
    std::vector<RIRavaRodidirov::OpenUrlTask> executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override {
        return tasks;
    }
    bool hasRelationship(const std::string& id) const override { return related.contains(id); }
    void didFinishLoad(PageComponentView&) override { ++loadedElements; }
    void didSubmitComponent(const RIRavaRodidirov::ComponentInfo& info) override {
        submitted.push_back(info.componentLinkName);
    }
    void showChartDetail(const std::string& dataString) override { charts.push_back(dataString); }
    std::shared_ptr<ARViewerProtocol> arViewerData() const override { return arData; }
    std::optional<std::string> idOfARViewerToActivate() const override { return viewerToActivate; }
    void executeParentNavigation(const WidgetNavigationalProperties& properties) override {
        navigations.push_back(properties);
    }
    void showJsAlert(const std::string& message, std::function<void()> completion) override {
        alerts.push_back(message);
        alertCompletions.push_back(std::move(completion));
    }
};

// The application "jane/crm" with its components, answered from the cache.
class CachedApplication final : public RIRavaRodidirov::KQCacheService {
public:
    explicit CachedApplication(std::vector<RIRavaRodidirov::Component> components);
    std::optional<RIRavaRodidirov::SectionList> fetchSectionListFromCache(
        const RIRavaRodidirov::ApplicationProtocol& application,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;

    std::vector<RIRavaRodidirov::Component> components;
};

RIRavaRodidirov::Component crmComponent(const std::string& linkName, RIRavaRodidirov::ComponentType type);

// The form and report screens stand in as recording placeholders.
class RecordingScreens {
public:
    RecordingScreens();
    ~RecordingScreens();

private:
    ModuleRegistry::ScopedBuilder m_form{ScreenModule::form};
    ModuleRegistry::ScopedBuilder m_report{ScreenModule::report};
};

}  // namespace plexora::embeddedtests
