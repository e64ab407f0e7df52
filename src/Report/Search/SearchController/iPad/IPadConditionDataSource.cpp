/*
 * Turns a searched column's condition into an ordered list of table rows and writes edits on those
 * rows back into the condition. The constructor splits a composite column into its parts and ends
 * in generateModels, which lays out the rows and asks value() for each value row; value() also
 * writes a proposed text into the condition when the condition holds too few. Edits find a row's
 * condition through the part link the row carries, falling back to the column's own condition.
 * Selection and operator changes rebuild the list, while value edits change the condition and the
 * affected rows together. comparedColumn and trimmedColumn read the result from the stored
 * columns, not from the rows.
 */
#include "Report/Search/SearchController/iPad/IPadConditionDataSource.h"

#include "Report/Search/ConditionController/ConditionPresenter.h"
#include "Report/Search/SearchOperatorExtension.h"

#include <algorithm>
#include <set>

namespace plexora {

namespace RR = RIRavaRodidirov;
using Need = RR::InputValueNeeded;

namespace {

// Upper limit for operators that take several values. appendValueRows writes the same limit as the
// literal test held <= 5, so the two have to change together.
constexpr std::size_t maximumConditionValues = 6;

// Fills the optional from column.condition() before handing out a reference, so that a write
// through it lands in the stored column. Code that only reads calls condition() instead and leaves
// the column as it is.
RR::SearchCondition& conditionOf(RR::SearchableColumn& column) {
    if (!column.searchCondition) column.searchCondition = column.condition();
    return *column.searchCondition;
}

// Copies the identity of a part but passes on neither its sub-columns nor any condition it had.
// conditionOf then creates the condition, which is needed before its type can be set to applied.
RR::SearchableColumn appliedFresh(const RR::SearchableColumn& part, RR::ColumnAccessType accessType) {
    RR::SearchableColumn fresh(part.linkName, part.displayName, {}, part.type, part.property, std::nullopt,
                               std::nullopt, accessType);
    conditionOf(fresh).type = RR::SearchCondition::ValueType::applied;
    return fresh;
}

// Two operators without a kind count as alike; two kinds are alike when
// they are the same case.
bool sameKind(const std::optional<SearchKeyboardType>& lhs, const std::optional<SearchKeyboardType>& rhs) {
    if (!lhs || !rhs) return !lhs && !rhs;
    return *lhs == *rhs;
}

// Serves both as a type test and as access: the result is null for a row of another class. A const
// shared_ptr still yields a mutable row, so a change made through it shows in every list that
// shares the pointer.
template <class Model>
Model* as(const std::shared_ptr<IPadConditionCellModel>& row) {
    return dynamic_cast<Model*>(row.get());
}

}  // namespace

// Keeps two versions of the column: m_searchableColumn is built without the incoming condition,
// m_currentColumn is the full copy that edits work on. The rows are generated last because they
// depend on the mode, the selection map and the part lists set up before.
IPadConditionDataSource::IPadConditionDataSource(
    const RR::SearchableColumn& column, bool selected, RR::ColumnAccessType accessType,
    std::optional<std::vector<RR::SearchOperator>> overrideOperatorList)
    : isSelected(selected),
      m_searchableColumn(column.linkName, column.displayName, column.subColumns, column.type, column.property,
                         std::nullopt, std::nullopt, accessType),
      m_currentColumn(column),
      m_accessType(accessType),
      m_overrideOperatorList(std::move(overrideOperatorList)) {
    conditionOf(m_currentColumn).type = RR::SearchCondition::ValueType::applied;
    // A decision field that arrives without an operator starts at isTrue with no values. One that
    // already has an operator keeps it and takes the other branch.
    if (RR::isDecisionField(column.type) &&
        RR::isOperator(conditionOf(m_currentColumn).operator_, RR::Operators::noOperator)) {
        m_currentColumn.searchCondition = RR::SearchCondition(RR::searchOperator(RR::Operators::isTrue), {},
                                                              RR::SearchCondition::ValueType::applied);
    } else {
        for (const auto& part : column.subColumns) {
            // Latitude and longitude are never searched on their own.
            if (part.property.isCoordinate()) continue;
            auto fresh = appliedFresh(part, accessType);
            // Both part lists grow by one in the same pass, so equal indexes mean the same part.
            // This list gets the blank version, while the current list gets the searched version
            // when there is one.
            m_searchableSubColumns.push_back(fresh);
            std::optional<RR::SearchableColumn> searched;
            if (column.searchedSubColumns) {
                for (const auto& candidate : *column.searchedSubColumns) {
                    // Parts are matched by link name, and the first match wins. A part that was
                    // not searched before starts from the blank condition.
                    if (candidate.linkName == part.linkName) {
                        searched = candidate;
                        break;
                    }
                }
            }
            m_currentSubColumns.push_back(searched ? *searched : fresh);
            conditionOf(m_currentSubColumns.back());
        }
        // Parts searched earlier put the block straight into part-by-part mode with those parts
        // ticked. Parts missing from the map count as not selected, so nothing has to be stored
        // for them.
        if (column.searchedSubColumns) {
            searchMode = SearchMode::subfieldSearch;
            for (const auto& part : *column.searchedSubColumns) m_subColumnsSelected[part.linkName] = true;
        }
    }
    generateModels();
}

bool IPadConditionDataSource::isSubColumnSelected(const RR::SearchableColumn& subColumn) const {
    auto found = m_subColumnsSelected.find(subColumn.linkName);
    return found != m_subColumnsSelected.end() && found->second;
}

bool IPadConditionDataSource::showsSubColumnOperators(const RR::SearchableColumn& subColumn) const {
    auto found = m_subColumnsShowOperators.find(subColumn.linkName);
    return found != m_subColumnsShowOperators.end() && found->second;
}

// Yields none in three cases: the row is out of range, the row carries no link, or no current part
// has that link. The owner functions turn all three into the column itself, so an edit has to
// check the row range before it calls them.
std::optional<std::size_t> IPadConditionDataSource::ownerIndex(std::size_t row) const {
    if (row >= models.size()) return std::nullopt;
    const auto& link = models[row]->mappedToSubColumn();
    if (!link) return std::nullopt;
    for (std::size_t i = 0; i < m_currentSubColumns.size(); ++i) {
        if (m_currentSubColumns[i].linkName == *link) return i;
    }
    return std::nullopt;
}

std::optional<RR::SearchableColumn> IPadConditionDataSource::subColumn(std::size_t row) const {
    if (auto found = ownerIndex(row)) return m_currentSubColumns[*found];
    return std::nullopt;
}

RR::SearchableColumn& IPadConditionDataSource::owner(std::size_t row) {
    if (auto found = ownerIndex(row)) return m_currentSubColumns[*found];
    return m_currentColumn;
}

const RR::SearchableColumn& IPadConditionDataSource::owner(std::size_t row) const {
    if (auto found = ownerIndex(row)) return m_currentSubColumns[*found];
    return m_currentColumn;
}

std::optional<std::string> IPadConditionDataSource::ownerLink(std::size_t row) const {
    if (auto found = ownerIndex(row)) return m_currentSubColumns[*found].linkName;
    return std::nullopt;
}

// Compares ids rather than positions, because inserting or deleting a row shifts the ones below
// it.
std::optional<std::size_t> IPadConditionDataSource::index(const IPadConditionCellModel& model) const {
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i]->id() == model.id()) return i;
    }
    return std::nullopt;
}

