#pragma once
// The searches applied to a report before, as the search module reads them:
// grouped by day, newest first; and the protocols between the history
// interactor, the search presenter and the history screens.

#include "Database/SearchHistory.h"

#include "Foundation/Date.h"
#include "Foundation/IndexPath.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include <memory>
#include <vector>

namespace plexora {

// The saved searches of one day, newest first; timeKey is the newest one's.
struct HistorySection {
    std::vector<SearchHistory> searchHistories;
    Foundation::Date timeKey;
};

class HistoryInteractorOutputProtocol {
public:
    virtual ~HistoryInteractorOutputProtocol();
    virtual void dataLoaded(const std::vector<HistorySection>& sections) = 0;
};

class HistoryInteractorInputProtocol {
public:
    virtual ~HistoryInteractorInputProtocol();
    virtual void setPresenter(std::weak_ptr<HistoryInteractorOutputProtocol> presenter) = 0;
    // The answer comes later through the presenter's dataLoaded.
    virtual void loadHistoryData() = 0;
};

// Told when a saved search is chosen for reuse.
class HistoryModuleDelegate {
public:
    virtual ~HistoryModuleDelegate();
    virtual void didApply(const std::vector<RIRavaRodidirov::SearchableColumn>& searchConditions) = 0;
};

class HistoryPresenterProtocol {
public:
    virtual ~HistoryPresenterProtocol();
    virtual void viewDidLoad() = 0;
    virtual void didSelect(const Foundation::IndexPath& indexPath) = 0;
};

struct HistoryDataSource;

class HistoryViewProtocol {
public:
    virtual ~HistoryViewProtocol();
    virtual void setDataSource(HistoryDataSource dataSource) = 0;
    virtual void reloadList() = 0;
};

class HistoryRouterProtocol {
public:
    virtual ~HistoryRouterProtocol();
    virtual void pushDetail(const std::vector<RIRavaRodidirov::SearchableColumn>& searchConditions,
                            std::weak_ptr<HistoryModuleDelegate> delegate) = 0;
};

}  // namespace plexora
