/*
 * Turns raw numbers into enumeration values through one shared range check, so a number outside
 * the range gives none and is never cast.
 */
#include "RIRavaRodidirov/Enumerations.h"

#include "RIRavaRodidirov/Language.h"
#include "RIRavaRodidirov/ThemeInfo.h"

namespace RIRavaRodidirov {
namespace {

template <typename E>
std::optional<E> inRange(int raw, int count) {
    // Valid numbers run from 0 to count - 1: with 17 component types, 16 gives empty, while 17 and
    // -1 give none. This relies on enumerators numbered from 0 without gaps, so a new case needs
    // its count raised too.
    if (raw < 0 || raw >= count) return std::nullopt;
    return static_cast<E>(raw);
}

}  // namespace

std::optional<ApplicatioLayout> applicatioLayoutFromRaw(int raw) { return inRange<ApplicatioLayout>(raw, 6); }
std::optional<AppType> appTypeFromRaw(int raw) { return inRange<AppType>(raw, 3); }
std::optional<ComponentType> componentTypeFromRaw(int raw) {
    return inRange<ComponentType>(raw, componentTypeCount);
}
std::optional<PredictedComponentType> predictedComponentTypeFromRaw(int raw) {
    return inRange<PredictedComponentType>(raw, 6);
}
std::optional<FormAccessType> formAccessTypeFromRaw(int raw) { return inRange<FormAccessType>(raw, 6); }
std::optional<ThemeColor> themeColorFromRaw(int raw) { return inRange<ThemeColor>(raw, 9); }
std::optional<Language::LanguageType> languageTypeFromRaw(int raw) {
    return inRange<Language::LanguageType>(raw, 5);
}

}  // namespace RIRavaRodidirov