// The result is ascending, so a row's place in it is the index of its value in the condition. With
// value rows at 3, 4 and 5, row 4 is found at place 1 and stands for values[1]. The edit methods
// rely on this to translate rows into value indexes.
std::vector<std::size_t> IPadConditionDataSource::valueRows(const std::optional<std::string>& link) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (as<IPadSearchValueCellModel>(models[i]) && models[i]->mappedToSubColumn() == link)
            out.push_back(i);
    }
    return out;
}

std::optional<std::size_t> IPadConditionDataSource::addValueRow(
    const std::optional<std::string>& link) const {
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (models[i]->cellType() == SearchTableCellType::addValue && models[i]->mappedToSubColumn() == link)
            return i;
    }
    return std::nullopt;
}

RR::SearchableColumn& IPadConditionDataSource::conditionHolder(
    const std::optional<RR::SearchableColumn>& sub) {
    if (sub) {
        for (auto& part : m_currentSubColumns) {
            if (part == *sub) return part;
        }
    }
    return m_currentColumn;
}

std::string IPadConditionDataSource::defaultValue(const RR::SearchableColumn& column) const {
    const auto condition = column.condition();
    const auto kind = keyboardKindFor(condition.operator_, column);
    return kind ? defaultSearchValue(*kind, condition.valueStrings()) : "";
}

