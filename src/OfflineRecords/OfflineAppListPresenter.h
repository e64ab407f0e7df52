#pragma once
// Refreshes the application list: the list, then every application's count
// side by side; the screen shows the result, or closes when asked to after a
// submission that left no stored entry.

#include "OfflineRecords/OfflineAppListProtocols.h"

#include "Base/Error.h"

#include <memory>

namespace plexora {

class OfflineAppListPresenter final : public OfflinePresenterDelegate,
                                      public std::enable_shared_from_this<OfflineAppListPresenter> {
public:
    OfflineAppListPresenter();
    ~OfflineAppListPresenter() override;

    const std::shared_ptr<OfflineAppListInteractorInputDelegate>& interactor() const { return m_interactor; }
    void setInteractor(std::shared_ptr<OfflineAppListInteractorInputDelegate> interactor) {
        m_interactor = std::move(interactor);
    }
    std::shared_ptr<OfflineAppListViewHandling> view() const { return m_view.lock(); }
    void setView(std::weak_ptr<OfflineAppListViewHandling> view) { m_view = std::move(view); }

    void viewDidLoad() override;
    void refreshAndDismissIfNeeded(bool dismiss) override;

private:
    void failed(const Base::Error& error);
    void countsArrived(RIRavaRodidirov::AppList appList,
                       const std::vector<std::pair<std::string, int>>& counts, bool dismiss);

    std::shared_ptr<OfflineAppListInteractorInputDelegate> m_interactor;
    std::weak_ptr<OfflineAppListViewHandling> m_view;
};

}  // namespace plexora
