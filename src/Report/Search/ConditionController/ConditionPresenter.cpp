/*
 * Holds the editing state of one column's condition and hands the screen freshly built content
 * after each change. Three copies of the column share the work: m_searchColumn stays as it was
 * opened and goes back to the delegate, m_reference is what enableApply compares against, and
 * m_current takes the edits. Edits come from the screen or, through didApply, from the operator
 * list, and end in refresh. The outcome leaves through doneButtonPressed or removeCondition. The
 * free functions need no presenter: they choose a keyboard kind, propose a value and read typed
 * numbers.
 */
#include "Report/Search/ConditionController/ConditionPresenter.h"

#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ViewModel/NumberInput.h"
#include "Report/Search/ConditionController/OperatorSelectionModel.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/Search/SearchOperatorExtension.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/NumberText.h"

#include "Base/Fatal.h"
#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/StringFormat.h"
#include "UIKit/UIBarButtonItem.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
namespace O = RR::Operators;

std::optional<SearchKeyboardType> keyboardKindFor(RR::SearchOperator op, const RR::SearchableColumn& column) {
    const int raw = RR::rawValue(op);
    switch (raw) {
        case O::is:
        case O::isNot:
        case O::lessThan:
        case O::greaterThan:
        case O::startsWith:
        case O::endsWith:
        case O::contains:
        case O::notContains:
        case O::like:
        case O::between:
            return genericKeyboardType(column.searchType(), column.property);
        // These two get the number keyboard whatever the column's type, unlike lessThan and
        // greaterThan above, which follow the column.
        case O::lessThanOrEqual:
        case O::greaterThanOrEqual:
            return SearchKeyboardType::number();
        case O::likeAlternative:
        case O::inList:
        case O::startsWithAlternative:
            return SearchKeyboardType::text();
        default:
            // Matched as one block of raw values, both ends included, so an operator whose raw
            // value falls inside it gets the number keyboard without a case of its own.
            if (raw >= O::lastNDays && raw <= O::nextNYears) return SearchKeyboardType::number();
            return std::nullopt;
    }
}

ConditionPresenter::ConditionPresenter(std::weak_ptr<ConditionViewProtocol> view,
                                       std::shared_ptr<ConditionRouterProtocol> router,
                                       RR::SearchableColumn searchColumn,
                                       std::optional<RR::SearchableColumn> superColumn,
                                       std::optional<std::vector<RR::SearchOperator>> overrideOperatorList,
                                       RR::ColumnAccessType accessType)
    : m_view(std::move(view)),
      m_router(std::move(router)),
      m_searchColumn(searchColumn),
      m_reference(searchColumn),
      m_current(std::move(searchColumn)),
      m_superColumn(std::move(superColumn)),
      m_overrideOperatorList(std::move(overrideOperatorList)),
      m_accessType(accessType) {
    // Must come before any use of the conditions: the rest of the class dereferences
    // searchCondition in all three copies without a check.
    for (auto* column : {&m_searchColumn, &m_reference, &m_current}) {
        if (!column->searchCondition) column->searchCondition = column->condition();
    }
    const auto& opening = *m_searchColumn.searchCondition;
    const auto need = RR::valueNeeded(opening.operator_, m_accessType);
    if (!opening.values.empty() || need == RR::InputValueNeeded::none) return;
    const bool date = RR::isDateField(m_current.searchType());
    const int times = need == RR::InputValueNeeded::range ? 2 : 1;
    // A range gets two values, any other need one. The second defaultValue sees the first in
    // m_current, so a range of the date kind opens with today and tomorrow.
    for (int i = 0; i < times; ++i) {
        // The reference is filled first, so both proposals are made against the same taken values.
        // On a date field the reference stays empty, so the proposed date already counts as a
        // change.
        if (!date) m_reference.searchCondition->addValue(defaultValue());
        current().addValue(defaultValue());
    }
}

ConditionPresenter::~ConditionPresenter() = default;

std::optional<SearchKeyboardType> ConditionPresenter::keyboardKind(RR::SearchOperator op) const {
    return keyboardKindFor(op, m_current);
}

