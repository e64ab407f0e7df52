#include "Calendar/DayView/DayEventModel.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace plexora {

namespace CalendarCore = RIRavaRodidirov::Reports;

std::optional<std::vector<EventModel>> EventModel::dayEventModels(
    const std::optional<std::vector<CalendarCore::Event>>& events) {
    if (!events) return std::nullopt;
    std::vector<EventModel> models;
    models.reserve(events->size());
    for (const auto& event : *events) {
        models.push_back(EventModel{event.startDate, event.endDate, event.title, event.record.recordID,
                                    eventTextColour(event).value_or(UIKit::UIColor::white()),
                                    eventBackgroundColour(event).value_or(CalendarConstants::eventColour())});
    }
    return models;
}

std::string DayEventViewModel::displayTitle() const {
    if (events.empty()) return "";
    if (events.size() == 1) return events.front().title.value_or("");
    return std::to_string(events.size()) + " Events";
}

std::vector<EventModel> DayEventViewModel::updatedEventDates(const std::vector<EventModel>& events,
                                                             Foundation::Date viewDate) {
    std::vector<EventModel> fitted;
    fitted.reserve(events.size());
    for (const auto& event : events) {
        auto start = event.start;
        auto end = event.end.value_or(CalendarCore::next30Minutes(event.start));
        if (!CalendarCore::isInSameDay(start, viewDate))
            start = CalendarCore::CalendarDates::startOfDate(viewDate);
        if (!CalendarCore::isInSameDay(end, viewDate)) end = CalendarCore::endOfDate(viewDate);
        if (end < start) end = CalendarCore::next30Minutes(event.start);
        if (CalendarCore::isInSameDay(start, end) && CalendarCore::minutesBetween(start, end) <= 0)
            end = CalendarCore::next30Minutes(event.start);
        auto copy = event;
        copy.start = start;
        copy.end = end;
        fitted.push_back(std::move(copy));
    }
    return fitted;
}

std::vector<DayEventViewModel> DayEventViewModel::groupedViewModelEvents(
    const std::vector<EventModel>& events) {
    std::vector<DayEventViewModel> blocks;
    std::vector<bool> used(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (used[i]) continue;
        const auto& first = events[i];
        const auto firstEnd = first.end.value_or(first.start);
        DayEventViewModel block{first.start, firstEnd, {first}};
        for (std::size_t j = 0; j < events.size(); ++j) {
            if (j == i) continue;
            const auto& other = events[j];
            // Within 29 minutes either way: an earlier event does not join a
            // later block however far before it lies.
            const int startGap = std::abs(CalendarCore::minutesBetween(first.start, other.start));
            const int endGap =
                std::abs(CalendarCore::minutesBetween(firstEnd, other.end.value_or(other.start)));
            if (startGap <= 29 && endGap <= 29) {
                block.events.push_back(other);
                used[j] = true;
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::vector<DayEventViewModel> DayEventViewModel::sortedViewModelEvents(
    std::vector<DayEventViewModel> viewModels) {
    std::stable_sort(viewModels.begin(), viewModels.end(), [](const auto& a, const auto& b) {
        if (a.startTime != b.startTime) return a.startTime < b.startTime;
        return a.displayTitle() < b.displayTitle();
    });
    return viewModels;
}

std::optional<std::vector<DayEventViewModel>> DayEventViewModel::blocks(
    const std::optional<std::vector<CalendarCore::Event>>& events, Foundation::Date day) {
    auto models = EventModel::dayEventModels(events);
    if (!models) return std::nullopt;
    return sortedViewModelEvents(groupedViewModelEvents(updatedEventDates(*models, day)));
}

std::size_t DayEventViewModelHash::operator()(const DayEventViewModel& block) const {
    const std::hash<double> hashTime;
    std::size_t seed = hashTime(block.startTime.timeIntervalSince1970);
    seed ^= hashTime(block.endTime.timeIntervalSince1970) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    seed ^= std::hash<std::size_t>()(block.events.size()) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    return seed;
}

int DayViewDataSource::previewEventsCount() const {
    int count = 0;
    if (viewModel.eventsViewModel) {
        for (const auto& block : *viewModel.eventsViewModel) count += int(block.events.size());
    }
    return count;
}

}  // namespace plexora