// Builds the row for one value, or returns null when the operator has no keyboard kind. An index
// past the held values appends one proposed text to the end of the condition, so callers ask for
// indexes in ascending order without gaps.
std::shared_ptr<IPadConditionCellModel> IPadConditionDataSource::value(
    std::size_t index, const std::optional<RR::SearchableColumn>& sub) {
    auto& holder = conditionHolder(sub);
    auto& condition = conditionOf(holder);
    const auto kind = keyboardKindFor(condition.operator_, holder);
    if (!kind) return nullptr;
    const auto texts = condition.valueStrings();
    const bool isNew = index >= texts.size();
    std::string text;
    if (isNew) {
        // The proposal is computed before addValue, so it is based on the values held so far and
        // not on itself.
        text = defaultValue(holder);
        condition.addValue(text);
    } else {
        text = texts[index];
    }
    // The first value row of a part goes without a separator. Value rows of the column's own
    // condition are all built with one.
    const bool separator = sub ? index != 0 : true;
    const auto need = RR::valueNeeded(condition.operator_, m_accessType);
    IPadSearchValue shown = IPadSearchValue::plain("");
    switch (need) {
        case Need::single:
        case Need::multiple:
            shown = IPadSearchValue::plain(text);
            break;
        case Need::range:
            if (index == 0) shown = IPadSearchValue::from(text);
            if (index == 1) shown = IPadSearchValue::to(text);
            break;
        case Need::none:
            break;
    }
    std::optional<std::string> link;
    if (sub) link = sub->linkName;
    if (kind->isPicker()) {
        using Kind = SearchKeyboardType::Kind;
        auto mode = kind->kind == Kind::time   ? IPadSearchDatePickerType::time(kind->format)
                    : kind->kind == Kind::date ? IPadSearchDatePickerType::date()
                                               : IPadSearchDatePickerType::dateTime();
        // A range opens the picker of its first value and leaves the second closed, on each build.
        // Other operators open the picker only for a value that was appended just now, so a
        // rebuild shows values already held with closed pickers.
        const bool open = need == Need::range ? index == 0 : isNew;
        return std::make_shared<IPadSearchDatePickerTableCellViewModel>(std::move(mode), open, shown,
                                                                        separator, link);
    }
    return std::make_shared<IPadSearchTextViewCellViewModel>(shown, *kind, need == Need::multiple, separator,
                                                             link);
}

void IPadConditionDataSource::appendValueRows(Rows& rows, const std::optional<RR::SearchableColumn>& sub) {
    auto push = [&](std::size_t index) {
        // value() returns null for an operator without a keyboard kind; dropping it here keeps
        // null pointers out of the row list, whose users dereference entries unchecked.
        if (auto row = value(index, sub)) rows.push_back(std::move(row));
    };
    auto& holder = conditionHolder(sub);
    const auto op = conditionOf(holder).operator_;
    switch (RR::valueNeeded(op, m_accessType)) {
        case Need::none:
            return;
        case Need::single:
            push(0);
            return;
        case Need::range:
            push(0);
            push(1);
            return;
        case Need::multiple: {
            // The count is taken before anything is pushed. With none held, push(0) creates the
            // first value and the loop runs zero times; with three held, the loop alone makes
            // three rows.
            const auto held = conditionOf(holder).values.size();
            if (held == 0) push(0);
            for (std::size_t i = 0; i < held; ++i) push(i);
            const auto kind = keyboardKindFor(op, conditionHolder(sub));
            // Only picker kinds get a separate row for adding a value. Five held values still
            // leave room for one more, so the row appears; with six it does not.
            if (kind && kind->isPicker() && held <= 5) {
                std::optional<std::string> link;
                if (sub) link = sub->linkName;
                rows.push_back(std::make_shared<IPadSearchAddValueCellViewModel>(link));
            }
            return;
        }
    }
}

