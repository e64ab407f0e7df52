#pragma once
// The operator list of the condition screen, shown in the shared selection
// list: one untitled group of a column's operators (or the override list),
// each titled with its label for the column's type, the condition's
// operator marked.

#include "Form/SelectionList/SelectionModel.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include <optional>
#include <vector>

namespace plexora {

struct OperatorSelectionElement : public SelectionElement {
    OperatorSelectionElement(RIRavaRodidirov::SearchOperator op, std::string title);
    OperatorSelectionElement(const OperatorSelectionElement&) = default;
    OperatorSelectionElement& operator=(const OperatorSelectionElement&) = default;
    ~OperatorSelectionElement() override;

    RIRavaRodidirov::SearchOperator operator_;
    std::string rowTitle;
    bool isSelected = false;

    std::string title() const override { return rowTitle; }
    std::optional<std::string> subTitle() const override { return std::nullopt; }
    bool selected() const override { return isSelected; }
    void setSelected(bool on) override { isSelected = on; }

    bool operator==(const OperatorSelectionElement& other) const;
};

class OperatorSelectionModel final
    : public BasicSelectionModel<OperatorSelectionModel, OperatorSelectionElement> {
public:
    using Operator = OperatorSelectionElement;

    OperatorSelectionModel(
        RIRavaRodidirov::ColumnType type, const RIRavaRodidirov::ColumnProperty& property,
        const std::optional<std::vector<RIRavaRodidirov::SearchOperator>>& overrideOperatorList,
        RIRavaRodidirov::SearchOperator current);

    // The operator of the first marked row; none when nothing is marked.
    std::optional<RIRavaRodidirov::SearchOperator> chosenOperator() const;
    // The same operators with the same rows marked; the order they were
    // marked in does not count. Another kind of model is a programmer error.
    bool isEqual(const SelectionModel& other) const override;

private:
    void selectOperator(RIRavaRodidirov::SearchOperator op);
};

}  // namespace plexora