// Candidates are compared with taken as text, so a match needs the same pattern. With today and
// tomorrow taken, the date proposed is the day after tomorrow.
std::string defaultSearchValue(const SearchKeyboardType& kind, const std::vector<std::string>& taken) {
    auto firstFree = [&](const std::vector<std::string>& candidates) {
        for (const auto& candidate : candidates) {
            if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) return candidate;
        }
        return candidates.front();
    };
    // Written as every search value is (the POSIX locale), so a German
    // device's "01-Jan.-2026" never reaches a search that cannot read it;
    // the device's zone decides the day.
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US_POSIX"));
    const auto now = Foundation::Date::now();
    using Kind = SearchKeyboardType::Kind;
    switch (kind.kind) {
        case Kind::date: {
            formatter.setDateFormat(searchDatePattern);
            const auto calendar = Foundation::Calendar::current();
            std::vector<std::string> days;
            // Steps by calendar day, not by 24 hours, so a clock change cannot skip or repeat a
            // day.
            for (int i = 0; i < 6; ++i)
                days.push_back(formatter.string(
                    calendar.dateByAdding(Foundation::CalendarComponent::day, i, now).value_or(now)));
            return firstFree(days);
        }
        case Kind::time: {
            const auto& format = kind.format;
            formatter.setDateFormat(format.is24HourFormat ? (format.showSeconds ? "HH:mm:ss" : "HH:mm")
                                                          : (format.showSeconds ? "hh:mm:ss a" : "hh:mm a"));
            std::vector<std::string> times;
            // Steps of 300 seconds, with only the clock time written: from 23:50 on the 24-hour
            // clock they run 23:50, 23:55, 00:00 and on past midnight.
            for (int i = 0; i < 6; ++i) times.push_back(formatter.string(now.addingTimeInterval(300.0 * i)));
            return firstFree(times);
        }
        case Kind::date_time:
            formatter.setDateFormat(searchDateTimePattern);
            return formatter.string(now);
        default:
            return "";
    }
}

std::string ConditionPresenter::defaultValue() const {
    const auto& condition = *m_current.searchCondition;
    const auto kind = keyboardKind(condition.operator_);
    return kind ? defaultSearchValue(*kind, condition.valueStrings()) : "";
}

// Off when the edited condition equals the reference and is already applied, as there is nothing
// new to report. The last line covers a condition the user has emptied: it is no longer fulfilled
// but the reference is, so Done stays enabled and doneButtonPressed can report that the column
// carries none.
bool ConditionPresenter::enableApply() const {
    const auto& now = *m_current.searchCondition;
    const auto& reference = *m_reference.searchCondition;
    if (now == reference && now.type == RR::SearchCondition::ValueType::applied) return false;
    if (now.fulfilled(m_accessType)) return true;
    return reference.fulfilled(m_accessType);
}

void ConditionPresenter::refresh(bool reload) {
    // Remove depends on the condition the screen was opened with, not on the edited one, and gives
    // way as soon as there is something to apply.
    const bool showRemove = m_searchColumn.searchCondition->fulfilled(m_accessType) &&
                            !RR::isDecisionField(m_searchColumn.searchType()) && !enableApply();
    ConditionDataSource content(m_current, m_superColumn, showRemove, m_overrideOperatorList, m_accessType);
    if (m_valueRefusal) {
        for (auto& section : content.sections) {
            using Type = ConditionSectionType;
            if (section.type == Type::textValue || section.type == Type::toValue)
                section.footer = m_valueRefusal;
        }
    }
    auto view = m_view.lock();
    if (!view) return;
    view->refreshView(content, reload);
    view->applyButton()->setEnabled(enableApply());
}

void ConditionPresenter::viewDidLoad() {
    refresh(true);
}

void ConditionPresenter::presentOperatorPressed() {
    OperatorSelectionModel model(m_searchColumn.searchType(), m_searchColumn.property, m_overrideOperatorList,
                                 current().operator_);
    SelectionConfiguration configuration;
    configuration.selectionStyle = SelectionConfiguration::Style::singleSelect(true);
    configuration.tableStyle = UIKit::UITableViewStyle::grouped;
    configuration.isSetEditingEnabled = false;
    // weak_from_this needs a shared_ptr to own the presenter, as ConditionRouter arranges;
    // otherwise the choice would never reach didApply.
    m_router->presentOperatorSelectionController(model, configuration, weak_from_this());
}

