/*
 * Turns raw numbers into the viewer's enums, gathers marker paths from the sets and gives tracking
 * sessions their default behaviour.
 */
#include "Form/AugmentedReality/ARView/ARViewTypes.h"

#include <iterator>

namespace plexora {

std::optional<ARVisual> arVisualFromRaw(long raw) {
    if (raw == 0) return ARVisual::object;
    if (raw == 1) return ARVisual::ar;
    return std::nullopt;
}

std::optional<ARViewNavigationButton> arViewNavigationButtonFromRaw(long raw) {
    // The size is unsigned, so it is cast to keep the comparison signed. Raw 5 gives done, while 6
    // and -1 give none.
    if (raw < 0 || raw >= long(std::size(allARViewNavigationButtons))) return std::nullopt;
    return allARViewNavigationButtons[raw];
}

// Paths shared by several models are repeated in the result.
std::vector<std::string> markerUrlStrings(const std::vector<RIRavaRodidirov::ARSet>& sets) {
    std::vector<std::string> paths;
    for (const auto& set : sets)
        for (const auto& model : set.models)
            paths.insert(paths.end(), model.markerFilePaths.begin(), model.markerFilePaths.end());
    return paths;
}

ARTrackingViewController::ARTrackingViewController() = default;
ARTrackingViewController::~ARTrackingViewController() = default;
// The empty bodies let a session override only the calls it needs.
void ARTrackingViewController::restartTracking() {}
void ARTrackingViewController::addTag(const RIRavaRodidirov::ARTag&) {}
void ARTrackingViewController::removeTag(const RIRavaRodidirov::ARTag&) {}
void ARTrackingViewController::updateTag(const RIRavaRodidirov::ARTag&) {}

}  // namespace plexora
