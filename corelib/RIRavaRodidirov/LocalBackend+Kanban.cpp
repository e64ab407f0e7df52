// The local backend's kanban boards: each asked column is one read of the
// record store restricted to the grouping column's value (a bound
// parameter), with the column's count; a move sets the grouping column of
// one record. Column and category names from a request are checked against
// the board's definition before anything is read or written.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/WriteKey.h"

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

Base::Error kanbanFailure(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

// Kept out of line: GCC 12 misreads the failed result's unused members as
// uninitialised when the move is inlined.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <class T>
[[gnu::noinline]] void answerKanbanFailure(CompletionHandler<T>& handler, Base::Error error) {
    handler(Result<T>(Base::makeUnexpected(std::move(error))));
}
#pragma GCC diagnostic pop

// The stored value a column of the board stands for.
std::string kanbanStoredValue(const std::string& categoryKey) {
    return categoryKey == Reports::unassignedKanbanCategoryKey ? std::string() : categoryKey;
}

// The board a request names, its records seeded: only while online.
struct KanbanBoard {
    Reports::ReportRecordStore::Scope scope;
    Reports::ReportDefinition definition;
};

Result<KanbanBoard> kanbanBoard(LocalBackend& backend, const Reports::ReportInfo& report) {
    if (!isNetworkAvailable()) return Base::makeUnexpected(localbackend::offlineError());
    KanbanBoard board;
    board.scope = {report.appOwner.value_or(""), report.appLinkName.value_or("")};
    auto definition = backend.reportDefinition(board.scope.owner, board.scope.app, report.linkName);
    if (!definition) return Base::makeUnexpected(definition.error());
    if (!definition->kanban)
        return Base::makeUnexpected(
            kanbanFailure("The report \"" + definition->displayName + "\" is no board."));
    if (const auto& source = definition->kanban->recordsOf) {
        // Seeds the records the board shows.
        if (auto seeded = backend.reportDefinition(board.scope.owner, board.scope.app, *source); !seeded)
            return Base::makeUnexpected(seeded.error());
    }
    board.definition = std::move(*definition);
    return board;
}

}  // namespace

void LocalBackend::fetchKanbanReport(const Reports::ReportInfo& report,
                                     const Reports::KanbanReportAPIConfiguration& configuration,
                                     CompletionHandler<Reports::KanbanReport> completion) {
    if (!isNetworkAvailable()) return answerKanbanFailure(completion, localbackend::offlineError());
    // The board's records, and those of the report it shows, seeded first;
    // a store another program holds is waited for off the main thread.
    whenStoreFree<Reports::KanbanReport>(
        [report, configuration](LocalBackend& self, CompletionHandler<Reports::KanbanReport> answered) {
            self.withSeededReport(
                report.appOwner.value_or(""), report.appLinkName.value_or(""), report.linkName,
                [&self, report, configuration,
                 completion = std::move(answered)](Result<Reports::ReportDefinition> definition) mutable {
                    if (!definition) return answerKanbanFailure(completion, definition.error());
                    self.answerKanban(report, configuration, completion);
                });
        },
        std::move(completion));
}

