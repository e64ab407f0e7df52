/*
 * Reduces the per-record results of a delete to one verdict, one text to show and one list of URL
 * tasks. Everything is computed from the results on each call, in result order and then task
 * order, so that order decides which text wins. A single cancel task marks the whole response as
 * failed, even when other records have success texts.
 */
#include "RIRavaRodidirov/Report/DeleteResponse.h"

#include <algorithm>

namespace RIRavaRodidirov::Reports {

namespace {

template <class Visit>
void forEachTask(const DeleteResponse& response, Visit visit) {
    for (const auto& result : response.results)
        for (const auto& task : result.tasks) visit(task);
}

void addDistinct(std::vector<std::string>& texts, const std::string& text) {
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

}  // namespace

bool DeleteResponse::failed() const {
    bool cancelled = false;
    forEachTask(*this, [&](const DeleteTask& task) { cancelled |= task.kind == DeleteTask::Kind::cancel; });
    return cancelled;
}

std::optional<std::string> DeleteResponse::cancelDeleteMessage() const {
    for (const auto& result : results)
        for (const auto& task : result.tasks)
            if (task.kind == DeleteTask::Kind::cancel) return task.message;
    return std::nullopt;
}

std::optional<std::string> DeleteResponse::alertMessage() const {
    std::vector<std::string> texts;
    forEachTask(*this, [&](const DeleteTask& task) {
        if (task.kind == DeleteTask::Kind::alert) addDistinct(texts, task.message);
    });
    // Repeated texts were dropped above, so alerts "A", "A" leave one entry and return "A", while
    // "A", "B" leave two and return none, as does having no alert.
    if (texts.size() != 1) return std::nullopt;
    return texts.front();
}

std::optional<std::string> DeleteResponse::successMessage() const {
    for (const auto& result : results)
        if (result.successMessage) return result.successMessage;
    return std::nullopt;
}

std::optional<std::string> DeleteResponse::message() const {
    if (!failed()) return successMessage();
    if (auto alert = alertMessage()) return alert;
    // Reached when there is no alert or the alerts differ; failed() has already found a cancel
    // task, so this holds a value, though its text may be empty.
    return cancelDeleteMessage();
}

std::vector<OpenUrlTask> DeleteResponse::openURLTasks() const {
    std::vector<OpenUrlTask> tasks;
    forEachTask(*this, [&](const DeleteTask& task) {
        if (task.kind == DeleteTask::Kind::openUrl)
            tasks.insert(tasks.end(), task.openUrlTasks.begin(), task.openUrlTasks.end());
    });
    return tasks;
}

}  // namespace RIRavaRodidirov::Reports
