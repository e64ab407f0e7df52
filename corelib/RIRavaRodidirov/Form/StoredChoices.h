#pragma once
// A record keeps a choice field's chosen texts under the field's name (what
// reports show and search) and, beside them, the chosen choices themselves,
// key and value, under a name no field can have: many records of a looked-up
// form may share one display text, and a multi-select's texts may hold the
// comma that joins them, so the texts alone do not say which were chosen.

#include "RIRavaRodidirov/Form/ChoiceList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RIRavaRodidirov {

// The name the chosen choices of the value stored as `column` are kept under.
std::string storedChoicesName(std::string_view column);
// The column whose chosen choices a name keeps, when it is such a name.
std::optional<std::string_view> storedChoicesColumn(std::string_view name);

// The kept form of chosen choices, in their order.
std::string storedChoicesText(const std::vector<Choice>& chosen);

// The chosen choices kept beside a stored text, when they still spell it (a
// single choice its value, several their values joined by ", "): a write
// that changed the text alone leaves choices that no longer say what was
// chosen, and the text is read as it was before choices were kept.
std::optional<std::vector<Choice>> readStoredChoices(std::string_view kept, std::string_view text,
                                                     bool several);

}  // namespace RIRavaRodidirov