void LocalBackend::answerKanban(const Reports::ReportInfo& report,
                                const Reports::KanbanReportAPIConfiguration& configuration,
                                CompletionHandler<Reports::KanbanReport>& completion) {
    auto board = kanbanBoard(*this, report);
    if (!board) return answerKanbanFailure(completion, board.error());
    const auto& settings = *board->definition.kanban;

    std::vector<Reports::KanbanCategory> categories;
    for (std::size_t i = 0; i < settings.categories.size(); ++i) {
        categories.push_back({settings.categories[i], settings.categories[i], int(i) + 1});
    }
    std::vector<Reports::KanbanCategory> asked = categories;
    if (configuration.categories) {
        asked.clear();
        for (const auto& category : *configuration.categories) {
            auto known = std::find_if(categories.begin(), categories.end(),
                                      [&](const auto& c) { return c.key == category.key; });
            if (known == categories.end()) {
                return answerKanbanFailure(completion,
                                           kanbanFailure("The board \"" + board->definition.displayName +
                                                         "\" has no column \"" + category.key + "\"."));
            }
            asked.push_back(*known);
        }
    }

    Reports::KanbanReport answer;
    answer.groupingFieldLinkName = settings.groupColumn;
    answer.categories = categories;
    const auto query = configuration.moreInfo.value_or(ReportAPIConfiguration{});
    std::optional<ListReport> described;
    for (const auto& category : asked) {
        auto page = recordStore()->fetch(
            board->scope, board->definition, query, configuration.fromIndex, configuration.limit, true,
            Reports::ReportRecordStore::ColumnMatch{settings.groupColumn, kanbanStoredValue(category.key)});
        if (!page) return answerKanbanFailure(completion, page.error());
        Reports::KanbanData data;
        data.records = page->records.toVector();
        data.recordCount = page->totalRecords;
        data.isLastRecordReached = !page->shouldLoadMore;
        answer.shouldLoadMore = answer.shouldLoadMore || page->shouldLoadMore;
        answer.data.emplace(category.key, std::move(data));
        if (!described) described = std::move(*page);
    }
    if (!described) {
        // No column asked: the report part alone.
        auto page = recordStore()->fetch(board->scope, board->definition, query, 1, 1, false);
        if (!page) return answerKanbanFailure(completion, page.error());
        described = std::move(*page);
    }
    described->records = {};
    described->groups.clear();
    described->totalRecords.reset();
    described->shouldLoadMore = false;
    described->kind = Reports::ChildReport::Kind::kanban;
    answer.report = std::move(*described);
    completion(std::move(answer));
}

// A move waits for a store another program holds off the main thread, as
// every write does, and goes on once it is let go or says it is in use.
void LocalBackend::updateKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                                      const std::string& groupingFieldLinkName,
                                      const std::string& categoryKey, CompletionHandler<bool> completion,
                                      const std::optional<std::string>& writeKey) {
    whenStoreFree<bool>(
        [report, recordID, groupingFieldLinkName, categoryKey, writeKey](LocalBackend& self,
                                                                         CompletionHandler<bool> answered) {
            self.moveKanbanRecord(report, recordID, groupingFieldLinkName, categoryKey, std::move(answered),
                                  writeKey);
        },
        std::move(completion));
}

void LocalBackend::moveKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                                    const std::string& groupingFieldLinkName, const std::string& categoryKey,
                                    CompletionHandler<bool> completion,
                                    const std::optional<std::string>& writeKey) {
    auto board = kanbanBoard(*this, report);
    if (!board) return answerKanbanFailure(completion, board.error());
    const auto& settings = *board->definition.kanban;
    if (groupingFieldLinkName != settings.groupColumn) {
        return answerKanbanFailure(completion,
                                   kanbanFailure("The board \"" + board->definition.displayName +
                                                 "\" is not grouped by \"" + groupingFieldLinkName + "\"."));
    }
    if (std::find(settings.categories.begin(), settings.categories.end(), categoryKey) ==
        settings.categories.end()) {
        return answerKanbanFailure(completion, kanbanFailure("The board \"" + board->definition.displayName +
                                                             "\" has no column \"" + categoryKey + "\"."));
    }
    // The column's value replaces the field whole (a choice's kept list goes
    // with the old value); a move older than the card's latest change of it
    // leaves the card where that change put it.
    Reports::RecordEditOptions options;
    options.replacing = {settings.groupColumn};
    options.ordered = writeKey && !writeKey->empty();
    options.attemptOrder = writeKey ? turnOfWriteKey(*writeKey) : 0;
    auto updated = recordStore()->update(
        board->scope, board->definition.formLinkName, {recordID},
        {{settings.groupColumn, kanbanStoredValue(categoryKey)}},
        writeKey && !writeKey->empty()
            ? std::optional(Reports::ReportRecordStore::KeyedWrite{*writeKey, "kanban move"})
            : std::nullopt,
        options);
    if (!updated) return answerKanbanFailure(completion, updated.error());
    completion(true);
}

}  // namespace RIRavaRodidirov
