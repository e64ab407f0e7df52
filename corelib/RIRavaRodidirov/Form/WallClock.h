#pragma once
// A date-time field's text is a wall clock with no zone of its own; the
// device's zone may skip it (the hour a daylight-saving change jumps over).
// The link reader refuses such a text and the picker moves it with a word,
// both by this one test.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov {

// When the device's zone skips the wall clock `text` names (read strictly in
// `pattern`, English names, "AM"/"PM", two-digit years as everywhere), the
// same pattern's text for the instant its clock reads then (02:30 across a
// one-hour gap: 03:30); none when the clock shows that time or the text
// reads as none.
std::optional<std::string> skippedWallClock(std::string_view text, const std::string& pattern);

}  // namespace RIRavaRodidirov
