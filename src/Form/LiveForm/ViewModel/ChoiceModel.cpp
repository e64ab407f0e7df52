/*
 * Makes ChoiceModels from core choices and compares them. The makeChoiceModels overloads go
 * through ChoiceModel::make, one giving all models the same flags and the other marking those
 * whose key is selected. ChoiceModelSet answers the same match as ChoiceModel's equality, by hash.
 * The key for "other" entries is made here once per process.
 */
#include "Form/LiveForm/ViewModel/ChoiceModel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include "Foundation/Date.h"

namespace plexora {
namespace {

std::string makeOtherChoiceKey() {
    // The time as "ddMMyyyyHHmmssSSSS" in the device's time zone.
    double now = Foundation::Date::now().timeIntervalSince1970;
    auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The part of the second after the whole seconds, in ten-thousandths: a time ending in .25
    // gives 2500.
    int fraction = static_cast<int>((now - static_cast<double>(seconds)) * 10000);
    // Keeps the number within four digits; a clock before 1970 would otherwise give a negative
    // one, since the cast to whole seconds cuts towards zero.
    fraction = std::clamp(fraction, 0, 9999);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d%02d%02d%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, fraction);
    std::random_device device;
    // Both ends are included. The number is not padded, so the key's length varies.
    std::uniform_int_distribution<int> draw(0, 999998);
    return "oxelplexoraotherchoice" + std::string(stamp) + std::to_string(draw(device));
}

}  // namespace

const std::string& ChoiceModel::OTHER_CHOICE_KEY() {
    // The key differs from one run to the next, so it is of no use in stored data; coreChoice
    // swaps it for the typed text.
    static const std::string key = makeOtherChoiceKey();  // made once, thread-safe
    return key;
}

std::optional<ChoiceModel> ChoiceModel::make(const std::optional<RIRavaRodidirov::Choice>& choice,
                                             Flags flags) {
    if (!choice) return std::nullopt;
    return ChoiceModel{.isLoading = flags.isLoading,
                       .empty = flags.empty,
                       .allowsDeselection = flags.allowsDeselection,
                       .selected = flags.selected,
                       .isOtherChoice = flags.isOtherChoice,
                       .key = choice->key,
                       .value = choice->value};
}

ChoiceModel ChoiceModel::placeholder() {
    return ChoiceModel{.empty = true};
}

ChoiceModels makeChoiceModels(const std::vector<RIRavaRodidirov::Choice>& choices, ChoiceModel::Flags flags) {
    ChoiceModels out;
    out.reserve(choices.size());
    // The dereference holds because make gives none only for an absent choice, and c is always
    // present.
    for (const auto& c : choices) out.push_back(*ChoiceModel::make(c, flags));
    return out;
}

ChoiceModels makeChoiceModels(const std::vector<RIRavaRodidirov::Choice>& choices,
                              const std::vector<RIRavaRodidirov::Choice>& selectedChoices,
                              ChoiceModel::Flags flags) {
    // The selected flag passed in is overwritten below for every model. Each choice is checked
    // against the whole selection, so the cost grows with the product of the two lengths.
    ChoiceModels out = makeChoiceModels(choices, flags);
    for (auto& model : out)
        model.selected = std::any_of(selectedChoices.begin(), selectedChoices.end(),
                                     [&](const RIRavaRodidirov::Choice& s) { return s.key == model.key; });
    return out;
}

ChoiceModelSet::ChoiceModelSet(const ChoiceModels& models) {
    // Keys of placeholders are kept apart. A placeholder's key is empty, and in a single set it
    // would match a real choice with an empty key.
    for (const auto& model : models) (model.empty ? m_emptyKeys : m_keys).insert(model.key);
}

bool ChoiceModelSet::contains(const std::string& key, bool placeholder) const {
    const auto& keys = placeholder ? m_emptyKeys : m_keys;
    return keys.count(key) > 0;
}

bool contains(const ChoiceModels& models, const ChoiceModel& model) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

// Compares shape only, not keys: rows of 3 and 2 match other rows of 3 and 2, but not rows of 2
// and 3.
bool isNumericallyEqual(const ChoiceModelRows& rows, const ChoiceModelRows& other) {
    if (rows.size() != other.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].size() != other[i].size()) return false;
    return true;
}

}  // namespace plexora
