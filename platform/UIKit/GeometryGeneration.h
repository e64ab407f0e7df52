#pragma once
// Private to UIKit: a count of the changes a view's safe area follows (a
// layer's bounds or position, a view's transform, superview or extra insets,
// a window's own insets or the platform's), so insets found for a view can be
// kept until the next one. Nothing changes a view layer's anchor point or
// transform but UIView::setTransform, which counts.

#include <cstdint>

namespace UIKit::detail {

std::uint64_t geometryGeneration();
void geometryDidChange();

}  // namespace UIKit::detail
