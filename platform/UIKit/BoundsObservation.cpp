#include "UIKit/BoundsObservation.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIView.h"

#include <memory>

namespace UIKit {

namespace {

const char kBoundsObserversKey = 0;

std::shared_ptr<detail::ObserverList> observers(const CALayer& layer) {
    return layer.associated<detail::ObserverList>(&kBoundsObserversKey);
}

}  // namespace

NSKeyValueObservation observeBounds(CALayer& layer, BoundsObserver observer) {
    auto list = observers(layer);
    if (!list) {
        list = std::make_shared<detail::ObserverList>();
        layer.setAssociatedObject(&kBoundsObserversKey, list);
    }
    return KeyValueObservationAccess::observe(*list, [observer = std::move(observer)](const void* o, const void* n) {
        observer(*static_cast<const CGRect*>(o), *static_cast<const CGRect*>(n));
    });
}

NSKeyValueObservation observeBounds(const UIView& view, BoundsObserver observer) {
    return observeBounds(view.layer(), std::move(observer));
}

std::size_t boundsObserverCount(const CALayer& layer) {
    auto list = observers(layer);
    return list ? list->count() : 0;
}

std::size_t boundsObserverCount(const UIView& view) { return boundsObserverCount(view.layer()); }

void notifyBoundsObservers(CALayer& layer, const CGRect& oldBounds, const CGRect& newBounds) {
    if (oldBounds == newBounds) return;
    // Held for the call: an observer may end its own observation.
    if (auto list = observers(layer)) list->notify(&oldBounds, &newBounds);
}

}  // namespace UIKit
