#pragma once
// One element of a report's current query, as the query chips, the column
// menus and the footer name it: a column search (inside its composite parent
// when it has one), a filter, a sort or a grouping.

#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <optional>
#include <string>
#include <variant>

namespace plexora {

struct QueryElement {
    struct Search {
        RIRavaRodidirov::SearchableColumn column;
        std::optional<RIRavaRodidirov::SearchableColumn> parent;
    };
    struct Filter {
        RIRavaRodidirov::Reports::Filter filter;
    };
    struct Sort {
        RIRavaRodidirov::Reports::SortableColumn column;
    };
    struct Group {
        RIRavaRodidirov::Reports::SortableColumn column;
    };
    using Kind = std::variant<Search, Filter, Sort, Group>;
    Kind kind;

    static QueryElement search(RIRavaRodidirov::SearchableColumn column,
                               std::optional<RIRavaRodidirov::SearchableColumn> parent = std::nullopt) {
        return {Search{std::move(column), std::move(parent)}};
    }
    static QueryElement filter(RIRavaRodidirov::Reports::Filter filter) {
        return {Filter{std::move(filter)}};
    }
    static QueryElement sort(RIRavaRodidirov::Reports::SortableColumn column) {
        return {Sort{std::move(column)}};
    }
    static QueryElement group(RIRavaRodidirov::Reports::SortableColumn column) {
        return {Group{std::move(column)}};
    }

    template <class T>
    const T* get() const {
        return std::get_if<T>(&kind);
    }

    // The progress text while every element of this kind is cleared.
    std::string clearingMessage() const;
    // The question before every element of this kind is cleared.
    std::string titleMessage() const;
};

// What the user answered when asked to clear a query element.
enum class CriteriaRemoveOptions : std::uint8_t { remove = 0, removeAll = 1, cancel = 2 };

}  // namespace plexora