// The order matters: the operator is set first because defaultValue reads it from m_current,
// values that no longer fit go next so that they do not count as taken, and missing ones are
// filled in last. Choosing the same operator again keeps the values.
void ConditionPresenter::didApply(const SelectionModel& model, const std::any&) {
    const auto* operators = dynamic_cast<const OperatorSelectionModel*>(&model);
    const auto chosen = operators ? operators->chosenOperator() : std::nullopt;
    if (!chosen) Base::fatal("the operator list came back without an operator");
    auto& condition = current();
    const auto old = condition.operator_;
    if (old == *chosen) return;
    condition.setOperator(*chosen);
    // Values pass this step only if both operators share a keyboard kind and neither is between.
    // From lessThanOrEqual to greaterThanOrEqual, both number, they stay; from lessThanOrEqual to
    // inList, number to text, they go.
    if (!(keyboardKind(old) == keyboardKind(*chosen)) || RR::isOperator(old, O::between) ||
        RR::isOperator(*chosen, O::between))
        condition.removeValuesFromIndex(0);
    switch (RR::valueNeeded(*chosen, m_accessType)) {
        case RR::InputValueNeeded::none:
            condition.removeValuesFromIndex(0);
            break;
        case RR::InputValueNeeded::single:
            condition.removeValuesFromIndex(1);
            if (condition.values.empty()) condition.addValue(defaultValue());
            break;
        case RR::InputValueNeeded::range:
            condition.removeValuesFromIndex(2);
            while (condition.values.size() < 2) condition.addValue(defaultValue());
            break;
        case RR::InputValueNeeded::multiple:
            if (condition.values.empty()) condition.addValue(defaultValue());
            break;
    }
    refresh(true);
}

// Leaves the values alone and asks for no reload, so the screen has to move the checkmark itself.
void ConditionPresenter::didSelectOperator(RR::SearchOperator op) {
    current().setOperator(op);
    refresh(false);
}

// The screen asks for a new row without looking at the operator; the check here makes that a no-op
// unless the operator takes multiple values.
void ConditionPresenter::addValue() {
    if (RR::valueNeeded(current().operator_, m_accessType) != RR::InputValueNeeded::multiple) return;
    current().addValue(defaultValue());
    refresh(true);
}

void ConditionPresenter::modifyValue(const std::string& text, std::size_t index) {
    current().modifyValue(text, index);
    // Cleared before refresh, so the new content carries no message about text that has since
    // changed.
    m_valueRefusal.reset();
    refresh(false);
}

void ConditionPresenter::removeValue(std::size_t index) {
    if (RR::valueNeeded(current().operator_, m_accessType) != RR::InputValueNeeded::multiple) return;
    current().removeValue(index);
    refresh(true);
}

void ConditionPresenter::removeCondition() {
    if (auto target = delegate.lock()) target->didChange(std::nullopt, m_searchColumn);
}

std::optional<std::string> readNumberValues(RR::SearchCondition& condition,
                                            const RR::SearchableColumn& column) {
    const auto kind = keyboardKindFor(condition.operator_, column);
    // An empty result means that nothing was refused, which includes a condition whose operator
    // does not use the number keyboard; its values are not touched.
    if (!kind || !(*kind == SearchKeyboardType::number())) return std::nullopt;
    // The column's number format is not known here: a value is read in any
    // of them, and refused where two read it differently.
    for (auto& value : condition.values) {
        // An empty value row is trimmed away, not searched.
        if (value.string.find_first_not_of(' ') == std::string::npos) continue;
        const auto read = RR::readNumberInAnyFormat(value.string, {});
        std::string raw = read.raw;
        // A closing point is dropped, so a raw "12." is stored as "12". A lone "." becomes empty,
        // fails the digit test below and is refused.
        if (!raw.empty() && raw.back() == '.') raw.pop_back();
        if (read.fault == RR::NumberTextFault::none && raw.find_first_of("0123456789") != std::string::npos) {
            value.string = raw;
            continue;
        }
        return Foundation::stringWithFormat(
            KQLocalizedString(read.fault == RR::NumberTextFault::ambiguous ? "form.number.ambiguous"
                                                                           : "form.number.refused"),
            value.string,
            shownNumberExample(
                RR::writtenNumberExample(RR::NumberFormatStyle::of(RR::NumberFormatType::plain), 2),
                appLayoutIsRightToLeft()));
    }
    return std::nullopt;
}

bool ConditionPresenter::readNumbers(RR::SearchCondition& condition) {
    m_valueRefusal = readNumberValues(condition, m_current);
    if (!m_valueRefusal) return true;
    // The reload is needed to show the message: without it the screen only adds or drops sections
    // and leaves the footers as they are.
    refresh(true);
    return false;
}

bool ConditionPresenter::doneButtonPressed() {
    auto target = delegate.lock();
    auto& condition = current();
    if (condition.fulfilled(m_accessType) && !RR::isOperator(condition.operator_, O::noOperator)) {
        // Read before the condition is marked applied and trimmed, so a refusal leaves its type
        // unchanged and the delegate untold.
        if (!readNumbers(condition)) return false;
        condition.type = RR::SearchCondition::ValueType::applied;
        condition.trim(m_accessType);
        if (target) target->didChange(condition, m_searchColumn);
        return true;
    }
    // Not fulfilled, or set to noOperator: the column ends up without a condition, and true lets
    // the screen close.
    if (target) target->didChange(std::nullopt, m_searchColumn);
    return true;
}

}  // namespace plexora