// Rebuilds the list from the stored state with new row objects, so state kept only in a row, such
// as an open date picker, does not carry over. It can also change conditions, since value() fills
// in missing values. The order is column, mode choice for a composite, then operator, picker and
// values, or the block of each part.
void IPadConditionDataSource::generateModels() {
    Rows rows;
    rows.push_back(std::make_shared<IPadSearchColumnCellViewModel>(m_currentColumn.displayName, isSelected));
    // An unselected column shows just its title row. Its condition is left alone, so selecting it
    // again brings the earlier values back.
    if (!isSelected) {
        models = std::move(rows);
        return;
    }
    if (RR::isDecisionField(m_currentColumn.type)) {
        rows.push_back(std::make_shared<IPadSearchDecisionCellViewModel>(
            conditionOf(m_currentColumn).operator_, std::nullopt));
        models = std::move(rows);
        return;
    }
    const bool composite = !m_searchableSubColumns.empty();
    if (composite) rows.push_back(std::make_shared<IPadSearchModeSelectionCellViewModel>(searchMode));
    if (searchMode == SearchMode::subfieldSearch) {
        for (std::size_t p = 0; p < m_currentSubColumns.size(); ++p) {
            const auto sub = m_currentSubColumns[p];
            const bool selected = isSubColumnSelected(sub);
            rows.push_back(std::make_shared<IPadSearchCompositeColumnCellViewModel>(
                sub.displayName, selected, valueForDisplay(sub.condition().operator_, sub.type), p != 0,
                sub.linkName));
            // An unselected part keeps its title row but gets no value rows, and so no proposed
            // value is written into its condition either.
            if (!selected) continue;
            if (showsSubColumnOperators(sub)) {
                rows.push_back(std::make_shared<IPadSearchOperatorPickerCellViewModel>(
                    sub.condition().operator_, m_currentColumn.type, m_currentColumn.property, sub.linkName,
                    m_overrideOperatorList));
            }
            appendValueRows(rows, sub);
        }
    } else {
        const auto op = conditionOf(m_currentColumn).operator_;
        rows.push_back(std::make_shared<IPadSearchOperatorCellViewModel>(
            valueForDisplay(op, m_currentColumn.type), showOperatorPicker, composite));
        if (showOperatorPicker) {
            rows.push_back(std::make_shared<IPadSearchOperatorPickerCellViewModel>(
                op, m_currentColumn.type, m_currentColumn.property, std::nullopt, m_overrideOperatorList));
        }
        appendValueRows(rows, std::nullopt);
    }
    models = std::move(rows);
}

// Returns a copy for the caller, so trimming does not touch the values still being edited.
// isSelected is not consulted here; a caller that cares about it has to check it separately.
std::optional<RR::SearchableColumn> IPadConditionDataSource::viewOfColumn(bool trimmed) const {
    if (searchMode == SearchMode::subfieldSearch) {
        std::vector<RR::SearchableColumn> kept;
        for (const auto& sub : m_currentSubColumns) {
            // A part counts only if it is both selected and fulfilled. With three parts selected
            // and one of them incomplete, two are handed on; with none left the whole column
            // yields none.
            if (!isSubColumnSelected(sub) || !sub.condition().fulfilled(m_accessType)) continue;
            kept.push_back(sub);
            if (trimmed) conditionOf(kept.back()).trim(m_accessType);
        }
        if (kept.empty()) return std::nullopt;
        auto out = m_currentColumn;
        out.searchedSubColumns = std::move(kept);
        return out;
    }
    if (!m_currentColumn.condition().fulfilled(m_accessType)) return std::nullopt;
    auto out = m_currentColumn;
    // Clears parts that came in with the original column, so that a search on the whole column
    // does not carry an earlier part-by-part search along.
    out.searchedSubColumns = std::nullopt;
    if (trimmed) conditionOf(out).trim(m_accessType);
    return out;
}

std::optional<RR::SearchableColumn> IPadConditionDataSource::comparedColumn() const {
    return viewOfColumn(false);
}

std::optional<RR::SearchableColumn> IPadConditionDataSource::trimmedColumn() const {
    return viewOfColumn(true);
}

