#pragma once
// The values that carry one day of a calendar report to its timeline: an
// event with its colours, a block of events that start and end within half
// an hour of its first event, the day with its blocks, and the wrapper the
// day view and its presenter hold it in. Plain values, copied freely.

#include "Calendar/Shared/CalendarConstants.h"

#include "UIKit/UIColor.h"

#include "Foundation/Date.h"
#include "RIRavaRodidirov/Forward.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct EventModel {
    Foundation::Date start;
    // Absent when the core event has none; fitting into a day fills it.
    std::optional<Foundation::Date> end;
    std::optional<std::string> title;
    std::string recordID;
    UIKit::UIColor textColor;
    UIKit::UIColor bgColor;

    // The colours take no part.
    bool operator==(const EventModel& other) const {
        return start == other.start && end == other.end && title == other.title && recordID == other.recordID;
    }

    // One model per core event, in order; white on the calendar's event colour unless the
    // event's formatting gives "#RRGGBB" colours.
    static std::optional<std::vector<EventModel>> dayEventModels(
        const std::optional<std::vector<RIRavaRodidirov::Reports::Event>>& events);
};

struct DayEventViewModel {
    Foundation::Date startTime;
    Foundation::Date endTime;
    std::vector<EventModel> events;

    // Same range and the same number of events: the overlap layout keys its
    // frames by exactly this.
    bool operator==(const DayEventViewModel& other) const {
        return startTime == other.startTime && endTime == other.endTime &&
               events.size() == other.events.size();
    }
    // The first event's title, or "N Events" for several.
    std::string displayTitle() const;

    // Every event's range fitted into the day of viewDate, every end present.
    static std::vector<EventModel> updatedEventDates(const std::vector<EventModel>& events,
                                                     Foundation::Date viewDate);
    // An event joins the block of an earlier-listed event whose start and
    // end each lie within 29 minutes of its own.
    static std::vector<DayEventViewModel> groupedViewModelEvents(const std::vector<EventModel>& events);
    // By start, then display title; ties keep their order.
    static std::vector<DayEventViewModel> sortedViewModelEvents(std::vector<DayEventViewModel> viewModels);
    // The four steps from a date's core events to its blocks in display order.
    static std::optional<std::vector<DayEventViewModel>> blocks(
        const std::optional<std::vector<RIRavaRodidirov::Reports::Event>>& events, Foundation::Date day);
};

// Block equality's hash, for maps keyed by blocks.
struct DayEventViewModelHash {
    std::size_t operator()(const DayEventViewModel& block) const;
};

struct DayViewModel {
    std::optional<CalendarViewGroupModel> groupModel;
    bool isPreview = false;
    CalWeekDay firstWeekDay = CalWeekDay::Sun;
    Foundation::Date viewDate = Foundation::Date::now();
    bool isGrouped = false;
    std::optional<std::vector<DayEventViewModel>> eventsViewModel;

    // No group, no events, today.
    static DayViewModel placeholder() { return DayViewModel{}; }
};

struct DayViewDataSource {
    DayViewModel viewModel;
    // Events over all blocks of the day.
    int previewEventsCount() const;
};

}  // namespace plexora
