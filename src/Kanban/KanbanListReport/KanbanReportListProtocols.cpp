/*
 * Defines the destructors of the board's and the column's protocols, both defaulted.
 */
#include "Kanban/KanbanListReport/KanbanReportListProtocols.h"

namespace plexora {

KanbanBaseRefreshProtocol::~KanbanBaseRefreshProtocol() = default;
KanbanReportListProtocol::~KanbanReportListProtocol() = default;

}  // namespace plexora