void IPadConditionDataSource::didSelectCellAtIndex(std::size_t row) {
    if (row >= models.size()) return;
    switch (models[row]->cellType()) {
        case SearchTableCellType::column:
            isSelected = !isSelected;
            generateModels();
            return;
        case SearchTableCellType::compositeColumn: {
            // subColumn returns a copy, so the link name stays usable while the part's selection
            // is flipped and the rows are rebuilt.
            auto sub = subColumn(row);
            if (!sub) return;
            m_subColumnsSelected[sub->linkName] = !isSubColumnSelected(*sub);
            generateModels();
            return;
        }
        default:
            return;
    }
}

// Acts only on rows that belong to a part. The picker of the column's own operator is governed by
// showOperatorPicker instead.
void IPadConditionDataSource::didTapOperatorAtIndex(std::size_t row) {
    auto sub = subColumn(row);
    if (!sub) return;
    m_subColumnsShowOperators[sub->linkName] = !showsSubColumnOperators(*sub);
    generateModels();
}

// Replaces the condition's operator and then rebuilds all rows. The returned list is empty in this
// case too, so an empty result does not mean that the rows are unchanged.
IPadConditionDataSource::Updates IPadConditionDataSource::operatorModified(RR::SearchOperator op,
                                                                           std::size_t row) {
    if (row >= models.size()) return {};
    auto& holder = owner(row);
    auto& condition = conditionOf(holder);
    const auto old = condition.operator_;
    // Values survive only if neither operator is between and both use the same keyboard kind.
    // Going from between with two values to a single-value operator therefore drops both, and the
    // rebuild proposes a new one.
    const bool between =
        RR::isOperator(old, RR::Operators::between) || RR::isOperator(op, RR::Operators::between);
    const bool carry = !between && sameKind(keyboardKindFor(old, holder), keyboardKindFor(op, holder));
    condition = RR::SearchCondition(op, carry ? condition.values : std::vector<RR::ConditionValue>{},
                                    RR::SearchCondition::ValueType::applied);
    generateModels();
    return {};
}

bool IPadConditionDataSource::allowAddition(std::size_t row) const {
    if (row >= models.size()) return false;
    const auto condition = owner(row).condition();
    return RR::valueNeeded(condition.operator_, m_accessType) == Need::multiple &&
           condition.values.size() < maximumConditionValues;
}

