#pragma once
// How the form screen is presented, and how its cells draw a disabled field.

#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class FormUIMode : unsigned char { normal = 0, compact = 1 };

inline std::optional<FormUIMode> formUIModeFromRawValue(int raw) {
    if (raw == 0) return FormUIMode::normal;
    if (raw == 1) return FormUIMode::compact;
    return std::nullopt;
}

// How a field that may not be edited is drawn, chosen per form: the title
// faded (`default_`), or the whole cell on the translucent background with
// the title at full strength (`special`).
enum class DisableMode : unsigned char { default_, special };

// `special` for an application owned by one of the accounts the host names
// (a setting, empty unless set; compared case-sensitively), else `default_`.
// The form and its sub-form row editors read the same setting.
DisableMode disableModeForOwner(const std::string& appOwnerName);
void setSpecialDisableModeAccounts(std::vector<std::string> accounts);

}  // namespace plexora
