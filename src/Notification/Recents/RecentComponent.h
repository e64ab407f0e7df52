#pragma once
// A component the user opened lately, with when, its colours and the
// environment it was opened in. Two are the same component opened again when
// the component's names and the environment agree; the date, the colours and
// the user do not matter.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "Foundation/Date.h"

#include <optional>
#include <string>

namespace plexora {

struct RecentComponent {
    Foundation::Date recentDate;
    std::optional<std::string> componentThemeColor;
    RIRavaRodidirov::Component component;
    RIRavaRodidirov::ThemeColor applicationThemeColor = RIRavaRodidirov::ThemeColor::blue;
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;

    bool operator==(const RecentComponent& other) const;
};

}  // namespace plexora
