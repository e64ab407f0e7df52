/*
 * Turns a searchable column and its condition into the ordered sections of the condition screen.
 * The constructor stores its inputs and then calls makeSections, which works from those members
 * and the remove flag alone. The column type decides between true and false rows and an operator
 * row; on the operator path, what the operator needs then decides which value sections follow.
 */
#include "Report/Search/ConditionController/DataSource/ConditionDataSource.h"

#include "Report/Search/SearchOperatorExtension.h"
#include "Utilities/Translator.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Type = ConditionSectionType;

// The subtitle has no argument here and starts empty, so subTitle() gives none until rowSubTitle
// is set.
ConditionDataSourceRow::ConditionDataSourceRow(std::string identifier_, ConditionSectionType type_,
                                               std::string title_, bool selected_, bool supportMultiValue_)
    : identifier(std::move(identifier_)),
      type(type_),
      selected(selected_),
      rowTitle(std::move(title_)),
      multiValue(supportMultiValue_) {}

ConditionDataSourceRow::~ConditionDataSourceRow() = default;

ConditionDataSource::ConditionDataSource(RR::SearchableColumn searchColumn_,
                                         std::optional<RR::SearchableColumn> superColumn_, bool showRemove,
                                         std::optional<std::vector<RR::SearchOperator>> overrideOperatorList_,
                                         RR::ColumnAccessType accessType_)
    : searchColumn(std::move(searchColumn_)),
      superColumn(std::move(superColumn_)),
      accessType(accessType_),
      overrideOperatorList(std::move(overrideOperatorList_)) {
    // Runs last, since makeSections reads the members filled above; the arguments themselves have
    // been moved from by now.
    sections = makeSections(showRemove);
}

std::vector<ConditionDataSource::Section> ConditionDataSource::makeSections(bool showRemove) const {
    namespace O = RR::Operators;
    const auto& column = searchColumn;
    const auto condition = column.condition();
    const auto op = condition.operator_;
    const auto type = column.searchType();
    // An override list replaces the column's own operators entirely, even when it is empty.
    const auto offered =
        overrideOperatorList ? *overrideOperatorList : RR::operatorList(type, column.property);
    std::vector<Section> out;
    out.push_back({Type::field,
                   KQLocalizedString(superColumn ? "form.rules.label.subfield" : "form.rules.label.field"),
                   {Row("PlainTableViewCell", Type::field, column.displayName)},
                   std::nullopt});
    // On a decision column the operator is itself the value: isTrue ticks the first row, isFalse
    // the second, and any other operator leaves both unticked.
    if (RR::isDecisionField(type)) {
        out.push_back(
            {Type::field,
             KQLocalizedString("form.rule.label.value"),
             {Row("SelectionCell", Type::selection,
                  KQLocalizedString("recordlisting.customsearch.label.true"), RR::isOperator(op, O::isTrue)),
              Row("SelectionCell", Type::selection,
                  KQLocalizedString("recordlisting.customsearch.label.false"),
                  RR::isOperator(op, O::isFalse))},
             std::nullopt});
    } else {
        // A choice takes at least two operators. With just one on offer, the section and its row
        // get the type field instead of operator_, while the operator's label is still shown.
        const auto operatorType = offered.size() >= 2 ? Type::operator_ : Type::field;
        out.push_back({operatorType,
                       KQLocalizedString("form.rule.label.operator"),
                       {Row("PlainTableViewCell", operatorType, valueForDisplay(op, type))},
                       std::nullopt});
        // Only single, multiple and range add value sections; for any other need the operator row
        // is the last one before Remove.
        const auto need = RR::valueNeeded(op, accessType);
        if (need == RR::InputValueNeeded::single || need == RR::InputValueNeeded::multiple) {
            const bool multiple = need == RR::InputValueNeeded::multiple;
            Section values{Type::textValue, KQLocalizedString("form.rule.label.value"), {}, std::nullopt};
            // One row per stored value, in the same order, so row n shows values[n]; with no
            // stored values the section has no rows.
            for (const auto& value : condition.values)
                values.cellModels.emplace_back("ConditionValueCell", Type::textValue, value.string, false,
                                               multiple);
            // The footer follows the row count: 6 rows give the restriction text, 1 row on a
            // column that is not a date gives the hint about next, and 3 rows, or 1 date, give a
            // single space. When Remove is shown the footer stays unset.
            if (multiple && !showRemove) {
                const auto count = values.cellModels.size();
                if (count == 6) {
                    values.footer =
                        KQLocalizedString("recordlisting.customsearch.condition.restrictvalue.label");
                } else if (count == 1 && !RR::isDateField(type)) {
                    values.footer = KQLocalizedString("recordlisting.customsearch.label.tapnexttext");
                } else {
                    values.footer = " ";
                }
            }
            out.push_back(std::move(values));
        } else if (need == RR::InputValueNeeded::range) {
            // Guards against a short list: with only "5" stored, From shows 5 and To is empty,
            // instead of reading past the end.
            auto text = [&](std::size_t at) {
                return at < condition.values.size() ? condition.values[at].string : std::string();
            };
            out.push_back({Type::fromValue,
                           KQLocalizedString("form.rule.label.from"),
                           {Row("ConditionValueCell", Type::fromValue, text(0))},
                           std::nullopt});
            out.push_back({Type::toValue,
                           KQLocalizedString("form.rule.label.to"),
                           {Row("ConditionValueCell", Type::toValue, text(1))},
                           std::nullopt});
        }
    }
    if (showRemove)
        out.push_back({Type::remove,
                       std::nullopt,
                       {Row("RemoveCell", Type::remove, KQLocalizedString("ui.label.remove"))},
                       std::nullopt});
    return out;
}

}  // namespace plexora
