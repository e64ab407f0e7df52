/*
 * Defines the virtual destructors that the history interfaces declare, so that an implementing
 * object can be destroyed properly through a pointer to its interface.
 */
#include "Report/Search/HistoryController/HistoryProtocols.h"

#include "Report/Search/HistoryController/HistoryDataSource.h"

namespace plexora {

HistoryInteractorOutputProtocol::~HistoryInteractorOutputProtocol() = default;
HistoryInteractorInputProtocol::~HistoryInteractorInputProtocol() = default;
HistoryModuleDelegate::~HistoryModuleDelegate() = default;
HistoryPresenterProtocol::~HistoryPresenterProtocol() = default;
HistoryViewProtocol::~HistoryViewProtocol() = default;
HistoryRouterProtocol::~HistoryRouterProtocol() = default;

}  // namespace plexora
