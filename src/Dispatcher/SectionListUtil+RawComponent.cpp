/*
 * Turns a component known only by its link names into a full component paired with the section
 * list it was looked up in. rawComponent searches the cached list first and otherwise goes to the
 * server: for the whole list when none is cached, or for the single component when a list is at
 * hand but lacks it. Both routes match through getRawComponent, which uses the predicted type to
 * decide where to look. fullComponentInfo does the same lookup from the cache alone and answers at
 * once.
 */
#include "Dispatcher/SectionListUtil.h"

#include "Dispatcher/OpenUrlManagerProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "RIRavaRodidirov/Internal/Text.h"
#include "RIRavaRodidirov/Services.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using RIRavaRodidirov::Application;
using RIRavaRodidirov::Component;
using RIRavaRodidirov::ComponentInfo;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::PredictedComponentType;
using RIRavaRodidirov::SectionList;
using Resolver = Promises::Resolver<RawComponentResult>;

namespace {

// Compared with a section's link name exactly, case included, so it must equal what the list
// carries.
constexpr const char* kApprovalSection = "Approval Tasks";

Application lookupApplication(const ComponentInfo& info) {
    return Application::minimal(info.appOwner, info.applinkName);
}

// The first visible component of the first section that is not hidden and
// shows one.
std::optional<Component> initialVisibleComponent(const SectionList& list) {
    for (const auto& section : list.sections()) {
        if (section.isHidden) continue;
        for (const auto& component : section.components) {
            if (component.isVisible()) return component;
        }
    }
    return std::nullopt;
}

std::optional<Component> approvalComponent(const SectionList& list, const std::string& name) {
    const auto& sections = list.sections();
    auto section = std::find_if(sections.begin(), sections.end(),
                                [](const auto& s) { return s.sectionLinkName == kApprovalSection; });
    if (section == sections.end()) return std::nullopt;
    // Only the requested name is lowercased; link names in the list are compared as they stand.
    // "Pending" and "KQ_PENDING" therefore both look for a component named exactly kq_pending.
    const std::string lowered = RIRavaRodidirov::internal::lowercasedASCII(name);
    const auto& components = section->components;
    if (lowered == "pending" || lowered == "kq_pending") {
        auto found = std::find_if(components.begin(), components.end(),
                                  [](const Component& c) { return c.linkName() == "kq_pending"; });
        if (found != components.end()) return *found;
    } else if (lowered == "completed" || lowered == "kq_completed") {
        // Searches from the back, so among several kq_completed entries the last one wins, whereas
        // the pending branch takes the first.
        auto found = std::find_if(components.rbegin(), components.rend(),
                                  [](const Component& c) { return c.linkName() == "kq_completed"; });
        if (found != components.rend()) return *found;
    }
    return std::nullopt;
}

// Picks the first visible component of the named section without testing whether that section is
// hidden. A missing section, or one with nothing visible, falls back to the first visible
// component of the whole list, so an unknown name can still give a result.
std::optional<Component> sectionComponent(const SectionList& list, const std::string& sectionLinkName) {
    const auto& sections = list.sections();
    auto section = std::find_if(sections.begin(), sections.end(),
                                [&](const auto& s) { return s.sectionLinkName == sectionLinkName; });
    if (section != sections.end()) {
        for (const auto& component : section->components) {
            if (component.isVisible()) return component;
        }
    }
    return initialVisibleComponent(list);
}

// The result is a raw pointer into the object keepAlive owns, so the caller has to hold keepAlive
// for as long as it uses the pointer. A null manager, or a screen that does not implement the
// loading protocol, gives null, and callers then go on without a loader.
ActionLoadingProtocol* loadingScreen(const std::shared_ptr<OpenUrlManagerProtocol>& manager,
                                     std::shared_ptr<UIKit::UIViewController>& keepAlive) {
    keepAlive = manager ? manager->viewController() : nullptr;
    return dynamic_cast<ActionLoadingProtocol*>(keepAlive.get());
}

// The component is not in the list: ask the server for it by link name.
void fetchMissingComponent(const ComponentInfo& info, const SectionList& list,
                           const std::shared_ptr<OpenUrlManagerProtocol>& manager,
                           const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                           const Resolver& resolver) {
    // The captures are copies because the caller may have returned, and its list gone, before this
    // block runs.
    Dispatch::DispatchQueue::main().async([info, list, manager, environmentInfo, resolver] {
        std::shared_ptr<UIKit::UIViewController> screen;
        if (auto* loading = loadingScreen(manager, screen)) loading->showActionLoader();
        const Application application = lookupApplication(info);
        RIRavaRodidirov::KQAPIService::shared().fetchComponents(
            application, {info.componentLinkName}, environmentInfo,
            [info, list, manager, application, resolver](RIRavaRodidirov::Result<std::vector<Component>> result) {
                std::shared_ptr<UIKit::UIViewController> shown;
                // The screen is asked for again instead of being captured, and the loader is
                // hidden before the result is examined, so failures and empty answers hide it too.
                if (auto* loading = loadingScreen(manager, shown)) loading->hideActionLoader(true);
                if (!result.hasValue()) {
                    resolver.reject(result.error());
                    return;
                }
                const auto& components = result.value();
                if (components.empty()) {
                    resolver.fulfill(std::nullopt);
                    return;
                }
                // Takes the first component of the answer. The list paired with it is the one
                // already searched without success, passed on unchanged.
                Component found(components.front(), SectionListUtil::getOpenURLInfo(info, application));
                resolver.fulfill(RawComponentResult(std::in_place, std::move(found), list));
            });
    });
}

// Out of line: inlined into the completion, GCC 12 misreads the result's
// variant as uninitialised.
[[gnu::noinline]] void resolveInFetchedList(const RIRavaRodidirov::Result<SectionList>& result,
                                            const ComponentInfo& componentInfo,
                                            const std::shared_ptr<OpenUrlManagerProtocol>& manager,
                                            const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                                            const Resolver& resolver) {
    if (!result.hasValue()) {
        resolver.reject(result.error());
        return;
    }
    const SectionList& list = result.value();
    // With true, a miss yields none instead of a made-up component, which is what lets the lookup
    // go on to the server below.
    if (auto found = SectionListUtil::getRawComponent(list, componentInfo, true)) {
        resolver.fulfill(RawComponentResult(std::in_place, *found, list));
        return;
    }
    fetchMissingComponent(componentInfo, list, manager, environmentInfo, resolver);
}

}  // namespace

