#pragma once
// What a kanban column's list module says to the column around it and to
// the board: a newly loaded page, the card last touched, a reset, the count
// it learned; and the board's own reload.

#include "RIRavaRodidirov/Report/KanbanReport.h"

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// The board screen: fetches the whole board again.
class KanbanBaseRefreshProtocol {
public:
    virtual ~KanbanBaseRefreshProtocol();
    virtual void reloadReport() = 0;
    // A card of one column was edited: the other columns shown fetch the
    // cards they hold again, each keeping its place, and the board stays.
    virtual void refreshColumnsBeside(const std::string& editedKey) = 0;
};

// The column view, as its list's delegate.
class KanbanReportListProtocol {
public:
    virtual ~KanbanReportListProtocol();
    // The list shows a fetched page: its whole record list and the answer.
    virtual void updatedRecords(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                                const RIRavaRodidirov::Reports::KanbanReport& kanbanReport) = 0;
    virtual void didSelect(const Foundation::IndexPath& indexPath,
                           const std::shared_ptr<UIKit::UITableViewCell>& swipeCell) = 0;
    virtual void resetReport() = 0;
    // The board's total the column learned.
    virtual void updateRecordCount(std::optional<int> count) = 0;
};

}  // namespace plexora
