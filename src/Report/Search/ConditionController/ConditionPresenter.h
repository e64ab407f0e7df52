#pragma once
// Edits the condition of one column: proposes a value wherever one is
// needed (today, the time now, the empty text), rebuilds the screen after
// every edit, decides whether Apply is enabled and whether Remove shows,
// opens the operator list and fits the values to the operator chosen. It
// tells its delegate only on Done or Remove; Cancel tells nothing.

#include "Report/Search/ConditionController/ConditionModuleDelegate.h"
#include "Report/Search/ConditionController/ConditionProtocols.h"

#include "Form/SelectionList/SelectionProtocols.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ConditionPresenter final : public ConditionPresenterProtocol,
                                 public SelectionModuleDelegate,
                                 public std::enable_shared_from_this<ConditionPresenter> {
public:
    ConditionPresenter(std::weak_ptr<ConditionViewProtocol> view,
                       std::shared_ptr<ConditionRouterProtocol> router,
                       RIRavaRodidirov::SearchableColumn searchColumn,
                       std::optional<RIRavaRodidirov::SearchableColumn> superColumn,
                       std::optional<std::vector<RIRavaRodidirov::SearchOperator>> overrideOperatorList,
                       RIRavaRodidirov::ColumnAccessType accessType);
    ~ConditionPresenter() override;

    std::weak_ptr<ConditionModuleDelegate> delegate;

    const RIRavaRodidirov::SearchableColumn& searchColumn() const { return m_searchColumn; }
    const RIRavaRodidirov::SearchCondition& referenceCondition() const {
        return *m_reference.searchCondition;
    }
    const RIRavaRodidirov::SearchCondition& currentCondition() const { return *m_current.searchCondition; }
    bool enableApply() const;
    // The text proposed for a new value of the current condition.
    std::string defaultValue() const;

    void viewDidLoad() override;
    void presentOperatorPressed() override;
    void didSelectOperator(RIRavaRodidirov::SearchOperator op) override;
    void addValue() override;
    void modifyValue(const std::string& text, std::size_t index) override;
    void removeValue(std::size_t index) override;
    void removeCondition() override;
    bool doneButtonPressed() override;
    void didApply(const SelectionModel& model, const std::any& source) override;

private:
    RIRavaRodidirov::SearchCondition& current() { return *m_current.searchCondition; }
    std::optional<SearchKeyboardType> keyboardKind(RIRavaRodidirov::SearchOperator op) const;
    void refresh(bool reload);
    // The values of a number condition read as numbers ("2,5", "٢.٥",
    // "1,234.5" alike); false, with what is said under the value, when one
    // is no number.
    bool readNumbers(RIRavaRodidirov::SearchCondition& condition);

    std::weak_ptr<ConditionViewProtocol> m_view;
    std::shared_ptr<ConditionRouterProtocol> m_router;
    RIRavaRodidirov::SearchableColumn m_searchColumn;
    RIRavaRodidirov::SearchableColumn m_reference;
    RIRavaRodidirov::SearchableColumn m_current;
    std::optional<RIRavaRodidirov::SearchableColumn> m_superColumn;
    std::optional<std::vector<RIRavaRodidirov::SearchOperator>> m_overrideOperatorList;
    RIRavaRodidirov::ColumnAccessType m_accessType;
    // Said under the value rows: a value that is no number.
    std::optional<std::string> m_valueRefusal;
};

// The keyboard kind of an operator's values on a column: its own kind, a
// number, a text, or none for operators that take no typed value.
std::optional<SearchKeyboardType> keyboardKindFor(RIRavaRodidirov::SearchOperator op,
                                                  const RIRavaRodidirov::SearchableColumn& column);

// The values of a number column's condition read as numbers ("2,5", "٢.٥",
// "1,234.5" alike), on the phone and the tablet search alike; what is said
// under the values when one is no number (the values then as they were).
std::optional<std::string> readNumberValues(RIRavaRodidirov::SearchCondition& condition,
                                            const RIRavaRodidirov::SearchableColumn& column);

// What a new value of a picked kind starts at, on the phone and the tablet
// search alike: the first of six that the condition does not hold yet (else
// the first of them), days from today or five-minute steps from now; a date
// and time is now. Empty for a kind that is typed.
std::string defaultSearchValue(const SearchKeyboardType& kind, const std::vector<std::string>& taken);

}  // namespace plexora
