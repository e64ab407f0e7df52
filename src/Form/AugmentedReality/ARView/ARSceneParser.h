#pragma once
// Turns a downloaded model into a scene. The bytes handed over are not
// read: the file is the one the core's AR cache keeps under the model's
// path, loaded as glTF. No file, an unreadable one or a failed load give no
// scene.

#include "Foundation/Forward.h"
#include "SceneKit/Forward.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <memory>

namespace plexora {

class ARSceneParser {
public:
    std::shared_ptr<SceneKit::SCNScene> parse(const Foundation::Data& data,
                                              const RIRavaRodidirov::ARModel& model) const;
};

}  // namespace plexora
