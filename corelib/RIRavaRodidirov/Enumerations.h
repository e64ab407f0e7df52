#pragma once
// Enumerations of the core library that callers use by number. The raw values
// are fixed; the case names are ours.

#include <cstdint>
#include <optional>

namespace RIRavaRodidirov {

// How an application lays out its sections: 0, 1 and 5 one column, 2 sliding
// pane, 3 bottom bar, 4 one component.
enum class ApplicatioLayout : std::uint8_t {
    classic = 0,
    oneColumn = 1,
    slidingPane = 2,
    bottomBar = 3,
    oneComponent = 4,
    grid = 5,
};

enum class AppType : std::uint8_t {
    standard = 0,
    portal = 1,
    connection = 2,
};

enum class ComponentType : std::uint8_t {
    form = 0,
    report = 1,
    calendar = 2,
    page = 3,
    htmlPage = 4,
    recordSummary = 5,
    spreadsheetReport = 6,
    gridReport = 7,
    pivotChart = 8,
    pivotTable = 9,
    map = 10,
    timeline = 11,
    kanban = 12,
    pendingApprovals = 13,
    completedApprovals = 14,
    reportLauncher = 15,
    empty = 16,
};
inline constexpr int componentTypeCount = 17;

// What a component info's link name is expected to name.
enum class PredictedComponentType : std::uint8_t {
    form = 0,
    report = 1,
    page = 2,
    approval = 3,
    section = 4,
    unknown = 5,
};

// How a form module was opened.
enum class FormAccessType : std::uint8_t {
    newRecord = 0,
    reportAddRecord = 1,
    editRecord = 2,
    bulkEdit = 3,
    lookupAddForm = 4,
    unspecified = 5,
};

template <typename E>
constexpr int raw(E value) {
    return static_cast<int>(value);
}

// The enumeration value of a raw number, or none when it is out of range.
std::optional<ApplicatioLayout> applicatioLayoutFromRaw(int raw);
std::optional<AppType> appTypeFromRaw(int raw);
std::optional<ComponentType> componentTypeFromRaw(int raw);
std::optional<PredictedComponentType> predictedComponentTypeFromRaw(int raw);
std::optional<FormAccessType> formAccessTypeFromRaw(int raw);

}  // namespace RIRavaRodidirov
