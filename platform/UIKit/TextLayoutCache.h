#pragma once
// Private to the text module: laid-out text kept by what decides its lines
// (the text with its attributes, the default font, width, line limit and
// break mode), so a list showing the same values again, or layout asking
// again at the same width, does not break the lines a second time.

#include <cstdint>

namespace UIKit::detail {

// Forgets every kept layout: the backend changed, or the fonts a name reaches.
void textLayoutsChanged();
// Moves on at each of those changes: sizes measured before it may differ now.
std::uint64_t textLayoutGeneration();

}  // namespace UIKit::detail