// Requires at least two values, so a condition with several possible values keeps one row.
// deleteValue does not repeat that minimum, so it has to be asked here first. The last test
// refuses rows that are not value rows, such as the operator row or the row for adding.
bool IPadConditionDataSource::allowDeletion(std::size_t row) const {
    if (row >= models.size()) return false;
    const auto condition = owner(row).condition();
    if (RR::valueNeeded(condition.operator_, m_accessType) != Need::multiple || condition.values.size() < 2)
        return false;
    const auto rows = valueRows(ownerLink(row));
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// The next row counts only if it is a value row with the same link, so the step does not cross
// from one part's values into another block.
std::optional<std::size_t> IPadConditionDataSource::indexOfNextValueCell(std::size_t row) const {
    if (row + 1 >= models.size()) return std::nullopt;
    const auto& next = models[row + 1];
    if (!as<IPadSearchValueCellModel>(next)) return std::nullopt;
    if (next->mappedToSubColumn() != models[row]->mappedToSubColumn()) return std::nullopt;
    return row + 1;
}

// Takes either the position of a row for adding, or the position just below an existing value row.
// In the second case the row above names the condition, which is why zero is refused while
// models.size() is still accepted.
IPadConditionDataSource::Updates IPadConditionDataSource::addValue(std::size_t row) {
    const bool tappedAddRow = row < models.size() && models[row]->cellType() == SearchTableCellType::addValue;
    if (!tappedAddRow && (row == 0 || row > models.size())) return {};
    const auto reference = tappedAddRow ? row : row - 1;
    const auto link = ownerLink(reference);
    std::optional<RR::SearchableColumn> sub;
    if (auto found = ownerIndex(reference)) sub = m_currentSubColumns[*found];
    const auto held = owner(reference).condition().values.size();
    Updates updates;
    // Passing the number of held values as the index makes value() treat it as new and append it
    // to the condition, so no separate write is needed.
    if (auto fresh = value(held, sub)) {
        models.insert(models.begin() + static_cast<long>(row), std::move(fresh));
        updates.push_back(TableRowUpdate::added(static_cast<long>(row)));
    }
    // The sixth value removes the row for adding. If that row stood at 8, the new value is
    // inserted at 8 and the old row, now at 9, is erased. The table then has as many rows as
    // before, so the insertion is reported as a change of row 8.
    if (conditionHolder(sub).condition().values.size() >= maximumConditionValues) {
        if (auto addRow = addValueRow(link)) {
            models.erase(models.begin() + static_cast<long>(*addRow));
            updates = {TableRowUpdate::modified(static_cast<long>(row))};
        }
    }
    if (!tappedAddRow) updates.push_back(TableRowUpdate::modified(static_cast<long>(row) - 1));
    return updates;
}

// Updates the text in the row and then the condition, without a rebuild, so the row object being
// edited stays in place. Rows that hold no value are ignored.
void IPadConditionDataSource::modifyValue(std::size_t row, const std::string& newValue) {
    if (row >= models.size()) return;
    auto* shown = as<IPadSearchValueCellModel>(models[row]);
    if (!shown) return;
    shown->setValue(shown->value().with(newValue));
    if (auto found = ownerIndex(row)) {
        modifyValue(m_currentSubColumns[*found], *models[row], newValue);
        return;
    }
    const auto rows = valueRows(std::nullopt);
    auto at = std::find(rows.begin(), rows.end(), row);
    if (at != rows.end())
        conditionOf(m_currentColumn).modifyValue(newValue, static_cast<std::size_t>(at - rows.begin()));
}

// Finds the value index by the id of the containing row and writes only to the condition; the text
// in the row is set by the overload that takes a position. Nothing is written if the row is no
// longer listed for that link.
void IPadConditionDataSource::modifyValue(const std::optional<RR::SearchableColumn>& sub,
                                          const IPadConditionCellModel& containing,
                                          const std::string& newValue) {
    std::optional<std::string> link;
    if (sub) link = sub->linkName;
    const auto rows = valueRows(link);
    auto at = std::find_if(rows.begin(), rows.end(),
                           [&](std::size_t i) { return models[i]->id() == containing.id(); });
    if (at == rows.end()) return;
    conditionOf(conditionHolder(sub)).modifyValue(newValue, static_cast<std::size_t>(at - rows.begin()));
}

IPadConditionDataSource::Updates IPadConditionDataSource::deleteValue(std::size_t row) {
    if (row >= models.size()) return {};
    const auto link = ownerLink(row);
    auto& holder = owner(row);
    auto& condition = conditionOf(holder);
    if (RR::valueNeeded(condition.operator_, m_accessType) != Need::multiple) return {};
    const auto rows = valueRows(link);
    auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end()) return {};
    // The value and its row go together. Removing just one of them would shift every later row of
    // this condition onto the wrong value.
    condition.removeValue(static_cast<std::size_t>(at - rows.begin()));
    models.erase(models.begin() + static_cast<long>(row));
    Updates updates{TableRowUpdate::deleted(static_cast<long>(row))};
    const auto kind = keyboardKindFor(condition.operator_, holder);
    const bool roomForMore = kind && kind->isPicker() && condition.values.size() < maximumConditionValues;
    // The column's own value rows close the list, so the row for adding can go at the very end. A
    // part may have other parts below it, so there the row is inserted right after the part's last
    // value.
    if (!link) {
        if (roomForMore && !addValueRow(std::nullopt)) {
            models.push_back(std::make_shared<IPadSearchAddValueCellViewModel>(std::nullopt));
            updates.push_back(TableRowUpdate::added(static_cast<long>(models.size()) - 1));
        }
        return updates;
    }
    const auto remaining = valueRows(link);
    if (roomForMore && !addValueRow(link) && !remaining.empty()) {
        const auto after = remaining.back() + 1;
        models.insert(models.begin() + static_cast<long>(after),
                      std::make_shared<IPadSearchAddValueCellViewModel>(link));
        updates.push_back(TableRowUpdate::added(static_cast<long>(after)));
    }
    // If the first value of a part was deleted, the next one moves up and has to lose its
    // separator to match what value() builds.
    if (!remaining.empty()) as<IPadSearchValueCellModel>(models[remaining.front()])->showSeparator(false);
    return updates;
}

