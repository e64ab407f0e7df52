#include "Form/AugmentedReality/ARView/ARViewTypes.h"

namespace plexora {

std::vector<std::string> markerUrlStrings(const std::vector<RIRavaRodidirov::ARSet>& sets) {
    std::vector<std::string> paths;
    for (const auto& set : sets)
        for (const auto& model : set.models)
            paths.insert(paths.end(), model.markerFilePaths.begin(), model.markerFilePaths.end());
    return paths;
}

ARTrackingViewController::ARTrackingViewController() = default;
ARTrackingViewController::~ARTrackingViewController() = default;
void ARTrackingViewController::restartTracking() {}
void ARTrackingViewController::addTag(const RIRavaRodidirov::ARTag&) {}
void ARTrackingViewController::removeTag(const RIRavaRodidirov::ARTag&) {}
void ARTrackingViewController::updateTag(const RIRavaRodidirov::ARTag&) {}

}  // namespace plexora
