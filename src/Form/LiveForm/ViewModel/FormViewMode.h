#pragma once
// The form screen's layout mode, which every reuse identifier and estimated
// height of a field view model takes: regular on wide screens.

namespace plexora {

enum class FormViewMode : unsigned char { compact = 0, regular = 1 };

// The table's "size the row from its cell" height.
inline constexpr double automaticDimension = -1.0;

}  // namespace plexora
