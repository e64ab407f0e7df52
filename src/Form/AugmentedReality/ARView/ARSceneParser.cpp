/*
 * Loads a model's cached file into a scene and turns the failures it meets into a null result, so
 * callers check the pointer. A missing or empty file is silent, while a failed load also prints a
 * debug line.
 */
#include "Form/AugmentedReality/ARView/ARSceneParser.h"

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/Plexora.h"

#include "SceneKit/SCNNode.h"
#include "SceneKit/SCNSceneSource.h"

#include <fstream>

namespace plexora {

std::shared_ptr<SceneKit::SCNScene> ARSceneParser::parse(const Foundation::Data&,
                                                         const RIRavaRodidirov::ARModel& model) const {
    const auto file = RIRavaRodidirov::ARCacher::shared().localFileURL(model.modelPath());
    if (!file) return nullptr;
    std::ifstream readable(*file, std::ios::binary);
    // Peeking finds an empty file, which opens without error, before the loader sees it.
    if (!readable || readable.peek() == std::ifstream::traits_type::eof()) return nullptr;
    // The loader can fail by an error result or by an exception; both end in null.
    try {
        auto scene = SceneKit::SCNSceneSource(*file).scene();
        if (!scene) {
            RIRavaRodidirov::printOnDebug("ARSceneParser: " + scene.error()->localizedDescription());
            return nullptr;
        }
        return std::move(scene).value();
    } catch (const std::exception& e) {
        RIRavaRodidirov::printOnDebug(std::string("ARSceneParser: ") + e.what());
        return nullptr;
    }
}

}  // namespace plexora
