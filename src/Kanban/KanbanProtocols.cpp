/*
 * Gives the two board contracts their out-of-line destructors.
 */
#include "Kanban/KanbanProtocols.h"

namespace plexora {

KanbanInteractorOutputProtocol::~KanbanInteractorOutputProtocol() = default;
KanbanViewProtocol::~KanbanViewProtocol() = default;

}  // namespace plexora
