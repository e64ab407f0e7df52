#pragma once
// One choice as a cell, a picker row or an inline choice button shows it.

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "RIRavaRodidirov/Form/FieldValues.h"

namespace plexora {

struct ChoiceModel {
    bool isLoading = false;
    bool empty = false;  // the placeholder that pads an inline row
    bool allowsDeselection = false;
    bool selected = false;
    bool isOtherChoice = false;
    std::string key;
    std::string value;

    // The key shared by every "other" entry of the process: made once, on
    // first use, from a fixed prefix, the time and a random number.
    static const std::string& OTHER_CHOICE_KEY();

    // The flags of a new model, named where it is made:
    // make(choice, {.allowsDeselection = true, .selected = true}).
    struct Flags {
        bool isLoading = false;
        bool empty = false;
        bool allowsDeselection = false;
        bool selected = false;
        bool isOtherChoice = false;
    };

    // No model for an absent choice.
    static std::optional<ChoiceModel> make(const std::optional<RIRavaRodidirov::Choice>& choice, Flags flags);
    static ChoiceModel placeholder();

    // Two models are equal when key and placeholder flag are.
    bool operator==(const ChoiceModel& other) const { return key == other.key && empty == other.empty; }
};

using ChoiceModels = std::vector<ChoiceModel>;
using ChoiceModelRows = std::vector<ChoiceModels>;

// One model per core choice, all with the same flags.
ChoiceModels makeChoiceModels(const std::vector<RIRavaRodidirov::Choice>& choices, ChoiceModel::Flags flags);
// Selected exactly when the selection holds a choice with the same key; the
// other flags as given.
ChoiceModels makeChoiceModels(const std::vector<RIRavaRodidirov::Choice>& choices,
                              const std::vector<RIRavaRodidirov::Choice>& selectedChoices,
                              ChoiceModel::Flags flags);
bool contains(const ChoiceModels& models, const ChoiceModel& model);

// The models of a selection looked up by the match of ChoiceModel's
// equality, so marking a long list costs one pass, not one per selected model.
class ChoiceModelSet {
public:
    explicit ChoiceModelSet(const ChoiceModels& models);
    bool contains(const ChoiceModel& model) const { return contains(model.key, model.empty); }
    bool contains(const std::string& key, bool placeholder) const;

private:
    std::unordered_set<std::string> m_keys;
    std::unordered_set<std::string> m_emptyKeys;
};
// Same number of rows and the same number of items in each row.
bool isNumericallyEqual(const ChoiceModelRows& rows, const ChoiceModelRows& other);

}  // namespace plexora
