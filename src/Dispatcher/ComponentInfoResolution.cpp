/*
 * Converts between live components and descriptors made of link names. componentInfo() flattens a
 * component into a descriptor; component() goes the other way, first building a minimal component
 * and then preferring the one in the cached section list. The second direction also has a side
 * effect: a cached list sets the shared FontManager's current font.
 */
#include "Dispatcher/ComponentInfoResolution.h"

#include "Dispatcher/SectionListUtil.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/Services.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

RR::ComponentInfo componentInfo(const RR::ComponentProtocol& component) {
    const auto openUrlInfo = component.openUrlInfo();
    RR::ComponentInfo info;
    // The pointer form of dynamic_cast gives null instead of throwing, so other implementations of
    // the protocol fall to the branch that asks them for the names directly.
    if (const auto* live = dynamic_cast<const RR::Component*>(&component)) {
        info.applinkName = live->application().applicationLinkName();
        info.appOwner = live->application().applicationOwnerName();
    } else {
        info.applinkName = component.appLinkName();
        info.appOwner = component.workSpaceName();
    }
    info.componentLinkName = component.linkName();
    if (openUrlInfo) {
        info.queryString = openUrlInfo->queryString;
        info.recordEditInfo = openUrlInfo->recordInfo;
        if (const auto& next = openUrlInfo->nextUrltask)
            info.nextUrlInfo = RR::NextUrlInfo{next->urlString, next->windowType};
        info.isToRetainQuery = openUrlInfo->isToRetainQuery;
    }
    info.kind = RR::ComponentInfo::Kind::component;
    // The component's type is not copied into the descriptor. With this prediction, component()
    // ends at a report unless its type argument, the descriptor's type or the cached list says
    // otherwise.
    info.predictedComponentType = RR::PredictedComponentType::unknown;
    info.environmentInfo = component.environmentInfo();
    return info;
}

RR::ComponentType predictedType(RR::PredictedComponentType predicted) {
    switch (predicted) {
        case RR::PredictedComponentType::form:
            return RR::ComponentType::form;
        case RR::PredictedComponentType::page:
            return RR::ComponentType::page;
        case RR::PredictedComponentType::approval:
            return RR::ComponentType::pendingApprovals;
        case RR::PredictedComponentType::report:
        case RR::PredictedComponentType::section:
        case RR::PredictedComponentType::unknown:
            break;
    }
    return RR::ComponentType::report;
}

RR::Component component(const RR::ComponentInfo& info, std::optional<RR::ComponentType> type,
                        const RR::OptionalEnvironmentInfo& environmentInfo) {
    const auto application = RR::Application::minimal(info.appOwner, info.applinkName);
    const auto openUrlInfo = SectionListUtil::getOpenURLInfo(info, application);
    // The caller's type wins over the descriptor's, and the prediction counts when both are
    // absent.
    const auto chosen = type ? *type : info.type ? *info.type : predictedType(info.predictedComponentType);
    // This minimal component is the result when no list is cached or no link name matches.
    RR::Component resolved(application, info.componentLinkName, info.componentLinkName, chosen, false,
                           RR::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    if (const auto list =
            RR::KQCacheService::shared().fetchSectionListFromCache(application, environmentInfo)) {
        // The font changes as soon as a list is found, even if none of its components matches.
        const auto font = list->themeInfo().fontDetails;
        FontManager::shared().setCurrentFont(font.fontName);
        FontManager::shared().setCurrentFontVersion(font.fontVersion);
        for (const auto& section : list->sections()) {
            for (const auto& candidate : section.components) {
                // A match replaces the whole component, its type included: asked for a form, the
                // caller gets a report if the cached component is one. The loops run to the end,
                // so the last of several equal link names wins.
                if (candidate.linkName() == info.componentLinkName) resolved = candidate;
            }
        }
    }
    // The descriptor's open-URL details are attached last, so that they also reach a component
    // taken from the cache.
    return RR::Component(resolved, openUrlInfo);
}

}  // namespace plexora
