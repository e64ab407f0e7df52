#pragma once
// Data a caller already loaded for a component: a report of one of four
// kinds, a page's content, or a pivot's URL with its component.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include <optional>
#include <string>
#include <variant>

namespace RIRavaRodidirov {

// The other report kinds that callers hand on: which report it is and, for a
// calendar or a board the caller fetched, what it fetched (the calendar's
// opening month; the board's first page of each column), which the screen
// then shows without fetching it again.
struct CalendarReport {
    std::string reportLinkName;
    std::optional<Reports::ChildReport> report;
};
struct MapReport {
    std::string reportLinkName;
    bool operator==(const MapReport&) const = default;
};
struct KanbanReport {
    std::string reportLinkName;
    std::optional<Reports::KanbanReport> board;
};

class ComponentData {
public:
    using Report = std::variant<ListReport, CalendarReport, MapReport, KanbanReport>;
    struct PageContent {
        std::string markup;
    };
    struct Pivot {
        std::string urlString;
        Component component;
    };
    // Cases in order: a report, a page's content, a pivot.
    using Payload = std::variant<Report, PageContent, Pivot>;

    explicit ComponentData(Payload payload) : m_payload(std::move(payload)) {}
    // With the component the data belongs to, as a component's view answers it.
    ComponentData(Component component, Payload payload)
        : m_component(std::move(component)), m_payload(std::move(payload)) {}

    const std::optional<Component>& component() const { return m_component; }
    const Payload& payload() const { return m_payload; }
    const Report* report() const { return std::get_if<Report>(&m_payload); }
    const Pivot* pivot() const { return std::get_if<Pivot>(&m_payload); }

    // The report of that kind, or none when the data holds another.
    std::optional<ListReport> listReport() const { return reportOf<ListReport>(); }
    std::optional<CalendarReport> calendarReport() const { return reportOf<CalendarReport>(); }
    std::optional<MapReport> mapReport() const { return reportOf<MapReport>(); }
    std::optional<KanbanReport> kabanReport() const { return reportOf<KanbanReport>(); }

private:
    template <typename T>
    std::optional<T> reportOf() const {
        const Report* held = report();
        if (!held) return std::nullopt;
        const T* typed = std::get_if<T>(held);
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }

    std::optional<Component> m_component;
    Payload m_payload;
};

}  // namespace RIRavaRodidirov
