/*
 * Keeps the choices, the selection, the "other" entry and the cached inline layouts of one choice
 * field in step. A setter first writes the selection or a flag, then refreshes what depends on it:
 * the "other" state from the selection, the selected flags of the models from the selection, and
 * last the cached rows, which copy both. Code that writes the lists directly has to run the refine
 * methods in that same order. The row count and the rows themselves come from the same two
 * helpers, so they agree.
 */
#include "Form/LiveForm/ViewModel/ChoiceModelManager.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldType;

namespace {

// A radio field with no choices offers no "other" entry either.
bool stacksOtherChoice(const OtherChoiceInfo& info, std::size_t choiceCount, FieldType type) {
    return info.allow && (choiceCount > 0 || type != FieldType::radio);
}

// Rounds up: 7 items in rows of 3 give (7 + 2) / 3 = 3 rows. A width below 1 has to leave before
// the cast, since 0 would divide by zero and a negative number would turn into a huge width.
std::size_t stackRows(std::size_t itemCount, int numberOfHorizontalItems) {
    if (numberOfHorizontalItems < 1) return 0;
    const auto width = static_cast<std::size_t>(numberOfHorizontalItems);
    return (itemCount + width - 1) / width;
}

}  // namespace

SharedChoiceRows::SharedChoiceRows(ChoiceModelRows rows)
    : m_rows(std::make_shared<const ChoiceModelRows>(std::move(rows))) {}

// A default-made object holds no pointer and reads as an empty layout, so callers need no null
// check. The static gives the returned reference something lasting to point to.
const ChoiceModelRows& SharedChoiceRows::rows() const {
    static const ChoiceModelRows none;
    return m_rows ? *m_rows : none;
}

// Copies that still share their rows compare by pointer alone. Otherwise the rows are compared one
// by one, and an object without rows equals one holding an empty layout.
bool SharedChoiceRows::operator==(const SharedChoiceRows& other) const {
    return m_rows == other.m_rows || rows() == other.rows();
}

// Nothing is refined here: the selected flags in the list and the "other" state must already match
// the selection that is passed in.
ChoiceModelManager::ChoiceModelManager(FieldType type, ChoiceModelList allModels, ChoiceModels selected,
                                       ChoiceModels modified, int itemsPerRow, OtherChoiceInfo other,
                                       bool cleared, bool cachesLayout)
    : fieldType(type),
      models(std::move(allModels)),
      selectedModels(std::move(selected)),
      modifiedModels(std::move(modified)),
      otherChoiceInfo(std::move(other)),
      exisitingChoicesCleared(cleared),
      horizontalItemsCount(itemsPerRow) {
    // Has to run in the body, as stack() reads the members, and the arguments they came from are
    // moved out by now.
    if (cachesLayout) cachedStacks[horizontalItemsCount] = stack(horizontalItemsCount);
}

void ChoiceModelManager::setSelectedModel(const std::optional<ChoiceModel>& model) {
    ChoiceModels selection;
    if (model) {
        bool known = false;
        for (std::size_t i = 0; i < models.size() && !known; ++i) known = models.key(i) == model->key;
        // An unknown key is taken as free text: the entry gets the fixed "other" key and keeps
        // just the value of the given model. When "other" is not allowed, the model is selected as
        // it is, even if no choice has its key.
        if (otherChoiceInfo.allow && !known)
            selection.push_back(ChoiceModel{.isLoading = otherChoiceInfo.loading,
                                            .allowsDeselection = true,
                                            .selected = true,
                                            .isOtherChoice = true,
                                            .key = ChoiceModel::OTHER_CHOICE_KEY(),
                                            .value = model->value});
        else
            selection.push_back(*model);
    }
    selectedModels = std::move(selection);
    refineOtherChoice();
    refineChoices();
    refineCache();
}

