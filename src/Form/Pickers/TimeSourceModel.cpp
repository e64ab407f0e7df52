/*
 * Turns a date and a field's format into wheel columns and rows, and turns chosen rows back into a
 * time. The constructor lays out the columns and row values; after that didSelect writes a row's
 * value into the selected time and fit holds that time within the window. Refreshes go out through
 * the weakly held delegate, first a reload and then one row selection per column. The constructor
 * neither applies the window nor calls the delegate; that starts with reload or with a choice.
 */
#include "Form/Pickers/TimeSourceModel.h"

#include "Form/Pickers/DateFormat+TwoDigitYear.h"
#include "Form/Pickers/TimeModel.h"

#include "Foundation/DateFormatter.h"

#include <algorithm>
#include <cctype>

namespace plexora {

TimeSourceDelegate::~TimeSourceDelegate() = default;

// The selected time is built from the formatDetails parameter because m_formatDetails is declared
// later in the class and is not yet initialised at that point. The minimum step of 1 keeps the
// divisions by m_minuteInterval from dividing by zero.
TimeSourceModel::TimeSourceModel(Foundation::Date date, const FormatDetails& formatDetails,
                                 int minuteInterval, std::weak_ptr<TimeSourceDelegate> delegate,
                                 std::optional<AllowedTime> allowedTime)
    : m_delegate(std::move(delegate)),
      m_selectedTime(TimeModel::from(date, formatDetails)),
      m_allowedTime(std::move(allowedTime)),
      m_minuteInterval(std::max(1, minuteInterval)),
      m_formatDetails(formatDetails) {
    parse();
}

TimeSourceModel::~TimeSourceModel() = default;

void TimeSourceModel::parse() {
    // Lower case lets "HH" and "hh" both count as an hour column. The columns come out as hour,
    // minute, second, whatever their order in the template.
    std::string lowered = TimeModel::timeTemplate(m_formatDetails);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lowered.find("hh") != std::string::npos) m_componentTypes.push_back(TimeModel::ComponentType::hour);
    if (lowered.find("mm") != std::string::npos) m_componentTypes.push_back(TimeModel::ComponentType::minute);
    if (lowered.find("ss") != std::string::npos) m_componentTypes.push_back(TimeModel::ComponentType::second);
    m_hours.clear();
    if (m_formatDetails.is24HourFormat) {
        for (int h = 0; h < 24; ++h) m_hours.push_back(h);
    } else {
        m_componentTypes.push_back(TimeModel::ComponentType::symbol);
        // Here a row number is not the hour: row 0 holds 1 and row 11 holds 12, so rows and hours
        // are converted through m_hours.
        for (int h = 1; h <= 12; ++h) m_hours.push_back(h);
    }
    // A step of 15 gives 4 rows, for minutes 0, 15, 30 and 45.
    m_minutes = 60 / m_minuteInterval;
}

std::optional<TimeModel::ComponentType> TimeSourceModel::type(int component) const {
    if (component < 0 || component >= numberOfComponents()) return std::nullopt;
    return m_componentTypes[std::size_t(component)];
}

bool TimeSourceModel::fit() {
    // Integer division rounds down to the step: with a step of 15, minute 50 becomes 3 * 15 = 45.
    // This rounding alone does not make the result true.
    m_selectedTime.minute = (m_selectedTime.minute / m_minuteInterval) * m_minuteInterval;
    if (!m_allowedTime) return false;
    const auto selected = time();
    // A time that the formatter cannot read back cannot be compared with the window, so it stays
    // as it is.
    if (!selected) return false;
    if (*selected < m_allowedTime->from) {
        m_selectedTime = TimeModel::from(m_allowedTime->from, m_formatDetails);
        return true;
    }
    if (*selected > m_allowedTime->to) {
        m_selectedTime = TimeModel::from(m_allowedTime->to, m_formatDetails);
        return true;
    }
    return false;
}

void TimeSourceModel::reload() {
    fit();
    reloadComponents();
}

void TimeSourceModel::reloadIfNeeded() {
    if (fit()) reloadComponents();
}