// Tries the rule of the predicted type first, then an exact link-name match over the entire list,
// hidden sections and components included; the first match in list order wins. With isFromCache
// set, a miss ends there; otherwise a form, report or page is made up from the names alone.
std::optional<Component> SectionListUtil::getRawComponent(const SectionList& sectionList, const ComponentInfo& info,
                                                          bool isFromCache) {
    const Application application = lookupApplication(info);
    const auto openUrlInfo = getOpenURLInfo(info, application);
    if (info.predictedComponentType == PredictedComponentType::approval) {
        // Answered as listed, with its own open-URL info.
        if (auto approval = approvalComponent(sectionList, info.componentLinkName)) return approval;
    } else if (info.predictedComponentType == PredictedComponentType::section) {
        if (auto first = sectionComponent(sectionList, info.componentLinkName)) return Component(*first, openUrlInfo);
    }
    for (const auto& section : sectionList.sections()) {
        for (const auto& component : section.components) {
            if (component.linkName() == info.componentLinkName) return Component(component, openUrlInfo);
        }
    }
    if (isFromCache) return std::nullopt;

    std::optional<ComponentType> madeUpType;
    switch (info.predictedComponentType) {
        case PredictedComponentType::form: madeUpType = ComponentType::form; break;
        case PredictedComponentType::report: madeUpType = ComponentType::report; break;
        case PredictedComponentType::page: madeUpType = ComponentType::page; break;
        case PredictedComponentType::approval: return approvalComponent(sectionList, info.componentLinkName);
        case PredictedComponentType::section:
        case PredictedComponentType::unknown: return std::nullopt;
    }
    // A predicted report named Sales that the list lacks becomes a report component with Sales in
    // both name arguments. madeUpType is set whenever control gets here, since the approval,
    // section and unknown cases return inside the switch.
    Component madeUp(application, info.componentLinkName, info.componentLinkName, *madeUpType, false,
                     RIRavaRodidirov::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    return Component(madeUp, openUrlInfo);
}

// The promise settles with a component and its list, with none when the server's answer is empty,
// or with a rejection carrying the request's error. A cache hit returns an already fulfilled
// promise and sends no request.
Promises::Promise<RawComponentResult> SectionListUtil::rawComponent(
    const ComponentInfo& componentInfo, const std::shared_ptr<OpenUrlManagerProtocol>& openURLMangerProtocol,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    const Application application = lookupApplication(componentInfo);
    if (auto cached = RIRavaRodidirov::KQCacheService::shared().fetchSectionListFromCache(application, environmentInfo)) {
        if (auto found = getRawComponent(*cached, componentInfo, true)) {
            return Promises::Promise<RawComponentResult>::value(RawComponentResult(std::in_place, *found, *cached));
        }
        auto pending = Promises::Promise<RawComponentResult>::pending();
        fetchMissingComponent(componentInfo, *cached, openURLMangerProtocol, environmentInfo, pending.resolver);
        return pending.promise;
    }
    auto pending = Promises::Promise<RawComponentResult>::pending();
    Dispatch::DispatchQueue::main().async([componentInfo, application, openURLMangerProtocol, environmentInfo,
                                           resolver = pending.resolver] {
        RIRavaRodidirov::KQAPIService::shared().fetchSectionList(
            application, environmentInfo,
            [componentInfo, openURLMangerProtocol, environmentInfo, resolver](RIRavaRodidirov::Result<SectionList> result) {
                resolveInFetchedList(result, componentInfo, openURLMangerProtocol, environmentInfo, resolver);
            },
            true);
    });
    return pending.promise;
}

// The outer optional is empty when no list is cached; the inner one is empty when the list is
// there but lacks the component. No request is sent in either case.
std::optional<std::pair<std::optional<Component>, SectionList>> SectionListUtil::fullComponentInfo(
    const ComponentInfo& componentInfo, const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    const Application application = lookupApplication(componentInfo);
    auto cached = RIRavaRodidirov::KQCacheService::shared().fetchSectionListFromCache(application, environmentInfo);
    if (!cached) return std::nullopt;
    auto found = getRawComponent(*cached, componentInfo, true);
    // The lookup has to come before this line, because the cached list is moved from here.
    return std::pair<std::optional<Component>, SectionList>(std::move(found), std::move(*cached));
}

}  // namespace plexora
