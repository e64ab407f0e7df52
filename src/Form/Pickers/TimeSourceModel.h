#pragma once
// The columns and rows of the time picker and the time they select: hour and
// minute columns, then seconds when shown, then the day period on a 12-hour
// clock. Minutes step by the field's interval, and a selected time is kept
// inside the field's allowed window (both bounds allowed).

#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/Pickers/TimeModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// The view that shows the model.
class TimeSourceDelegate {
public:
    virtual ~TimeSourceDelegate();
    virtual void reloadTimeComponents() = 0;
    virtual void selectTimeRow(int row, int component, bool animated) = 0;
};

class TimeSourceModel {
public:
    // A step below 1 counts as 1.
    TimeSourceModel(Foundation::Date date, const FormatDetails& formatDetails, int minuteInterval,
                    std::weak_ptr<TimeSourceDelegate> delegate, std::optional<AllowedTime> allowedTime);
    virtual ~TimeSourceModel();

    const std::vector<TimeModel::ComponentType>& componentTypes() const { return m_componentTypes; }
    void setComponentTypes(std::vector<TimeModel::ComponentType> types) {
        m_componentTypes = std::move(types);
    }
    const TimeModel& selectedTime() const { return m_selectedTime; }
    int minuteInterval() const { return m_minuteInterval; }
    const std::vector<int>& hours() const { return m_hours; }

    // Aligns the minute to the step, keeps the time in the window, then
    // refreshes every wheel.
    void reload();
    // The same, refreshing the wheels only when the window moved the time.
    void reloadIfNeeded();

    int numberOfComponents() const { return int(m_componentTypes.size()); }
    int numberOfItems(int component) const;
    std::string itemTitle(int item, int component) const;
    void didSelect(int itemIndex, int component);
    int selectedItem(TimeModel::ComponentType type) const;
    double width(int component) const;
    // The selected time read back by the field's time formatter, or none.
    std::optional<Foundation::Date> time() const;
    std::string timeString() const { return m_selectedTime.timeString(); }

private:
    void parse();
    // Whether the window moved the selected time.
    bool fit();
    void reloadComponents();
    std::optional<TimeModel::ComponentType> type(int component) const;

    std::weak_ptr<TimeSourceDelegate> m_delegate;
    TimeModel m_selectedTime;
    std::optional<AllowedTime> m_allowedTime;
    int m_minuteInterval = 1;
    FormatDetails m_formatDetails;
    std::vector<int> m_hours;
    int m_minutes = 60;
    int m_seconds = 60;
    std::vector<Symbol> m_symbols{Symbol::am, Symbol::pm};
    std::vector<TimeModel::ComponentType> m_componentTypes;
};

}  // namespace plexora