void TimeSourceModel::reloadComponents() {
    // Once the delegate is gone nothing is sent. The reload precedes the selections so that the
    // rows are up to date before one of them is selected.
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    delegate->reloadTimeComponents();
    for (auto kind : m_componentTypes) {
        const int row = selectedItem(kind);
        const auto at = std::find(m_componentTypes.begin(), m_componentTypes.end(), kind);
        delegate->selectTimeRow(row, int(at - m_componentTypes.begin()), true);
    }
}

int TimeSourceModel::numberOfItems(int component) const {
    // An unknown column is routed to the hour case, where the second look at its type turns it
    // into 0 rows.
    switch (type(component).value_or(TimeModel::ComponentType::hour)) {
        case TimeModel::ComponentType::hour:
            return type(component) ? int(m_hours.size()) : 0;
        case TimeModel::ComponentType::minute:
            return m_minutes;
        case TimeModel::ComponentType::second:
            return m_seconds;
        case TimeModel::ComponentType::symbol:
            return int(m_symbols.size());
    }
    return 0;
}

std::string TimeSourceModel::itemTitle(int item, int component) const {
    const auto kind = type(component);
    // The range check also protects the lookups in m_hours and m_symbols below.
    if (!kind || item < 0 || item >= numberOfItems(component)) return {};
    switch (*kind) {
        case TimeModel::ComponentType::hour:
            return twoDigits(m_hours[std::size_t(item)]);
        case TimeModel::ComponentType::minute:
            return twoDigits(item * m_minuteInterval);
        case TimeModel::ComponentType::second:
            return twoDigits(item);
        case TimeModel::ComponentType::symbol:
            return std::string(rawValue(m_symbols[std::size_t(item)]));
    }
    return {};
}

void TimeSourceModel::didSelect(int itemIndex, int component) {
    const auto kind = type(component);
    if (!kind || itemIndex < 0 || itemIndex >= numberOfItems(component)) return;
    switch (*kind) {
        case TimeModel::ComponentType::hour:
            m_selectedTime.hour = m_hours[std::size_t(itemIndex)];
            break;
        case TimeModel::ComponentType::minute:
            // Undone by selectedItem: with a step of 15, row 3 stores minute 45, and 45 / 15 gives
            // row 3 again.
            m_selectedTime.minute = itemIndex * m_minuteInterval;
            break;
        case TimeModel::ComponentType::second:
            m_selectedTime.second = itemIndex;
            break;
        case TimeModel::ComponentType::symbol:
            m_selectedTime.symbol = m_symbols[std::size_t(itemIndex)];
            break;
    }
    // Runs after the new value is stored, so the whole time is checked. With a window from 09:30,
    // choosing hour 9 while the minute is 15 moves the time to 09:30, and the wheels follow.
    reloadIfNeeded();
}

int TimeSourceModel::selectedItem(TimeModel::ComponentType kind) const {
    switch (kind) {
        case TimeModel::ComponentType::hour: {
            // An hour missing from the list selects row 0 instead of giving an index past the end.
            const auto at = std::find(m_hours.begin(), m_hours.end(), m_selectedTime.hour);
            return at == m_hours.end() ? 0 : int(at - m_hours.begin());
        }
        case TimeModel::ComponentType::minute:
            return m_selectedTime.minute / m_minuteInterval;
        case TimeModel::ComponentType::second:
            return m_selectedTime.second;
        case TimeModel::ComponentType::symbol: {
            const auto at = std::find(m_symbols.begin(), m_symbols.end(), m_selectedTime.symbol);
            return at == m_symbols.end() ? 0 : int(at - m_symbols.begin());
        }
    }
    return 0;
}

double TimeSourceModel::width(int component) const {
    const auto kind = type(component);
    if (!kind) return 40;
    return *kind == TimeModel::ComponentType::symbol ? 100 : 50;
}

std::optional<Foundation::Date> TimeSourceModel::time() const {
    return pickerTimeFormatter(m_formatDetails).date(timeString());
}

}  // namespace plexora