void ChoiceModelManager::reselect(ChoiceModels selection, const std::vector<std::size_t>& changed) {
    selectedModels = std::move(selection);
    refineOtherChoice();
    // Inline layouts hold every choice: they are laid out afresh anyway.
    if (!cachedStacks.empty()) {
        refineChoices();
        refineCache();
        return;
    }
    // Without cached rows the listed flags are all that can be stale. Key and placeholder flag
    // must both match, the same equality the full refresh uses, so a placeholder is not marked by
    // a real choice with an equal key.
    for (const std::size_t i : changed) {
        const std::string& key = models.key(i);
        const bool placeholder = models.isPlaceholder(i);
        models.setSelected(
            i, std::any_of(selectedModels.begin(), selectedModels.end(),
                           [&](const ChoiceModel& m) { return m.empty == placeholder && m.key == key; }));
    }
}

void ChoiceModelManager::setLoading(bool loading, const std::optional<std::string>& tagId) {
    if (tagId) {
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models.key(i) == *tagId) models.setLoading(i, loading);
        for (ChoiceModel& m : selectedModels)
            if (m.key == *tagId) m.isLoading = loading;
        // The "other" entry is made by the layout and need not be among the models, so its loader
        // state is kept apart and put into the entry when rows are built.
        if (*tagId == ChoiceModel::OTHER_CHOICE_KEY()) otherChoiceInfo.loading = loading;
    }
    refineChoices();
    refineCache();
}

void ChoiceModelManager::refineChoices() {
    models.setSelected(ChoiceModelSet(selectedModels));
}

void ChoiceModelManager::refineOtherChoice() {
    bool singleChoiceKind = fieldType == FieldType::dropdown || fieldType == FieldType::radio;
    if (singleChoiceKind && !selectedModels.empty() && selectedModels.front().isOtherChoice) {
        otherChoiceInfo.fieldValue = selectedModels.front().value;
        otherChoiceInfo.entered = true;
    } else {
        otherChoiceInfo.fieldValue.reset();
        otherChoiceInfo.entered = false;
    }
}

// Each width gets newly built rows in place of the old pointer; the old rows are not edited, so
// copies of the view model that share them keep their layout.
void ChoiceModelManager::refineCache() {
    for (auto& [count, rows] : cachedStacks) rows = stack(count);
}

ChoiceModelRows ChoiceModelManager::stack(int numberOfHorizontalItems) const {
    return choiceModelsStack(ChoiceModels(models), numberOfHorizontalItems, otherChoiceInfo, fieldType);
}

// Counts the "other" entry by the same rule as the layout: 6 choices with "other" allowed, in rows
// of 3, are 7 items and so 3 rows.
std::size_t ChoiceModelManager::stackRowCount(int numberOfHorizontalItems) const {
    const std::size_t count = models.size();
    return stackRows(count + (stacksOtherChoice(otherChoiceInfo, count, fieldType) ? 1 : 0),
                     numberOfHorizontalItems);
}

ChoiceModelRows ChoiceModelManager::choiceModelsStack(ChoiceModels items, int n, const OtherChoiceInfo& info,
                                                      FieldType type) {
    if (n < 1) return {};
    // The size is tested before the entry is added, so a radio field without choices stays without
    // rows. The entry counts as selected once there is a field value, even an empty one.
    if (stacksOtherChoice(info, items.size(), type))
        items.push_back(ChoiceModel{.isLoading = info.loading,
                                    .allowsDeselection = true,
                                    .selected = info.fieldValue.has_value(),
                                    .isOtherChoice = true,
                                    .key = ChoiceModel::OTHER_CHOICE_KEY(),
                                    .value = info.fieldValue.value_or("")});
    const auto width = static_cast<std::size_t>(n);
    const std::size_t rowCount = stackRows(items.size(), n);
    ChoiceModelRows rows;
    rows.reserve(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        ChoiceModels row;
        row.reserve(width);
        // Runs to the full width, past the end of the items in the last row: with 7 items and
        // width 3, the third row holds item 6 and two placeholders. Each item is moved out once,
        // which is why the list is taken by value.
        for (std::size_t i = r * width; i < r * width + width; ++i)
            row.push_back(i < items.size() ? std::move(items[i]) : ChoiceModel::placeholder());
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace plexora
