#pragma once
// The kind of one workflow task, told by its number (0-27; larger numbers are
// kept as they come and act like 0). The server encodes a task by its raw
// code: the number + 2, except adding choices, which is 1005. Equality
// compares the numbers, which is the same as comparing codes.

#include <optional>

namespace RIRavaRodidirov {

struct FieldTaskType {
    int number = 0;

    static constexpr FieldTaskType none() { return {0}; }
    static constexpr FieldTaskType enableAddRow() { return {1}; }
    static constexpr FieldTaskType disableAddRow() { return {2}; }
    static constexpr FieldTaskType enableDeleteRow() { return {3}; }
    static constexpr FieldTaskType disableDeleteRow() { return {4}; }
    static constexpr FieldTaskType clear() { return {7}; }
    static constexpr FieldTaskType hide() { return {8}; }
    static constexpr FieldTaskType show() { return {9}; }
    static constexpr FieldTaskType setValue() { return {10}; }
    static constexpr FieldTaskType addRows() { return {11}; }
    static constexpr FieldTaskType disable() { return {12}; }
    static constexpr FieldTaskType enable() { return {13}; }
    static constexpr FieldTaskType clientTasks() { return {15}; }
    static constexpr FieldTaskType select() { return {17}; }
    static constexpr FieldTaskType deselect() { return {18}; }
    static constexpr FieldTaskType selectMultiple() { return {19}; }
    static constexpr FieldTaskType clearSelection() { return {20}; }
    static constexpr FieldTaskType addChoices() { return {21}; }
    static constexpr FieldTaskType error() { return {22}; }
    static constexpr FieldTaskType alertMessages() { return {23}; }
    static constexpr FieldTaskType clearChoices() { return {26}; }
    static constexpr FieldTaskType subFormFieldsChanged() { return {27}; }

    static constexpr int kAddChoicesCode = 1005;

    constexpr int rawCode() const { return number == addChoices().number ? kAddChoicesCode : number + 2; }
    // None for a code no task has (the slot add-choices would take by the
    // +2 rule included), so that every task reads back as it was written.
    static constexpr std::optional<FieldTaskType> fromRawCode(int raw) {
        if (raw == kAddChoicesCode) return addChoices();
        if (raw < 2 || raw == addChoices().number + 2) return std::nullopt;
        return FieldTaskType{raw - 2};
    }

    constexpr bool operator==(const FieldTaskType&) const = default;
};

}  // namespace RIRavaRodidirov