IPadConditionDataSource::Updates IPadConditionDataSource::flushEmptyValues() {
    std::vector<std::optional<std::string>> owners;
    if (searchMode == SearchMode::subfieldSearch) {
        for (const auto& sub : m_searchableSubColumns) owners.emplace_back(sub.linkName);
    } else {
        owners.emplace_back(std::nullopt);
    }
    // Copies the pointers, not the rows, which keeps deleted rows alive for the comparison at the
    // end.
    const auto before = models;
    for (const auto& link : owners) {
        Rows listed;
        for (auto i : valueRows(link)) listed.push_back(models[i]);
        // The last value row of each owner is spared even when it is empty, so a condition is not
        // emptied here. Writing the bound as k + 1 also avoids an unsigned wrap when there are no
        // value rows.
        for (std::size_t k = 0; k + 1 < listed.size(); ++k) {
            if (!as<IPadSearchValueCellModel>(listed[k])->valueString().empty()) continue;
            // The position is looked up anew each time because earlier deletions have moved the
            // rows. deleteValue leaves range and single-value conditions as they are, so their
            // empty texts stay.
            if (auto at = index(*listed[k])) deleteValue(*at);
        }
    }
    // One batch: removed rows by where they stood, new rows by where they
    // stand now, however many rows the flush took away.
    std::set<std::string> now;
    std::set<std::string> then;
    for (const auto& row : models) now.insert(row->id());
    for (const auto& row : before) then.insert(row->id());
    Updates updates;
    // For value rows 3 to 6 with the texts empty, a, empty, b, this reports deletions at 3 and 5,
    // although the second row stood at 4 when it was actually removed.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!now.count(before[i]->id())) updates.push_back(TableRowUpdate::deleted(static_cast<long>(i)));
    }
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (!then.count(models[i]->id())) updates.push_back(TableRowUpdate::added(static_cast<long>(i)));
    }
    return updates;
}

// Closes pickers that do not belong to the selected row. It walks a copy of the list while erasing
// from models; i is the position before any removal and is the one reported, while now is the
// position in models.
IPadConditionDataSource::Updates IPadConditionDataSource::hideInactivePickers(
    std::optional<std::size_t> selectedIndex) {
    const auto walked = models;
    Updates updates;
    std::size_t removed = 0;
    for (std::size_t i = 0; i < walked.size(); ++i) {
        const auto& row = walked[i];
        if (row->cellType() == SearchTableCellType::operatorPicker) {
            const bool belowSelected = selectedIndex && i == *selectedIndex + 1;
            const auto now = i - removed;
            // Operator pickers of parts follow their own map and stay open until their operator is
            // tapped again.
            const bool subColumnsOwn =
                ownerIndex(now).has_value() && showsSubColumnOperators(m_currentSubColumns[*ownerIndex(now)]);
            if (belowSelected || subColumnsOwn || !showOperatorPicker) continue;
            // Clearing the flag also stops a second removal in the same pass. The flag in the
            // operator row above has to be cleared with it, since that row is not rebuilt here.
            // With the picker at row 3, the updates are a change of row 2 and a deletion of row 3.
            showOperatorPicker = false;
            if (now >= 1) {
                if (auto* above = as<IPadSearchOperatorCellViewModel>(models[now - 1]))
                    above->showOperatorPicker = false;
            }
            models.erase(models.begin() + static_cast<long>(now));
            updates.push_back(TableRowUpdate::modified(static_cast<long>(i) - 1));
            updates.push_back(TableRowUpdate::deleted(static_cast<long>(i)));
            ++removed;
        } else if (auto* date = as<IPadSearchDatePickerTableCellViewModel>(row)) {
            // The selected date row keeps its state. Other open ones are closed through the shared
            // pointer, so the row in models changes as well and only a redraw is reported.
            if (selectedIndex && *selectedIndex == i) continue;
            if (!date->showPicker) continue;
            date->showPicker = false;
            updates.push_back(TableRowUpdate::modified(static_cast<long>(i)));
        }
    }
    // The comparison guards the unsigned subtraction. A selected date row is reported as changed
    // even though this method did not alter it, and again by its position before the removal.
    if (selectedIndex && *selectedIndex >= removed) {
        const auto now = *selectedIndex - removed;
        if (now < models.size() && models[now]->cellType() == SearchTableCellType::datePicker)
            updates.push_back(TableRowUpdate::modified(static_cast<long>(*selectedIndex)));
    }
    return updates;
}

}  // namespace plexora
