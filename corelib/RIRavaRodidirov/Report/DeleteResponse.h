#pragma once
// What a delete of report records answers: one result per record, each with
// the server's optional success text and its tasks (a cancel that refused
// the delete, an alert, open-URL tasks to run). The texts the client shows
// are derived here so every report screen reads them alike.

#include "RIRavaRodidirov/OpenUrl.h"

#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct DeleteTask {
    enum class Kind : std::uint8_t { cancel = 0, alert, openUrl, other };
    Kind kind = Kind::other;
    std::string message;                    // cancel, alert
    std::vector<OpenUrlTask> openUrlTasks;  // openUrl
};

struct DeleteResult {
    std::string recordID;
    std::optional<std::string> successMessage;
    std::vector<DeleteTask> tasks;
};

struct DeleteResponse {
    std::vector<DeleteResult> results;

    // Whether any record's delete was cancelled.
    bool failed() const;
    std::optional<std::string> cancelDeleteMessage() const;
    // The alert text when every alert says the same, else none.
    std::optional<std::string> alertMessage() const;
    std::optional<std::string> successMessage() const;
    // The one text shown after the delete.
    std::optional<std::string> message() const;
    std::vector<OpenUrlTask> openURLTasks() const;
};

}  // namespace RIRavaRodidirov::Reports
