#pragma once
// Private to UIKit: a count of the changes that reach every view's safe
// area at once (a window's own insets or the platform's, and the start and
// end of a layout pass), so insets a view keeps for a pass can be dropped
// without a walk. A change to one view (its layer's bounds, position, anchor
// point or transform, its superview or extra insets) drops only what it and
// the views below it keep.

#include <cstdint>

namespace UIKit::detail {

std::uint64_t geometryGeneration();
void geometryDidChange();

}  // namespace UIKit::detail
