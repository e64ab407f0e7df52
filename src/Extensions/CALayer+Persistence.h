#pragma once
// Layers whose endless animations (a loading ring, say) survive the
// application going to the background: their animations are saved when it
// enters the background and put back, resuming where they stopped, when it
// comes to the foreground.

#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// One per persistent layer, owned by the layer; holds the layer weakly.
class LayerPersistentHelper {
public:
    // Observes the application's did-enter-background and
    // will-enter-foreground notifications, from any sender.
    explicit LayerPersistentHelper(const std::shared_ptr<UIKit::CALayer>& layer);
    ~LayerPersistentHelper();
    LayerPersistentHelper(const LayerPersistentHelper&) = delete;
    LayerPersistentHelper& operator=(const LayerPersistentHelper&) = delete;

    // Saves the animations and pauses the layer (unless already paused).
    void willResignActive();
    // Puts the animations back; resumes only a layer that ran at speed 1.
    void didBecomeActive();

    const std::map<std::string, std::shared_ptr<const UIKit::CAAnimation>>& persistentAnimations() const {
        return m_persistentAnimations;
    }
    std::shared_ptr<UIKit::CALayer> layer() const { return m_layer.lock(); }

private:
    void persistAnimations(const std::optional<std::vector<std::string>>& keys);

    std::map<std::string, std::shared_ptr<const UIKit::CAAnimation>> m_persistentAnimations;
    float m_persistentSpeed = 0;
    std::weak_ptr<UIKit::CALayer> m_layer;
    std::vector<Foundation::ObserverToken> m_tokens;
};

// Gives the layer its helper unless it has one already.
void makePersistent(UIKit::CALayer& layer);
// The layer's helper, or null.
std::shared_ptr<LayerPersistentHelper> layerPersistentHelper(const UIKit::CALayer& layer);

}  // namespace plexora
