/*
 * Saves a layer's animations when the application enters the background and adds them back on the
 * return to the foreground. makePersistent attaches one helper to the layer, and the helper's two
 * notification blocks drive willResignActive and didBecomeActive, which share the saved animations
 * and the saved speed.
 */
#include "Extensions/CALayer+Persistence.h"

#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIApplication.h"

namespace plexora {

namespace {

// Only the address matters, as the key of the associated object; the value is not read.
const char kPersistentHelperKey = 0;

}  // namespace

// The layer owns this helper, so a strong pointer back to it would keep both alive.
LayerPersistentHelper::LayerPersistentHelper(const std::shared_ptr<UIKit::CALayer>& layer) : m_layer(layer) {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Removed in the destructor, so the blocks never outlive this helper.
    m_tokens.push_back(center.addObserver(UIKit::UIApplication::willEnterForegroundNotification(), nullptr,
                                          [this](const Foundation::Notification&) { didBecomeActive(); }));
    m_tokens.push_back(center.addObserver(UIKit::UIApplication::didEnterBackgroundNotification(), nullptr,
                                          [this](const Foundation::Notification&) { willResignActive(); }));
}

LayerPersistentHelper::~LayerPersistentHelper() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    for (const auto& token : m_tokens) center.removeObserver(token);
}

void LayerPersistentHelper::willResignActive() {
    auto layer = m_layer.lock();
    if (!layer) return;
    m_persistentSpeed = layer->speed();
    layer->setSpeed(1);
    persistAnimations(layer->animationKeys());
    layer->setSpeed(m_persistentSpeed);
    if (layer->speed() == 0) return;
    // Has to be taken before the speed drops to 0, since the layer's local time stands still from
    // then on.
    const UIKit::CFTimeInterval pausedTime = layer->convertTime(UIKit::CACurrentMediaTime(), nullptr);
    layer->setSpeed(0);
    layer->setTimeOffset(pausedTime);
}

void LayerPersistentHelper::didBecomeActive() {
    auto layer = m_layer.lock();
    if (!layer) return;
    for (const auto& [key, animation] : m_persistentAnimations) layer->add(*animation, key);
    m_persistentAnimations.clear();
    if (m_persistentSpeed != 1) return;
    const UIKit::CFTimeInterval pausedTime = layer->timeOffset();
    layer->setSpeed(1);
    layer->setTimeOffset(0);
    layer->setBeginTime(0);
    // Shifts the layer by the length of the pause: paused at 100 with the clock now at 130, the
    // begin time becomes 30 and local time goes on from 100. The zeroing above keeps the old
    // offset and begin time out of this conversion.
    layer->setBeginTime(layer->convertTime(UIKit::CACurrentMediaTime(), nullptr) - pausedTime);
}

void LayerPersistentHelper::persistAnimations(const std::optional<std::vector<std::string>>& keys) {
    auto layer = m_layer.lock();
    if (!layer || !keys) return;
    for (const auto& key : *keys) {
        if (auto animation = layer->animation(key)) m_persistentAnimations[key] = animation;
    }
}

void makePersistent(UIKit::CALayer& layer) {
    if (layerPersistentHelper(layer)) return;
    // shared_from_this needs a layer that a shared_ptr already owns.
    layer.setAssociatedObject(&kPersistentHelperKey, std::make_shared<LayerPersistentHelper>(layer.shared_from_this()));
}

std::shared_ptr<LayerPersistentHelper> layerPersistentHelper(const UIKit::CALayer& layer) {
    return layer.associated<LayerPersistentHelper>(&kPersistentHelperKey);
}

}  // namespace plexora
