#pragma once
// The whole choice state of one choice field: every choice, the selection,
// the modified choices, the free-text "other" entry and a cache of inline
// layouts (rows of N items) keyed by N.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/ChoiceModelList.h"
#include "RIRavaRodidirov/Form/FieldType.h"

namespace plexora {

struct OtherChoiceInfo {
    bool allow = false;
    bool loading = false;
    std::optional<std::string> fieldValue;
    bool entered = false;
    bool operator==(const OtherChoiceInfo&) const = default;
};

// Inline layout rows, shared by the copies of a view model until one of them
// lays its choices out afresh: the copy each edit makes does not copy every
// row. Compared by the rows they hold.
class SharedChoiceRows {
public:
    SharedChoiceRows() = default;
    // Implicit, so laid-out rows are stored as they are.
    SharedChoiceRows(ChoiceModelRows rows);

    const ChoiceModelRows& rows() const;
    operator const ChoiceModelRows&() const { return rows(); }
    std::size_t size() const { return rows().size(); }
    const ChoiceModels& operator[](std::size_t row) const { return rows()[row]; }

    bool operator==(const SharedChoiceRows& other) const;

private:
    std::shared_ptr<const ChoiceModelRows> m_rows;
};

struct ChoiceModelManager {
    RIRavaRodidirov::FieldType fieldType = RIRavaRodidirov::FieldType::dropdown;
    ChoiceModelList models;
    ChoiceModels selectedModels;
    ChoiceModels modifiedModels;
    OtherChoiceInfo otherChoiceInfo;
    // Ordered by item count so that refreshing walks it reproducibly.
    std::map<int, SharedChoiceRows> cachedStacks;
    bool exisitingChoicesCleared = false;
    int horizontalItemsCount = 3;

    ChoiceModelManager() = default;
    // Stores the arguments as given and, unless told not to (only an inline
    // layout reads the rows), caches the layout for horizontalItemsCount.
    ChoiceModelManager(RIRavaRodidirov::FieldType fieldType, ChoiceModelList models,
                       ChoiceModels selectedModels, ChoiceModels modifiedModels, int horizontalItemsCount,
                       OtherChoiceInfo otherChoiceInfo, bool exisitingChoicesCleared,
                       bool cachesLayout = true);

    // Makes the given choice the only selection (an "other" entry when
    // "other" is allowed and no choice has its key), or clears it.
    void setSelectedModel(const std::optional<ChoiceModel>& model);
    // Takes a new selection that adds or drops only the keys of the choices
    // at the given indices (every choice with such a key among them): their
    // flags are set afresh, the others already agree. Same result as writing
    // the selection and refining, without a pass over every choice.
    void reselect(ChoiceModels selection, const std::vector<std::size_t>& changed);
    // Shows or hides the loader of the choice with the key.
    void setLoading(bool loading, const std::optional<std::string>& tagId);

    // Restore the invariants after a direct write of the lists.
    void refineChoices();
    void refineOtherChoice();
    void refineCache();

    // The inline layout of the models (and the "other" entry) in rows of n
    // items, the last row padded with placeholders; no rows for n below 1.
    static ChoiceModelRows choiceModelsStack(ChoiceModels models, int numberOfHorizontalItems,
                                             const OtherChoiceInfo& otherChoiceInfo,
                                             RIRavaRodidirov::FieldType type);
    ChoiceModelRows stack(int numberOfHorizontalItems) const;
    // How many rows stack(n) has, without making them.
    std::size_t stackRowCount(int numberOfHorizontalItems) const;

    bool operator==(const ChoiceModelManager&) const = default;
};

}  // namespace plexora
